#pragma once

#include "canvas.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class CanvasScrollBar;
struct VirtualArea;

// A canvas whose drawing area, the virtual area, may be larger or smaller than the control. An
// Option-drag (by default) draws a rubber band and zooms so that the band fills the control; a
// double click unzooms; linked scroll bars (CanvasScrollBar) pan the virtual area. The class
// knows nothing of what is drawn: a subclass draws in Paint through the geometry scLeft, scTop,
// scWidth, scHeight (a point (vx, vy) of the virtual area shows at (scLeft + vx, scTop + vy)),
// lays its drawing out again on Resized and shifts stored pixel positions on Scrolled.
//
// The class handles the framework canvas's events itself (the Event_ overrides) and raises its
// own events to the subclass as the virtuals named after them: Open, Resized, MouseDown,
// MouseDrag, DoubleClickMe, MouseUp, Paint and Scrolled.
class ScrollableCanvas : public Canvas
{
    Q_OBJECT

public:
    ScrollableCanvas(Window *owner, const QString &name);

    // The view.
    void ResetScrollBars();
    void ScrollHorizontalTo(int32_t value);
    void ScrollVerticalTo(int32_t value);
    void ResizeFromScrollbar(int32_t size, bool vertical);

    // The framework canvas's events.
    void Event_Open() final;
    void Event_Paint(Graphics &g) final;
    bool Event_MouseDown(int x, int y) final;
    void Event_MouseDrag(int x, int y) final;
    void Event_MouseUp(int x, int y) final;

    QPointer<CanvasScrollBar> hScrollBar; // pans horizontally; none: no horizontal bar
    int32_t scHeight = 0;
    int32_t scLeft = 0;                   // 0 at the start, negative when the view moved right
    int32_t scTop = 0;                    // negative when the view moved down
    int32_t scWidth = 0;
    QPointer<CanvasScrollBar> vScrollBar; // pans vertically; none: no vertical bar
    int32_t dragStartX = 0;               // the last press
    int32_t dragStartY = 0;
    int32_t dragEndX = 0;                 // the free corner of the rubber band drawn last
    int32_t dragEndY = 0;
    int32_t lastUpX = 0;                  // the last release
    int32_t lastUpY = 0;
    qint64 lastUpTicks = 0;               // the tick count at the last release
    int32_t doubleClickTime = 0;          // most ticks between the releases of a double click
    double PageScrollFraction = 0;        // part of the control that a page step moves
    QString ZoomKey;                      // "Shift", "Option" or "Command"; other: no zooming
    bool ZoomOn = false;                  // a zoom gesture runs, from its press to the release
    bool AspectFixed = false;             // a zoom scales both directions alike
    bool ZoomKeyDown = false;             // cleared when the control opens
    bool unzoomed = false;                // the virtual area is the control and follows its size

protected:
    // Events raised to the subclass.
    virtual void Open() {}
    virtual void Resized() {}
    virtual bool MouseDown(int32_t, int32_t) { return false; } // True: drags and release follow
    virtual void MouseDrag(int32_t, int32_t) {}
    virtual bool DoubleClickMe(int32_t, int32_t) { return false; } // True keeps the zoom
    virtual void MouseUp(int32_t, int32_t) {}
    virtual void Paint(Graphics &) {}
    virtual void Scrolled(int32_t, int32_t) {}

private:
    bool zoomKeyIsDown() const;
    bool isFarFromPress(int32_t x, int32_t y) const;
    void drawRubberBand(int32_t x, int32_t y);
    void zoomTo(int32_t x, int32_t y);
    void unzoom();
    void followControlSize();
    VirtualArea area() const;
};
