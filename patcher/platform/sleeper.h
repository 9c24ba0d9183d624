#pragma once

// The pauses the applier makes (one second before it renames an application, and those of the
// privileged steps). QtSleeper waits while a local event loop turns, so the window stays drawn;
// tests hand in one that does not wait.

#include <chrono>

namespace sefrin {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class QtSleeper final : public Sleeper {
public:
    void pause(std::chrono::milliseconds duration) override;
};

} // namespace sefrin
