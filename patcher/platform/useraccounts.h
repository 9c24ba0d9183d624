#pragma once

// The user database, for the permission repair: who runs the applier, taken from the process
// itself (getuid) so that no tool's output can make the user someone else, and the ids an
// owner text names. Plain C++ without Qt, shared with the privileged helper.

#include <sys/types.h>

#include <optional>
#include <string>

namespace sefrin {

struct UserAccount {
    uid_t uid = 0;
    std::string loginName; // empty when the user database has no entry for uid
};

// The user who runs this process (its real user id).
UserAccount currentUser();

struct OwnerIds {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The ids of an owner text "user:group": exactly one colon, and on each side the name of an
// existing user and of an existing group. nullopt for anything else (numbers are not names).
std::optional<OwnerIds> ownerIds(const std::string &owner);

} // namespace sefrin
