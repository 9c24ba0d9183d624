#pragma once

// What the permission repair asks of the administrator in one phase: operations on the
// installed application and on entries beneath it, and the outcome of each. Plain C++ without
// Qt, because the helper program that performs them as root links nothing else. Paths are in
// the file system's own bytes (privilegedrunner.h converts from and to QString).
//
// A request names no user, owner or mode: files are handed to the user who asked (the one who
// started the helper), and given back only what the helper recorded when it handed them over.

#include <cstddef>
#include <string>
#include <vector>

namespace sefrin {

enum class PrivilegedAction {
    ClearLocked, // clears the locked flag of the entry and of everything below it
    HandToUser,  // gives the entry and everything below it to the user who asked, recording
                 // the owner, group and mode each had
    GiveBack,    // gives every entry at or below it that was handed to the user who asks back
                 // the owner, group and mode recorded for it
};

struct PrivilegedOperation {
    PrivilegedAction action = PrivilegedAction::ClearLocked;
    std::string path; // absolute: the application itself or an entry beneath it

    friend bool operator==(const PrivilegedOperation &, const PrivilegedOperation &) = default;
};

// How deep a walk of the permission repair goes: folders nested deeper are reported, not
// entered (a bound on the descriptors and the stack that one recursion holds).
inline constexpr int kMaxPrivilegedDepth = 256;
// The reason given for a folder beyond that depth.
inline constexpr char kTooDeepReason[] = "folders nested too deeply";

struct PrivilegedRequest {
    // The installed application as the user chose it: an absolute path without "." or ".."
    // components, a folder or a file reached from "/" without a symbolic link. Every
    // operation's path is it or lies beneath it.
    std::string application;
    std::vector<PrivilegedOperation> operations;

    friend bool operator==(const PrivilegedRequest &, const PrivilegedRequest &) = default;
};

struct PrivilegedFailure {
    std::string path; // the operation's path, or the entry below it that could not be changed
    std::string reason;

    friend bool operator==(const PrivilegedFailure &, const PrivilegedFailure &) = default;
};

// The outcome of one operation. A recursive operation goes on past an entry it cannot change,
// so one result can hold many failures.
struct PrivilegedResult {
    static constexpr std::size_t kMaxListedFailures = 100;

    std::vector<PrivilegedFailure> failures; // the first kMaxListedFailures, in the order met
    std::size_t failureCount = 0;            // all of them, listed or not
    std::size_t changed = 0;                 // the entries handed over or given back

    bool succeeded() const { return failureCount == 0; }
    void addFailure(std::string path, std::string reason);

    friend bool operator==(const PrivilegedResult &, const PrivilegedResult &) = default;
};

// Why an operation failed, where the same words serve more than one runner.
namespace PrivilegedReason {
inline constexpr char kRefused[] = "the administrator's authentication was refused or cancelled";
inline constexpr char kEarlierStepFailed[] = "not attempted: an earlier step on this path failed";
} // namespace PrivilegedReason

// One result per operation, each failed on its own path for reason.
std::vector<PrivilegedResult> everyOperationFailed(const PrivilegedRequest &request,
                                                   const std::string &reason);

} // namespace sefrin
