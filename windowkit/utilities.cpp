#include "utilities.h"

#include "services.h"
#include "system.h"
#include "window.h"

#include <QRect>
#include <QWidget>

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

// One direction of the fitting: a start and length that overflow the available extent are
// shortened to it, and to the minimum length moved back from its end when that is too short.
// The test compares with the extent itself, not with the far edge of the available area.
void fitExtent(std::int32_t &start, std::int32_t &length, int availableExtent, int minimumLength)
{
    if (availableExtent >= length + start)
        return;
    length = availableExtent - start;
    if (length < minimumLength) {
        start = availableExtent - minimumLength;
        length = minimumLength;
    }
}

} // namespace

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

WindowBounds checkWindowLimits(const WindowBounds &bounds, int minimumHeight, int minimumWidth)
{
    WindowBounds fitted = bounds;
    fitted.top = std::max(bounds.top, available().top() + titleBarHeight);
    fitted.left = std::max(bounds.left, available().left());
    // Height and top first, then width and left; the directions do not influence each other.
    fitExtent(fitted.top, fitted.height, available().height(), minimumHeight);
    fitExtent(fitted.left, fitted.width, available().width(), minimumWidth);
    return fitted;
}

QSize minimumContentSize(const Window &window)
{
    const int menuBarHeight = window.widget()->height() - window.Height();
    return {window.widget()->minimumWidth(), window.widget()->minimumHeight() - menuBarHeight};
}

void SetWindowModified(Window *window, bool modified)
{
    if (window && window->isModified() != modified)
        window->setModified(modified);
}

} // namespace Utilities
