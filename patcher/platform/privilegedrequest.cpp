/*
 * Keeps the failure total of a result exact while bounding the stored details, and builds the
 * answer for a request of which nothing was attempted.
 */
#include "privilegedrequest.h"

#include <utility>

namespace sefrin {

void PrivilegedResult::addFailure(std::string path, std::string reason)
{
    // Counted before the cap is checked: the 101st failure raises the total but is not stored.
    ++failureCount;
    if (failures.size() < kMaxListedFailures)
        failures.push_back({std::move(path), std::move(reason)});
}

std::vector<PrivilegedResult> everyOperationFailed(const PrivilegedRequest &request,
                                                   const std::string &reason)
{
    std::vector<PrivilegedResult> results(request.operations.size());
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i].addFailure(request.operations[i].path, reason);
    return results;
}

} // namespace sefrin
