#include "patcher/platform/directprivilegedrunner.h"

#include "patcher/platform/privilegedcaller.h"
#include "patcher/platform/privilegedoperations.h"

#include <unistd.h>

namespace sefrin {

std::vector<PrivilegedResult> DirectPrivilegedRunner::run(const PrivilegedRequest &request)
{
    std::string reason;
    const std::optional<PrivilegedCaller> caller = PrivilegedCaller::whoStartedThisProcess(::getpid(), reason);
    return caller ? performPrivileged(request, *caller) : everyOperationFailed(request, reason);
}

} // namespace sefrin
