#pragma once

// A console that keeps its lines for the test to read.

#include "console.h"

#include <QStringList>

namespace sefrin::testing {

class RecordingConsole final : public Console {
public:
    void line(const QString &text) override { lines << text; }
    QStringList lines;
};

} // namespace sefrin::testing
