#include "patcher/platform/directprivilegedrunner.h"

#include "patcher/platform/privilegedoperations.h"

namespace sefrin {

std::vector<PrivilegedResult> DirectPrivilegedRunner::run(const PrivilegedRequest &request)
{
    return performPrivileged(request);
}

} // namespace sefrin
