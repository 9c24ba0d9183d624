#pragma once

// A process told apart from every other process that ever had its number: its id, when it
// started (in clock ticks since boot) and the boot it started in. The record of what the
// privileged helper handed over keeps the run that asked for it this way, so that a later
// start can tell a run that has ended (killed, the power lost) from one still going on.

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sefrin {

struct ProcessIdentity {
    pid_t pid = 0;
    std::uint64_t startTicks = 0;
    std::string bootId;

    // The process with id pid as it is now; nullopt when there is none.
    static std::optional<ProcessIdentity> of(pid_t pid);
    // Whether this process is still running.
    bool isRunning() const;

    friend bool operator==(const ProcessIdentity &, const ProcessIdentity &) = default;
    friend auto operator<=>(const ProcessIdentity &, const ProcessIdentity &) = default;
};

// Whether processes are running, each looked at once: many entries of a record name one run.
class RunningProcesses {
public:
    bool isRunning(const ProcessIdentity &process);

private:
    std::map<ProcessIdentity, bool> m_known;
};

} // namespace sefrin
