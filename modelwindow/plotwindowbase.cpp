/*
 * Keeps one factory function, through which create makes plot windows.
 */
#include "plotwindowbase.h"

namespace {
PlotWindowBase::Factory &factory()
{
    // Built on first use, whatever the start-up order.
    static PlotWindowBase::Factory registered;
    return registered;
}
} // namespace

void PlotWindowBase::setFactory(Factory factory)
{
    ::factory() = std::move(factory);
}

PlotWindowBase *PlotWindowBase::create()
{
    return factory() ? factory()() : nullptr;
}
