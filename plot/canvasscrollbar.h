#pragma once

#include "scrollbar.h"

#include "onebasedlist.h"

#include <QPointer>

#include <cstdint>

class ScrollableCanvas;

// A scroll bar that pans zoom-and-scroll canvases in one direction. Moving the bar scrolls every
// linked canvas to its value; when one linked canvas changes the extent of its virtual area, the
// bar passes the extent on to the others, so canvases that share a bar stay in step.
class CanvasScrollBar : public ScrollBar
{
    Q_OBJECT

public:
    CanvasScrollBar(Window *owner, const QString &name);

    // Scrolls the linked canvases to Value, then raises valueChanged.
    void Event_ValueChanged() override;

    void LinkTo(bool vertical, ScrollableCanvas *canvas);
    void Unlink(ScrollableCanvas *canvas);
    void PassOnRescale(int32_t extent, ScrollableCanvas *source);

    engine::OneBasedList<QPointer<ScrollableCanvas>> mCanvas; // in linking order, repeats allowed
    bool mIsVertival = false; // drives the vertical direction of its canvases
};
