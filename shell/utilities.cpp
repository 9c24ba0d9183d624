/*
 * Picks the program's three fonts from preference lists, fits a window's rectangle to the screen,
 * and passes the modified mark on to a window. The screen area comes from the installed services,
 * so a test that swaps those decides the result. The font names start empty and are filled by
 * SetFonts.
 */
#include "utilities.h"

#include "services.h"
#include "system.h"
#include "window.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace Utilities {

QString fontmono;
QString fontserif;
QString fontsans;

namespace {

const QString systemFont = QStringLiteral("System");

// The preference lists, first choice first.
const std::array monoFonts = {"Monaco", "Lucida Console", "DejaVu Sans Mono", "Courier New",
                              "Lucida Sans Typewriter"};
const std::array serifFonts = {"Times", "Times New Roman", "Century Schoolbook L", "Palatino",
                               "Book Antiqua"};
const std::array sansFonts = {"Helvetica", "Arial", "Nimbus Sans L", "Lucida Sans"};

// The first installed name wins. When none is installed the result is "System", which is returned
// without a check that it exists.
template<std::size_t N> QString firstAvailable(const std::array<const char *, N> &fonts)
{
    for (const char *font : fonts)
        if (FontAvailable(QString::fromLatin1(font)))
            return QString::fromLatin1(font);
    return systemFont;
}

// The screen's available area, asked anew for each value.
QRect available()
{
    return services().availableScreenArea();
}

// The title bar's room above the content area.
constexpr int titleBarHeight = 22;

} // namespace

// Compares whole names exactly, so "Courier" does not match "Courier New".
bool FontAvailable(const QString &name)
{
    for (int i = 0; i < FontCount(); ++i)
        if (Font(i) == name)
            return true;
    return false;
}

void SetFonts()
{
    fontmono = firstAvailable(monoFonts);
    fontserif = firstAvailable(serifFonts);
    fontsans = firstAvailable(sansFonts);
}

// Top and left are raised to the area's start first, because the size tests use the corrected
// position. With an area 746 high starting at 22, a top of 0 becomes 44, and a height of 800
// shrinks to 746 - 44 = 702.
QList<int> checkWindowLimits(int top, int left, int height, int width, int minimumHeight,
                             int minimumWidth)
{
    int fittedTop = std::max(top, available().top() + titleBarHeight);
    int fittedLeft = std::max(left, available().left());

    // The overflow tests compare with the available extent itself, not with its far edge.
    int fittedHeight = height;
    if (available().height() < height + fittedTop) {
        fittedHeight = available().height() - fittedTop;
        // The minimum size wins over the position: the window moves up rather than getting
        // smaller.
        if (fittedHeight < minimumHeight) {
            fittedTop = available().height() - minimumHeight;
            fittedHeight = minimumHeight;
        }
    }
    int fittedWidth = width;
    if (available().width() < width + fittedLeft) {
        fittedWidth = available().width() - fittedLeft;
        if (fittedWidth < minimumWidth) {
            fittedLeft = available().width() - minimumWidth;
            fittedWidth = minimumWidth;
        }
    }
    // Element 0 is always 0; top, left, height and width follow at indexes 1 to 4.
    return {0, fittedTop, fittedLeft, fittedHeight, fittedWidth};
}

void SetWindowModified(Window *window, bool modified)
{
    if (window)
        window->setModified(modified);
}

} // namespace Utilities
