#pragma once

// The user for whom privileged operations are performed: the one who started the helper
// (under pkexec, PKEXEC_UID, which pkexec sets itself; otherwise the process's real user), with
// the primary group and the groups the user database gives that user, and the run that asked
// (the process that started the helper, or the applier itself when it runs as root). Files are
// handed to this user and to no one a request could name.

#include "processidentity.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sefrin {

struct PrivilegedCaller {
    uid_t uid = 0;
    gid_t gid = 0;              // the primary group, which handed files get
    std::vector<gid_t> groups;  // every group of the user, for what the user may reach
    ProcessIdentity run;

    // The user with id uid as the user database has it, asking for run; nullopt, with the
    // reason, when the database has no such user.
    static std::optional<PrivilegedCaller> of(uid_t uid, ProcessIdentity run, std::string &reason);

    // The user who started this process: PKEXEC_UID when the process runs as root and pkexec
    // has set it, otherwise the real user id; asking for the run of the process with id run.
    // nullopt, with the reason, when PKEXEC_UID is not a user id, the user is unknown or that
    // process is gone.
    static std::optional<PrivilegedCaller> whoStartedThisProcess(pid_t run, std::string &reason);
};

} // namespace sefrin
