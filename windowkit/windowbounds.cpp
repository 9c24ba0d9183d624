/*
 * Copies a window's position and size into a WindowBounds and applies one back through the
 * setters, position before size.
 */
#include "windowbounds.h"

#include "window.h"

namespace Utilities {

WindowBounds boundsOf(const Window &window)
{
    return {window.Top(), window.Left(), window.Height(), window.Width()};
}

void placeWindow(Window &window, const WindowBounds &bounds)
{
    window.setTop(bounds.top);
    window.setLeft(bounds.left);
    window.setHeight(bounds.height);
    window.setWidth(bounds.width);
}

} // namespace Utilities
