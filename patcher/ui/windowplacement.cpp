#include "windowplacement.h"

#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace sefrin {

namespace {

QMargins marginsBetween(const QRect &outer, const QRect &inner)
{
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The title bar and borders of window, or those of framed while window has none yet.
QMargins frameOf(const QWidget &window, const QWidget &framed)
{
    const QMargins own = marginsBetween(window.frameGeometry(), window.geometry());
    return own.isNull() ? marginsBetween(framed.frameGeometry(), framed.geometry()) : own;
}

// Gives window the outer rectangle frame, its borders being margins.
void setFrame(QWidget &window, const QRect &frame, const QMargins &margins)
{
    const QSize size = frame.marginsRemoved(margins).size();
    if (size != window.size())
        window.resize(size);
    window.move(frame.topLeft());
}

// frame (a window's outer rectangle) moved into area as little as it takes, made smaller only
// where it is larger than area; as it is where no screen tells its area.
QRect keptWithin(const QRect &frame, const QRect &area)
{
    if (area.isEmpty())
        return frame;
    QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
    kept.moveLeft(std::clamp(kept.left(), area.left(), area.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), area.top(), area.bottom() - kept.height() + 1));
    return kept;
}

QRect availableArea(const QWidget &widget)
{
    const QScreen *screen = widget.screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void placeCentredOver(QWidget &window, const QWidget &over)
{
    const QMargins margins = frameOf(window, over);
    QRect frame(QPoint(), window.size().grownBy(margins));
    frame.moveCenter(over.frameGeometry().center());
    setFrame(window, keptWithin(frame, availableArea(over)), margins);
}

void keepOnScreen(QWidget &window, const QWidget &framed)
{
    const QMargins margins = frameOf(window, framed);
    const QRect frame(window.pos(), window.size().grownBy(margins));
    setFrame(window, keptWithin(frame, availableArea(window)), margins);
}

} // namespace sefrin
