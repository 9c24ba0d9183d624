#pragma once

#include "graphics.h"

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>

class QPaintDevice;

// A Graphics over a QPainter: the one implementation behind canvases, pictures, PNG and SVG
// output, the clipboard and printing. The drawing state lives in the Graphics, not in the
// painter, so the painter can be ended and begun again (a picture does that whenever its pixels are read).
class PainterGraphics : public Graphics
{
public:
    // Draws on device, whose pixel size is width x height. newPage, when given, ends a printer
    // page and starts the next.
    PainterGraphics(QPaintDevice *device, int width, int height,
                    std::function<void()> newPage = {});
    ~PainterGraphics() override;

    // Ends the painter so the device can be read; the next drawing begins it again.
    void suspend();

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    int TextAscent() const override;
    int TextHeight() const override;
    double StringWidth(const QString &text) const override;
    double StringHeight(const QString &text, double wrapWidth) const override;

    void DrawString(const QString &text, double x, double y, double wrapWidth = 0) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRect(double x, double y, double width, double height) override;
    void FillRect(double x, double y, double width, double height) override;
    void DrawOval(double x, double y, double width, double height) override;
    void FillOval(double x, double y, double width, double height) override;
    void ClearRect(double x, double y, double width, double height) override;
    void DrawPicture(const Picture &picture, double x, double y) override;
    void DrawPicture(const Picture &picture, double x, double y, double width, double height,
                     double sourceX, double sourceY, double sourceWidth,
                     double sourceHeight) override;
    void DrawObject(const Object2D &shape, double x, double y) override;
    void NextPage() override;

    // The font that the state describes, sized for the device.
    QFont font() const;

private:
    QPainter &painter();
    QPen outlinePen() const;
    void drawWithRectangularPen(QPainter &p, QPointF a, QPointF b);
    QStringList wrappedLines(const QString &text, double wrapWidth) const;

    QPaintDevice *const m_device;
    const int m_width;
    const int m_height;
    const std::function<void()> m_newPage;
    QPainter m_painter;
};
