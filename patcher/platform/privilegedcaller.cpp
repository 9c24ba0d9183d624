/*
 * Works out for whom privileged work is done: a user id is taken from the environment or the
 * process, the run is pinned to a ProcessIdentity, and the user database then supplies the groups.
 * A step that fails writes its reason and ends the chain with nullopt, so a returned caller has
 * all its parts.
 */
#include "privilegedcaller.h"

#include "useraccounts.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace sefrin {

namespace {

constexpr char kPkexecUid[] = "PKEXEC_UID";
constexpr char kNoSuchUser[] = "the user who asked has no entry in the user database";
constexpr char kNoGroups[] = "the groups of the user who asked cannot be listed";
constexpr char kBadPkexecUid[] = "PKEXEC_UID is not a user id";
constexpr char kRunGone[] = "the program that asked has ended";

// PKEXEC_UID when this process runs as root and it is set, otherwise the real user id.
std::optional<uid_t> startingUser(std::string &reason)
{
    // The variable counts only when the real user id is 0. Other users could set it to any id
    // themselves, so it is ignored for them.
    const char *pkexecUid = ::getuid() == 0 ? std::getenv(kPkexecUid) : nullptr;
    if (!pkexecUid)
        return ::getuid();
    const char *end = pkexecUid + std::strlen(pkexecUid);
    uid_t uid = 0;
    const auto [stop, error] = std::from_chars(pkexecUid, end, uid);
    // The whole value must be a number: "12x" stops before the end, and "" and "-1" do not parse.
    // uid_t(-1) is refused because the set-id system calls read it as "leave unchanged".
    if (error != std::errc() || stop != end || stop == pkexecUid || uid == uid_t(-1)) {
        reason = kBadPkexecUid;
        return std::nullopt;
    }
    return uid;
}

} // namespace

std::optional<PrivilegedCaller> PrivilegedCaller::of(uid_t uid, ProcessIdentity run, std::string &reason)
{
    const std::optional<UserAccount> account = userAccount(uid);
    if (!account) {
        reason = kNoSuchUser;
        return std::nullopt;
    }
    std::optional<std::vector<gid_t>> groups = groupsOf(*account);
    if (!groups) {
        reason = kNoGroups;
        return std::nullopt;
    }
    return PrivilegedCaller{uid, account->gid, std::move(*groups), std::move(run)};
}

std::optional<PrivilegedCaller> PrivilegedCaller::whoStartedThisProcess(pid_t run, std::string &reason)
{
    const std::optional<uid_t> user = startingUser(reason);
    if (!user)
        return std::nullopt;
    std::optional<ProcessIdentity> identity = ProcessIdentity::of(run);
    if (!identity) {
        reason = kRunGone;
        return std::nullopt;
    }
    return of(*user, std::move(*identity), reason);
}

} // namespace sefrin
