#pragma once

// The user database, for the permission repair: who runs the applier, taken from the process
// itself (getuid) so that no tool's output can make the user someone else, and the ids an
// owner text names. Plain C++ without Qt, shared with the privileged helper.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sefrin {

struct UserAccount {
    uid_t uid = 0;
    gid_t gid = 0;         // the user's primary group
    std::string loginName; // empty when the user database has no entry for uid
};

// The user who runs this process (its real user id).
UserAccount currentUser();

// The user database's entry for uid; nullopt when it has none.
std::optional<UserAccount> userAccount(uid_t uid);

// Every group the user is a member of, the primary group among them; nullopt when they cannot
// be listed.
std::optional<std::vector<gid_t>> groupsOf(const UserAccount &account);

// The id of the group called name, and the name of the group with id gid; nullopt when the
// group database has none.
std::optional<gid_t> groupNamed(const std::string &name);
std::optional<std::string> groupName(gid_t gid);

struct OwnerIds {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The ids of an owner text "user:group": exactly one colon, and on each side the name of an
// existing user and of an existing group. nullopt for anything else (numbers are not names).
std::optional<OwnerIds> ownerIds(const std::string &owner);

} // namespace sefrin
