/*
 * Holds the one Services object of the process and creates the Qt one lazily, so a replacement
 * installed before the first services() call avoids constructing it.
 */
#include "services.h"

#include "qtservices.h"

namespace {

std::unique_ptr<Services> &installed()
{
    static std::unique_ptr<Services> current;
    return current;
}

} // namespace

Services &services()
{
    std::unique_ptr<Services> &current = installed();
    if (!current)
        current = std::make_unique<QtServices>();
    return *current;
}

std::unique_ptr<Services> installServices(std::unique_ptr<Services> replacement)
{
    // The caller now owns the previous services, and references obtained from services() last only
    // as long as that object. The result is null if none had been created.
    std::unique_ptr<Services> previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}
