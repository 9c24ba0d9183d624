/*
 * Shows a virtual area, which may be larger than the control, through the control's window, and
 * lets scroll bars, a drag with the zoom key and a double click move or resize it. The area's
 * position is zero or negative as it scrolls, while the bars hold the same distance as a positive
 * value. While unzoomed is set, painting fits the area to the control; a zoom or a resize from a
 * bar clears it. Changes of size pass through ResetScrollBars or ResizeFromScrollbar, which call
 * Resized, and moves made by the bars call Scrolled.
 */
#include "scrollablecanvas.h"

#include "canvasscrollbar.h"
#include "plotutilities.h"
#include "virtualarea.h"

#include "graphics.h"
#include "keyboard.h"
#include "system.h"

#include "numbertext.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A press and a release, or two releases, farther apart than this in x or y are two places.
constexpr int32_t kClickSlopPixels = 5;

// Bar values are pixels scrolled: minus the virtual area's position.
int32_t barValue(int32_t position)
{
    // A position of -120 gives 120; a positive position gives 0.
    return std::max(-position, 0);
}

} // namespace

ScrollableCanvas::ScrollableCanvas(Window *owner, const QString &name) : Canvas(owner, name) {}

void ScrollableCanvas::ResetScrollBars()
{
    Scroll(scLeft, scTop);
    if (vScrollBar) {
        // The maximum is the hidden part: an area 900 high in a control 345 high can scroll by
        // 555, and one that fits by 0.
        vScrollBar->setMaximum(Height() < scHeight ? scHeight - Height() : 0);
        vScrollBar->setPageStep(toInt32(PageScrollFraction * Height()));
        vScrollBar->setValue(barValue(scTop));
        vScrollBar->PassOnRescale(scHeight, this);
    }
    if (hScrollBar) {
        hScrollBar->setMaximum(Width() < scWidth ? scWidth - Width() : 0);
        hScrollBar->setPageStep(toInt32(PageScrollFraction * Width()));
        hScrollBar->setValue(barValue(scLeft));
        hScrollBar->PassOnRescale(scWidth, this);
    }
    Resized();
}

void ScrollableCanvas::ScrollHorizontalTo(int32_t value)
{
    // The distance is the new position minus the old: going from scLeft = -100 to a value of 150
    // gives -150 + 100 = -50, a move to the left.
    const int32_t d = -value - scLeft;
    scLeft = -value;
    Scroll(d, 0);
    Scrolled(d, 0);
}

void ScrollableCanvas::ScrollVerticalTo(int32_t value)
{
    const int32_t d = -value - scTop;
    scTop = -value;
    Scroll(0, d);
    Scrolled(0, d);
}

void ScrollableCanvas::ResizeFromScrollbar(int32_t size, bool vertical)
{
    unzoomed = false;
    CanvasScrollBar *bar = vertical ? vScrollBar.data() : hScrollBar.data();
    const int32_t position = bar ? -bar->Value() : 0;
    if (vertical) {
        scHeight = size;
        scTop = position;
    } else {
        scWidth = size;
        scLeft = position;
    }
    // With a fixed aspect the new size and position are only recorded here; the redraw is left to
    // the caller.
    if (AspectFixed)
        return;
    // The position was already set above, so the scroll call below works out a distance of 0: it
    // moves nothing but still calls Scrolled.
    Resized();
    if (vertical)
        ScrollVerticalTo(-position);
    else
        ScrollHorizontalTo(-position);
    Refresh(true);
}

void ScrollableCanvas::Event_Open()
{
    ZoomKey = QStringLiteral("Option");
    ZoomKeyDown = false;
    doubleClickTime = Utilities::GetDoubleClickTime();
    scTop = 0;
    scLeft = 0;
    scWidth = Width();
    scHeight = Height();
    unzoomed = true;
    PageScrollFraction = 0.7;
    AspectFixed = true;
    // The defaults come before Open, so that whatever it changes, such as AspectFixed or the bar
    // pointers, holds for the steps below.
    Open();
    if (hScrollBar) {
        hScrollBar->LinkTo(false, this);
        hScrollBar->setLockBottom(LockBottom());
        hScrollBar->setLockLeft(LockLeft());
    }
    if (vScrollBar) {
        vScrollBar->LinkTo(true, this);
        vScrollBar->setLockRight(LockRight());
        vScrollBar->setLockTop(LockTop());
    }
    ResetScrollBars();
    if (hScrollBar)
        ScrollHorizontalTo(hScrollBar->Value());
    if (vScrollBar)
        ScrollVerticalTo(vScrollBar->Value());
}

