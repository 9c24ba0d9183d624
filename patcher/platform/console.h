#pragma once

// The console lines the applier writes for internal failures: the text and a line end.
// StderrConsole writes them to standard error.

#include <QString>

namespace sefrin {

class Console {
public:
    virtual ~Console() = default;
    virtual void line(const QString &text) = 0;
};

class StderrConsole final : public Console {
public:
    void line(const QString &text) override;
};

} // namespace sefrin
