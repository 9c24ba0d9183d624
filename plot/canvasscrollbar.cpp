#include "canvasscrollbar.h"

#include "scrollablecanvas.h"

CanvasScrollBar::CanvasScrollBar(Window *owner, const QString &name) : ScrollBar(owner, name) {}

void CanvasScrollBar::Event_ValueChanged()
{
    // The list is read anew at every step: a canvas may link or unlink while it scrolls.
    for (int i = 1; i <= mCanvas.upperBound(); ++i) {
        ScrollableCanvas *canvas = mCanvas(i);
        if (!canvas)
            continue;
        if (mIsVertival)
            canvas->ScrollVerticalTo(Value());
        else
            canvas->ScrollHorizontalTo(Value());
    }
    ScrollBar::Event_ValueChanged();
}

void CanvasScrollBar::LinkTo(bool vertical, ScrollableCanvas *canvas)
{
    mCanvas.append(canvas);
    mIsVertival = vertical;
}

void CanvasScrollBar::Unlink(ScrollableCanvas *canvas)
{
    for (int i = 1; i <= mCanvas.upperBound(); ++i) {
        if (mCanvas(i) == canvas) {
            mCanvas.remove(i);
            return;
        }
    }
}

void CanvasScrollBar::PassOnRescale(int32_t extent, ScrollableCanvas *source)
{
    for (int i = 1; i <= mCanvas.upperBound(); ++i) {
        ScrollableCanvas *canvas = mCanvas(i);
        if (canvas && canvas != source)
            canvas->ResizeFromScrollbar(extent, mIsVertival);
    }
}
