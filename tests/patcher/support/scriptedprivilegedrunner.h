#pragma once

// A privileged runner for tests: keeps every request, and either refuses it whole (as when the
// administrator cancels the password dialog) or hands it to perform, which by default does
// the work as the direct runner does (so a test running as root sees real changes) and can
// be replaced, for instance to answer without touching anything.

#include "directprivilegedrunner.h"
#include "privilegedrunner.h"

#include <functional>
#include <vector>

namespace sefrin::testing {

class ScriptedPrivilegedRunner final : public PrivilegedRunner {
public:
    std::vector<PrivilegedResult> run(const PrivilegedRequest &request) override
    {
        requests.push_back(request);
        if (refuse)
            return everyOperationFailed(request, PrivilegedReason::kRefused);
        return perform(request);
    }

    bool refuse = false;
    std::function<std::vector<PrivilegedResult>(const PrivilegedRequest &)> perform =
        [](const PrivilegedRequest &request) { return DirectPrivilegedRunner().run(request); };
    std::vector<PrivilegedRequest> requests;
};

} // namespace sefrin::testing
