#pragma once

#include "windowbounds.h"

#include <QSize>
#include <QString>

class Window;

// Shared helpers of the shell: the chosen fonts, fitting a stored window rectangle onto the
// screen, and a window's unsaved-changes mark.
namespace Utilities {

// Font names chosen once at start-up by SetFonts; empty before, "System" when none of a
// list's fonts is installed.
extern QString fontmono;
extern QString fontserif;
extern QString fontsans;

// Whether an installed font has exactly that name.
bool FontAvailable(const QString &name);
// Chooses fontmono, fontserif and fontsans, each the first installed font of its list.
void SetFonts();

// Fits a window rectangle (its content area) onto the main screen's available area. The
// minimum sizes apply only where the rectangle overflows the screen.
WindowBounds checkWindowLimits(const WindowBounds &bounds, int minimumHeight, int minimumWidth);

// The smallest content area the user can give the window.
QSize minimumContentSize(const Window &window);

// Shows or clears the window's unsaved-changes mark.
void SetWindowModified(Window *window, bool modified);

} // namespace Utilities
