#pragma once

// The privileged runner of an applier that runs as root: performs the operations in process,
// with the same checks as the privileged helper, for the user who started the applier (the
// process's real user, or PKEXEC_UID when pkexec started it), in the applier's own run.

#include "privilegedrunner.h"

namespace sefrin {

class DirectPrivilegedRunner final : public PrivilegedRunner {
public:
    std::vector<PrivilegedResult> run(const PrivilegedRequest &request) override;
};

} // namespace sefrin
