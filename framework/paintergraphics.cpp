/*
 * Draws and measures on one paint device through a QPainter that is begun only when something is
 * drawn. Each drawing method gets it from painter(), does nothing if it is not active, and then
 * sets the pen, brush or font it needs from the Graphics state. suspend() can therefore end the
 * painter between two calls, and no drawing state is lost. Measuring needs no painter: it uses the
 * same font() and wrappedLines() as DrawString, so measured and drawn text agree.
 */
#include "paintergraphics.h"

#include "namedfont.h"
#include "object2d.h"
#include "picture.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>

namespace {

// The convex hull of the points, counter-clockwise (Andrew's monotone chain).
QPolygonF convexHull(QList<QPointF> points)
{
    // Sorting by x, then by y, puts the two ends of both chains first and last. The list must not
    // be empty, since each pass removes a point at its end.
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    const auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QList<QPointF> hull;
    // The first pass builds one chain from left to right; the reversed points then give the other
    // chain back from right to left.
    for (int pass = 0; pass < 2; ++pass) {
        const qsizetype start = hull.size();
        for (const QPointF &point : points) {
            // A point stays only where the path turns strictly one way. For (0,0), (1,0), (2,0)
            // the cross product is 0, so (1,0) goes; duplicates go the same way. Counting from
            // start keeps the second pass from eating into the first chain.
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.last(), point) <= 0)
                hull.removeLast();
            hull.append(point);
        }
        hull.removeLast(); // the first point of the other chain
        std::reverse(points.begin(), points.end());
    }
    return QPolygonF(hull);
}

} // namespace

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
    // The painter has to end while its device still exists.
    suspend();
}

void PainterGraphics::suspend()
{
    // QPainter warns when an inactive painter is ended, and suspend() may be called before any
    // drawing or twice in a row.
    if (m_painter.isActive())
        m_painter.end();
}

QFont PainterGraphics::font() const
{
    // A text size of 0 or less stands for the default size.
    QFont f = namedFont(TextFont(), TextSize() > 0 ? TextSize() : defaultTextSizePixels);
    f.setBold(Bold());
    f.setItalic(Italic());
    return f;
}

QPen PainterGraphics::outlinePen() const
{
    QPen pen(ForeColor());
    // A QPen has a single width, so the larger side of the pen is taken; DrawLine handles unequal
    // sides separately.
    pen.setWidth(std::max(PenWidth(), PenHeight()));
    return pen;
}

QPainter &PainterGraphics::painter()
{
    // Without a device or with an empty size the painter is returned inactive, which is why
    // callers test isActive() before drawing.
    if (!m_painter.isActive() && m_device && m_width > 0 && m_height > 0)
        m_painter.begin(m_device);
    return m_painter;
}

int PainterGraphics::TextAscent() const
{
    // Adding 0.5 before the cut rounds to the nearest pixel: 11.6 gives 12, 11.4 gives 11.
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
    // The pair "\r\n" is replaced before the lone "\r", or it would count as two breaks.
    // "a\r\nb\rc" gives three paragraphs, and an empty text gives one empty line.
    const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                       .replace(u'\r', u'\n')
                                       .split(u'\n');
    // A width of 0 or less means no wrapping: only the text's own breaks count.
    if (wrapWidth <= 0)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        // The layout makes one empty line of an empty paragraph itself.
        QTextLayout layout(paragraph, font(), m_device);
        QTextOption option;
        // Lines break between words, but a word wider than the line is split inside rather than
        // left sticking out.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line's length is read, as it decides how much text
            // the line takes.
            line.setLineWidth(wrapWidth);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

double PainterGraphics::StringHeight(const QString &text, double wrapWidth) const
{
    // Uses the unrounded line height, the same step as DrawString: three lines of 14.4 make 43.2,
    // where the rounded TextHeight() would give 42.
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
    // y is the baseline of the first line, not its top; further lines follow below it.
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
    // The ovals switch antialiasing on and the painter keeps that setting, so lines must switch it
    // off again.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (PenWidth() != PenHeight()) {
        drawWithRectangularPen(p, QPointF(x1, y1), QPointF(x2, y2));
        return;
    }
    QPen pen = outlinePen();
    // Square caps carry the stroke half a pen beyond both ends, so the end points are covered too.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// A pen of PenWidth x PenHeight dragged from a to b covers the convex hull of the pen's
// rectangle at both ends: a vertical line is as thick as the pen is wide, a horizontal one as it
// is high. Around each point the rectangle covers what a square pen's stroke covers: the
// point's pixel, with half the pen's size in whole pixels before it (left, above) and the rest
// after it.
void PainterGraphics::drawWithRectangularPen(QPainter &p, QPointF a, QPointF b)
{
    // For a 3 x 1 pen from (10,5) to (10,9), before is (1,0). The corners then span x 9 to 12 and
    // y 5 to 10, a bar 3 wide and 5 high.
    const QPointF before(PenWidth() / 2, PenHeight() / 2); // whole pixels left of and above
    const QPointF size(PenWidth(), PenHeight());
    QList<QPointF> corners;
    for (const QPointF &end : {a, b}) {
        const QPointF topLeft = end - before;
        const QPointF bottomRight = topLeft + size;
        corners << topLeft << QPointF(bottomRight.x(), topLeft.y()) << bottomRight
                << QPointF(topLeft.x(), bottomRight.y());
    }
    // An outline would widen the polygon beyond the pen's area.
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor());
    p.drawPolygon(convexHull(corners));
}

void PainterGraphics::DrawRect(double x, double y, double width, double height)
{
    // Four bands of the pen's thickness, so the outline covers exactly the rectangle's edge.
    const double w = std::min<double>(PenWidth(), width);
    // A pen thicker than the rectangle is cut to its size, so the bands never reach outside it.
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
    // A negative size extends the other way: x 10 with width -5 fills from 5 to 10.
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
    // The stroke lies half on each side of the ellipse, so the ellipse shrinks by half a pen. With
    // width 10 and pen 2 it is 8 wide, and its stroke reaches exactly to the edges.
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
    // An image can become transparent again; on other devices white stands for empty.
    if (m_device->devType() == QInternal::Image) {
        // The painter stays active between calls, so without restoring the mode later drawing
        // would erase as well.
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
    // The shape draws around its own origin, which is moved to (x, y). Restoring keeps that shift,
    // and any pen or brush the shape sets, out of later drawing.
    p.save();
    p.translate(x, y);
    shape.paint(p);
    p.restore();
}

void PainterGraphics::NextPage()
{
    // Without a page function, as on an image, this does nothing.
    if (m_newPage)
        m_newPage();
}
