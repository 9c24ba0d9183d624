#include "paintergraphics.h"

#include "namedfont.h"
#include "object2d.h"
#include "picture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>

PainterGraphics::PainterGraphics(QPaintDevice *device, int width, int height,
                                 std::function<void()> newPage)
    : m_device(device)
    , m_width(width)
    , m_height(height)
    , m_newPage(std::move(newPage))
{
}

PainterGraphics::~PainterGraphics()
{
    suspend();
}

void PainterGraphics::suspend()
{
    if (m_painter.isActive())
        m_painter.end();
}

QFont PainterGraphics::font() const
{
    QFont f = namedFont(TextFont(), TextSize() > 0 ? TextSize() : defaultTextSizePixels);
    f.setBold(Bold());
    f.setItalic(Italic());
    return f;
}

QPen PainterGraphics::outlinePen() const
{
    QPen pen(ForeColor());
    pen.setWidth(std::max(PenWidth(), PenHeight()));
    return pen;
}

QPainter &PainterGraphics::painter()
{
    if (!m_painter.isActive() && m_device && m_width > 0 && m_height > 0)
        m_painter.begin(m_device);
    return m_painter;
}

int PainterGraphics::TextAscent() const
{
    return int(QFontMetricsF(font(), m_device).ascent() + 0.5);
}

int PainterGraphics::TextHeight() const
{
    return int(QFontMetricsF(font(), m_device).height() + 0.5);
}

double PainterGraphics::StringWidth(const QString &text) const
{
    return QFontMetricsF(font(), m_device).horizontalAdvance(text);
}

QStringList PainterGraphics::wrappedLines(const QString &text, double wrapWidth) const
{
    const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .replace(u'\r', u'\n')
                                       .split(u'\n');
    if (wrapWidth <= 0)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        // The layout makes one empty line of an empty paragraph itself.
        QTextLayout layout(paragraph, font(), m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

double PainterGraphics::StringHeight(const QString &text, double wrapWidth) const
{
    return wrappedLines(text, wrapWidth).size() * QFontMetricsF(font(), m_device).height();
}

void PainterGraphics::DrawString(const QString &text, double x, double y, double wrapWidth)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.setFont(font());
    p.setPen(ForeColor());
    const double lineHeight = QFontMetricsF(font(), m_device).height();
    double baseline = y;
    for (const QString &line : wrappedLines(text, wrapWidth)) {
        p.drawText(QPointF(x, baseline), line);
        baseline += lineHeight;
    }
}

void PainterGraphics::DrawLine(double x1, double y1, double x2, double y2)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen = outlinePen();
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PainterGraphics::DrawRect(double x, double y, double width, double height)
{
    // Four bands of the pen's thickness, so the outline covers exactly the rectangle's edge.
    const double w = std::min<double>(PenWidth(), width);
    const double h = std::min<double>(PenHeight(), height);
    FillRect(x, y, width, h);
    FillRect(x, y + height - h, width, h);
    FillRect(x, y, w, height);
    FillRect(x + width - w, y, w, height);
}

void PainterGraphics::FillRect(double x, double y, double width, double height)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.fillRect(QRectF(x, y, width, height).normalized(), ForeColor());
}

void PainterGraphics::DrawOval(double x, double y, double width, double height)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPen pen = outlinePen();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double inset = pen.widthF() / 2;
    p.drawEllipse(QRectF(x + inset, y + inset, width - 2 * inset, height - 2 * inset));
}

void PainterGraphics::FillOval(double x, double y, double width, double height)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor());
    p.drawEllipse(QRectF(x, y, width, height));
}

void PainterGraphics::ClearRect(double x, double y, double width, double height)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    const QRectF area = QRectF(x, y, width, height).normalized();
    if (m_device->devType() == QInternal::Image) {
        const QPainter::CompositionMode mode = p.compositionMode();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(area, Qt::transparent);
        p.setCompositionMode(mode);
    } else {
        p.fillRect(area, Qt::white);
    }
}

void PainterGraphics::DrawPicture(const Picture &picture, double x, double y)
{
    QPainter &p = painter();
    if (p.isActive())
        p.drawImage(QPointF(x, y), picture.image());
}

void PainterGraphics::DrawPicture(const Picture &picture, double x, double y, double width,
                                  double height, double sourceX, double sourceY,
                                  double sourceWidth, double sourceHeight)
{
    QPainter &p = painter();
    if (p.isActive())
        p.drawImage(QRectF(x, y, width, height), picture.image(),
                    QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
}

void PainterGraphics::DrawObject(const Object2D &shape, double x, double y)
{
    QPainter &p = painter();
    if (!p.isActive())
        return;
    p.save();
    p.translate(x, y);
    shape.paint(p);
    p.restore();
}

void PainterGraphics::NextPage()
{
    if (m_newPage)
        m_newPage();
}
