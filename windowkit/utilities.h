#pragma once

#include <QList>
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

// Fits a window rectangle (content area: top, left, height, width) onto the main screen's
// available area; the result holds the fitted top, left, height and width at indexes 1 to 4
// (index 0 is 0). The minimum sizes apply only where the rectangle overflows the screen.
QList<int> checkWindowLimits(int top, int left, int height, int width, int minimumHeight,
                             int minimumWidth);

// Shows or clears the window's unsaved-changes mark.
void SetWindowModified(Window *window, bool modified);

} // namespace Utilities