void ScrollableCanvas::Event_Paint(Graphics &g)
{
    // A resized control is noticed here, at its next paint; a zoomed area keeps its own size.
    if (unzoomed && (scHeight != g.Height() || scWidth != g.Width()))
        followControlSize();
    Paint(g);
}

bool ScrollableCanvas::Event_MouseDown(int x, int y)
{
    dragStartX = dragEndX = x;
    dragStartY = dragEndY = y;
    // The key counts only at the press: releasing it during the drag does not end the zoom.
    if (zoomKeyIsDown()) {
        ZoomOn = true;
        return true;
    }
    ZoomOn = false;
    return MouseDown(x, y);
}

void ScrollableCanvas::Event_MouseDrag(int x, int y)
{
    if (!ZoomOn) {
        MouseDrag(x, y);
        return;
    }
    // A drag within 5 pixels of the press shows no band, just as its release does not zoom.
    if (isFarFromPress(x, y) && (x != dragEndX || y != dragEndY))
        drawRubberBand(x, y);
}

void ScrollableCanvas::Event_MouseUp(int x, int y)
{
    // A release soon after the previous one neither zooms nor reaches MouseUp. Close to the last
    // place it completes a double click, which unzooms unless DoubleClickMe takes it; with the
    // zoom key DoubleClickMe is not asked. Farther away it is only recorded for the next
    // comparison.
    const qint64 now = Ticks();
    if (now - lastUpTicks > doubleClickTime) {
        if (ZoomOn && isFarFromPress(x, y))
            zoomTo(x, y);
        else
            MouseUp(x, y);
    } else if (std::abs(x - lastUpX) <= kClickSlopPixels
               && std::abs(y - lastUpY) <= kClickSlopPixels) {
        // The second release of a double click.
        if (ZoomOn || !DoubleClickMe(x, y))
            unzoom();
    }
    lastUpTicks = now;
    lastUpX = x;
    lastUpY = y;
    ZoomOn = false;
    setMouseCursor(Qt::ArrowCursor);
}

bool ScrollableCanvas::zoomKeyIsDown() const
{
    // Any other ZoomKey text matches no key, so a drag then never zooms.
    return (ZoomKey == QLatin1String("Shift") && Keyboard::ShiftKey())
        || (ZoomKey == QLatin1String("Option") && Keyboard::OptionKey())
        || (ZoomKey == QLatin1String("Command") && Keyboard::CommandKey());
}

bool ScrollableCanvas::isFarFromPress(int32_t x, int32_t y) const
{
    return std::abs(x - dragStartX) > kClickSlopPixels
        || std::abs(y - dragStartY) > kClickSlopPixels;
}

void ScrollableCanvas::drawRubberBand(int32_t x, int32_t y)
{
    // The old band is overdrawn in white, the new one drawn in black, without a repaint.
    Graphics &g = graphics();
    // Minimum and absolute difference allow a drag up or to the left: from x = 100 to 60 the band
    // starts at 60 and is 40 wide.
    const auto outline = [&](int32_t toX, int32_t toY) {
        g.DrawRect(std::min(dragStartX, toX), std::min(dragStartY, toY),
                   std::abs(toX - dragStartX), std::abs(toY - dragStartY));
    };
    g.setForeColor(Qt::white);
    outline(dragEndX, dragEndY);
    g.setForeColor(Qt::black);
    outline(x, y);
    dragEndX = x;
    dragEndY = y;
}

void ScrollableCanvas::zoomTo(int32_t x, int32_t y)
{
    const VirtualArea zoomed =
        zoomedArea(area(), Width(), Height(), {dragStartX, dragStartY, x, y}, AspectFixed);
    scLeft = zoomed.scLeft;
    scTop = zoomed.scTop;
    scWidth = zoomed.scWidth;
    scHeight = zoomed.scHeight;
    // Has to be cleared before the refresh, or Event_Paint would fit the area to the control again
    // and undo the zoom.
    unzoomed = false;
    ResetScrollBars();
    Refresh(true);
}

void ScrollableCanvas::unzoom()
{
    unzoomed = true;
    followControlSize();
    Refresh(true);
}

void ScrollableCanvas::followControlSize()
{
    scHeight = Height();
    scWidth = Width();
    scLeft = 0;
    scTop = 0;
    ResetScrollBars();
}

VirtualArea ScrollableCanvas::area() const
{
    return {scLeft, scTop, scWidth, scHeight};
}
