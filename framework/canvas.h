#pragma once

#include "rectcontrol.h"

#include <QImage>

#include <functional>
#include <memory>

class Graphics;
class PainterGraphics;
class Picture;

// A control that the program draws. Paint is raised whenever the control must be drawn anew
// (first show, resize, Refresh); what it draws is kept off screen, so drawing straight onto
// graphics() outside Paint shows at once and stays until the next Paint. The mouse events come
// in control coordinates, with the press's modifiers as the keyboard state; a press whose
// handler returns True is followed by MouseDrag and MouseUp.
//
// A subclass handles the events by overriding the Event_ virtuals; their defaults raise the
// instance events (signals, and the mouse-down handler).
class Canvas : public RectControl
{
    Q_OBJECT

public:
    using MouseDownHandler = std::function<bool(Canvas *canvas, int x, int y)>;

    Canvas(Window *owner, const QString &name);
    ~Canvas() override;

    // The control's own graphics: text settings kept between paints, drawing shown at once.
    Graphics &graphics();
    // A picture drawn at the top left corner before every Paint; none: nothing.
    void setBackdrop(std::shared_ptr<Picture> picture);
    const std::shared_ptr<Picture> &Backdrop() const { return m_backdrop; }
    // Draws the control anew (raises Paint).
    void Refresh(bool eraseBackground = true);
    void RefreshRect(int x, int y, int width, int height);
    // Moves what is drawn by dx, dy pixels and draws the control anew.
    void Scroll(int dx, int dy);

    void onMouseDown(MouseDownHandler handler) { m_mouseDown = std::move(handler); }

    void Event_Open() override;
    virtual void Event_Paint(Graphics &g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();

Q_SIGNALS:
    void open(Canvas *canvas);
    void paint(Canvas *canvas, Graphics &g);
    void mouseDrag(Canvas *canvas, int x, int y);
    void mouseUp(Canvas *canvas, int x, int y);
    void mouseMove(Canvas *canvas, int x, int y);
    void mouseEnter(Canvas *canvas);
    void mouseExit(Canvas *canvas);

private:
    friend class CanvasSurface;
    // Called by the widget: renders when needed and returns what to show.
    const QImage &rendered();
    void ensureSurface();

    QImage m_surface;
    std::unique_ptr<PainterGraphics> m_graphics;
    bool m_needsPaint = true;
    bool m_tracking = false;
    MouseDownHandler m_mouseDown;
    std::shared_ptr<Picture> m_backdrop;
};
