/*
 * Works out who started this process and performs the request for that caller; without one, every
 * operation fails with the reason found.
 */
#include "directprivilegedrunner.h"

#include "privilegedcaller.h"
#include "privilegedoperations.h"

#include <unistd.h>

namespace sefrin {

std::vector<PrivilegedResult> DirectPrivilegedRunner::run(const PrivilegedRequest &request)
{
    std::string reason;
    const std::optional<PrivilegedCaller> caller = PrivilegedCaller::whoStartedThisProcess(::getpid(), reason);
    return caller ? performPrivileged(request, *caller) : everyOperationFailed(request, reason);
}

} // namespace sefrin
