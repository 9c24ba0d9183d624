#pragma once

// Child processes: a program with its arguments as separate words (never a shell command
// line), standard input from /dev/null or from bytes the applier hands it, its own session (so a tool can never read from or
// stop on the user's terminal), waited for to the end. QtProcessRunner is the real one: it
// turns a local event loop while it waits, so the window stays drawn.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sefrin {

enum class OutputChannels {
    Merged,     // standard output and standard error both go into the result's output
    OutputOnly, // standard output into the result's output, standard error to the applier's
};

struct ProcessRequest {
    QString program;             // an absolute path
    QStringList arguments;
    QString workingFolder;       // empty: the applier's own
    QStringList addedEnvironment; // "NAME=value" entries added to the applier's environment
    QByteArray input;            // written to standard input, which is then closed; empty: /dev/null
    OutputChannels channels = OutputChannels::Merged;
};

struct ProcessResult {
    bool started = false;
    bool crashed = false; // ended by a signal
    int exitCode = -1;
    QByteArray output; // as the request's channels say, at most kMaxOutputBytes

    static constexpr qint64 kMaxOutputBytes = 1024 * 1024;

    bool succeeded() const { return started && !crashed && exitCode == 0; }
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const ProcessRequest &request) = 0;
};

class QtProcessRunner final : public ProcessRunner {
public:
    ProcessResult run(const ProcessRequest &request) override;
};

} // namespace sefrin
