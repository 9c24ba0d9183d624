#pragma once

// Pauses that do not wait, kept for the test to read.

#include "sleeper.h"

#include <vector>

namespace sefrin::testing {

class RecordingSleeper final : public Sleeper {
public:
    void pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
    std::vector<std::chrono::milliseconds> pauses;
};

} // namespace sefrin::testing
