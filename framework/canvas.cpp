/*
 * Keeps a control's drawing in an off-screen image and copies that image to the widget on each
 * paint event. Refresh only marks the drawing stale and asks for an update; the next paint event
 * calls rendered(), which clears the image, draws the backdrop, raises the paint event and hands
 * the image back. graphics() draws into the same image between paints. Both go through
 * ensureSurface, which replaces image and graphics when the widget's size has changed.
 */
#include "canvas.h"

#include "mouserouting.h"
#include "paintergraphics.h"
#include "picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// The widget behind a Canvas: hands paints and mouse events to it. The control's construction
// already shows the widget, which resizes it: until the canvas is whole and attached, the
// widget keeps its events to itself (the canvas paints on its first show anyway).
class CanvasSurface : public QWidget
{
public:
    // Without tracking, Qt would report moves only while a button is held down.
    CanvasSurface() { setMouseTracking(true); }

    void attach(Canvas *canvas) { m_canvas = canvas; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_canvas)
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, m_canvas->rendered());
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (m_canvas)
            m_canvas->Refresh();
    }
    void mousePressEvent(QMouseEvent *event) override { route(*event); }
    void mouseMoveEvent(QMouseEvent *event) override { route(*event); }
    void mouseReleaseEvent(QMouseEvent *event) override { route(*event); }
    void enterEvent(QEnterEvent *) override
    {
        if (m_canvas)
            m_canvas->Event_MouseEnter();
    }
    void leaveEvent(QEvent *) override
    {
        if (m_canvas)
            m_canvas->Event_MouseExit();
    }

private:
    void route(const QMouseEvent &event)
    {
        if (m_canvas)
            routeMouseEvent(*m_canvas, event, m_canvas->m_tracking);
    }

    Canvas *m_canvas = nullptr;
};

Canvas::Canvas(Window *owner, const QString &name)
    : RectControl(owner, name, new CanvasSurface)
{
    static_cast<CanvasSurface *>(widget())->attach(this);
}

Canvas::~Canvas() = default;

void Canvas::ensureSurface()
{
    const QSize size = widget() ? widget()->size() : QSize();
    // A size change replaces the graphics, so a reference from graphics() must not be kept across
    // a resize.
    if (m_surface.size() == size && m_graphics)
        return;
    std::unique_ptr<PainterGraphics> old = std::move(m_graphics);
    // The old graphics draws on m_surface, so it is suspended before that image is replaced. It
    // lives on until its colour, pen and font settings have been copied to the new one.
    if (old)
        old->suspend();
    // At least 1 by 1, because Qt cannot paint on an image without pixels.
    m_surface = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    m_graphics = std::make_unique<PainterGraphics>(&m_surface, m_surface.width(),
                                                   m_surface.height());
    if (old)
        m_graphics->setStateFrom(*old);
}

Graphics &Canvas::graphics()
{
    ensureSurface();
    // update() only schedules the repaint, so what the caller draws after this returns is still
    // shown.
    if (widget())
        widget()->update();
    return *m_graphics;
}

const QImage &Canvas::rendered()
{
    ensureSurface();
    if (m_needsPaint) {
        // Reset before the handler runs, so that a Refresh called while painting asks for another
        // paint instead of being lost.
        m_needsPaint = false;
        m_graphics->ClearRect(0, 0, m_surface.width(), m_surface.height());
        if (m_backdrop)
            m_graphics->DrawPicture(*m_backdrop, 0, 0);
        Event_Paint(*m_graphics);
    }
    m_graphics->suspend();
    return m_surface;
}

void Canvas::setBackdrop(std::shared_ptr<Picture> picture)
{
    m_backdrop = std::move(picture);
    Refresh();
}

void Canvas::Refresh(bool)
{
    m_needsPaint = true;
    if (widget())
        widget()->update();
}

void Canvas::RefreshRect(int, int, int, int)
{
    Refresh();
}

void Canvas::Scroll(int dx, int dy)
{
    ensureSurface();
    m_graphics->suspend();
    const QImage before = m_surface.copy();
    m_surface.fill(Qt::transparent);
    // A dy of -10 moves row 10 up to row 0. The image takes one painter at a time, hence the
    // suspend above.
    QPainter(&m_surface).drawImage(dx, dy, before);
    Refresh();
}

void Canvas::Event_Open()
{
    Q_EMIT open(this);
}

void Canvas::Event_Paint(Graphics &g)
{
    Q_EMIT paint(this, g);
}

bool Canvas::Event_MouseDown(int x, int y)
{
    // Without a handler the press counts as not taken.
    return m_mouseDown && m_mouseDown(this, x, y);
}

void Canvas::Event_MouseDrag(int x, int y)
{
    Q_EMIT mouseDrag(this, x, y);
}

void Canvas::Event_MouseUp(int x, int y)
{
    Q_EMIT mouseUp(this, x, y);
}

void Canvas::Event_MouseMove(int x, int y)
{
    Q_EMIT mouseMove(this, x, y);
}

void Canvas::Event_MouseEnter()
{
    Q_EMIT mouseEnter(this);
}

void Canvas::Event_MouseExit()
{
    Q_EMIT mouseExit(this);
}
