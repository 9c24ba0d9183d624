#include "plotcanvas.h"

#include "plotutilities.h"
#include "tickunit.h"

#include "dragitem.h"
#include "drawing.h"
#include "graphics.h"
#include "picture.h"
#include "stringshape.h"
#include "system.h"
#include "utilities.h"

#include "engine/formattedstring.h"
#include "framework/text/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

// The widest tick label that the layout makes room for.
const QString kWidestTickLabel = QStringLiteral("10000");
// Reads from bottom to top.
constexpr double kVerticalTitleRotation = 4.712388981;
// A press followed by a drag of more than this (x and y distances summed) drags the plot out.
constexpr int32_t kDragOutThresholdPixels = 3;
// The vertical title is this many points left of the widest vertical label.
constexpr double kTitleGapPoints = 3;

void clearToWhite(Graphics &g)
{
    g.setForeColor(Qt::white);
    g.FillRect(0, 0, g.Width(), g.Height());
}

// A new picture, white all over as the platform's fresh pictures are; none when it cannot be
// made (no size, or no memory for its pixels).
std::unique_ptr<Picture> makePicture(int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto picture = std::make_unique<Picture>(width, height);
    if (picture->Width() != width || picture->Height() != height)
        return nullptr;
    clearToWhite(picture->graphics());
    return picture;
}

// A text shape in the graphics' current font and size, drawn anchored at (x, y).
void drawLabel(Graphics &g, const QString &text, int32_t x, int32_t y, double rotation = 0)
{
    StringShape label;
    label.Text = text;
    label.TextFont = g.TextFont();
    label.TextSize = g.TextSize();
    label.Rotation = rotation;
    g.DrawObject(label, x, y);
}

// The default number text of a decade's value.
QString decadeLabel(double value)
{
    return QString::fromStdString(Str(value));
}

// The significant-digit text of the value at an axis end (given in decades).
QString endLabel(double decades, int32_t digits)
{
    return QString::fromStdString(engine::formattedString(std::pow(10.0, decades), digits));
}

// The room left of the plot box for a five-digit tick label (whole pixels) and one line of text
// (its fraction kept for the edge's truncation), in the tick labels' font at r times the
// screen's size; the graphics keep that font.
double tickLabelRoom(Graphics &g, double r, double wrapWidth)
{
    g.setTextFont(Utilities::fontmono);
    g.setTextSize(9 * r);
    return toInt32(g.StringWidth(kWidestTickLabel)) + g.StringHeight(kWidestTickLabel, wrapWidth);
}

} // namespace

// Lengths of the drawing at the current resolution.
struct PlotCanvas::Lengths {
    double r;         // pixels per point
    int32_t t;        // tick length
    int32_t pen;      // pen width and height
    double labelSize; // tick labels and axis titles
    double keySize;   // the key; left in the graphics at the end
};

PlotCanvas::PlotCanvas(Window *owner, const QString &name) : ScrollableCanvas(owner, name) {}

PlotCanvas::~PlotCanvas() = default;

double PlotCanvas::Log10(double x)
{
    return std::log(x) / std::log(10.0);
}

int32_t PlotCanvas::XS(double x) const
{
    return toInt32(std::round(scale_x * (x - x_Min) + x_bottom));
}

int32_t PlotCanvas::YS(double y) const
{
    return toInt32(std::round(y_bottom - scale_y * (y - y_Min)));
}

bool PlotCanvas::plot_bounds()
{
    if (!fixXlimits) {
        visibleExtent(xd_Data, x_Min, x_Max);
        if (x_Min > x_Max) {
            x_Min = 0.1;
            x_Max = 1.0;
        } else if (x_Min == x_Max) {
            const double v = x_Min;
            x_Min = v == 0 ? -0.1 : v - 0.05 * std::abs(v);
            x_Max = v == 0 ? 0.1 : v + 0.05 * std::abs(v);
        }
    }

    visibleExtent(yd_Data, y_Min, y_Max);
    if (y_Min > y_Max) {
        y_Min = 0.1;
        y_Max = 1.0;
    } else if (y_Min == y_Max) {
        const double v = y_Min;
        y_Min = v - 0.1 * std::abs(v);
        y_Max = v + 0.1 * std::abs(v);
    }
    if (y_Min == y_Max) {
        y_Min = y_Min - 1;
        y_Max = y_Max + 1;
    } else {
        // The upper margin first; the lower one is taken of the raised range.
        y_Max = y_Max + 0.05 * (y_Max - y_Min);
        y_Min = y_Min - 0.05 * (y_Max - y_Min);
    }
    boundsSet = true;
    invalidate();
    return true;
}

void PlotCanvas::Resize_Canvas()
{
    scWidth = std::max(Width(), scWidth);
    scHeight = std::max(Height(), scHeight);
    // Every margin grows with the zoom of its direction, so that the plot box is the unzoomed
    // one stretched with the virtual area: a zoom then shows just what its rectangle framed.
    const double widthZoom = Width() > 0 ? double(scWidth) / Width() : 1;
    const double heightZoom = Height() > 0 ? double(scHeight) / Height() : 1;
    const double r = dpi / 72.0;
    Graphics &g = graphics();
    const double leftMargin = ShowAxisLabels ? 6 * r + tickLabelRoom(g, r, scHeight) : 0;
    x_bottom = toInt32(scLeft + leftMargin * widthZoom);
    y_bottom = toInt32(scTop + double(scHeight) - 35 * r * heightZoom);
    x_top = toInt32(scLeft + double(scWidth) - 10 * r * widthZoom);
    y_top = toInt32(scTop + (g.TextAscent() + 5) * heightZoom);
    set_Scales();
    Q_EMIT resize(this);
}

bool PlotCanvas::set_Scales()
{
    if (!boundsSet)
        boundsSet = plot_bounds();
    invalidate();
    scale_x = (x_top - x_bottom) / (x_Max - x_Min);
    if (!(y_Max > y_Min)) {
        scale_y = 1;
        sk = 1;
        Power = 0;
        return true;
    }
    scale_y = (y_bottom - y_top) / (y_Max - y_Min);
    // An empty plot box or a range that is not finite has no tick unit; the old one stays.
    if (const auto unit = findTickUnit(scale_y, dpi)) {
        sk = unit->pixels;
        Power = unit->power;
    }
    if (const auto unit = findTickUnit(scale_x, dpi)) {
        sk_x = unit->pixels;
        PowerX = unit->power;
    }
    for (const std::shared_ptr<LineThing> &line : mLines)
        if (line)
            SetLinesLimits(*line);
    if (LineEditing) {
        EditHandles(1) = LineEditing->rightHandle();
        EditHandles(2) = LineEditing->leftHandle();
    }
    return false;
}

void PlotCanvas::Plot_Data(Graphics &g)
{
    if (xd_Data.upperBound() < 1)
        return;
    int first = 1;
    while (first <= pt_vis.upperBound() && pt_vis(first) == 0)
        ++first;
    if (first > pt_vis.upperBound())
        return;

    // The curve runs across hidden points; a segment with an end outside the box is left out.
    g.setForeColor(ColorLine);
    int32_t prevX = XS(xd_Data(first));
    int32_t prevY = YS(yd_Data(first));
    for (int j = first + 1; j <= xd_Data.upperBound(); ++j) {
        if (pt_vis(j) == 0)
            continue;
        const int32_t px = XS(xd_Data(j));
        const int32_t py = YS(yd_Data(j));
        if ((Lines || shape(j) < 0) && isInBox(px, py) && isInBox(prevX, prevY))
            g.DrawLine(px, py, prevX, prevY);
        prevX = px;
        prevY = py;
    }

    g.setForeColor(Qt::black);
    if (!(Point && Fill))
        return;
    for (int i = 1; i <= xd_Data.upperBound(); ++i) {
        const int32_t px = XS(xd_Data(i));
        const int32_t py = YS(yd_Data(i));
        if (!isInBox(px, py) || pt_vis(i) == 0)
            continue;
        if (pt_vis(i) == 1)
            g.setForeColor(ColorVis);
        else if (pt_vis(i) == 2)
            g.setForeColor(ColorSel);
        if (yd_err(i) > 0)
            Utilities::drawErrorBar(g, px, py, toInt32(yd_err(i) * scale_y));
        Utilities::drawSymbol(g, std::abs(shape(i)), symbolSize, true, px, py, ColorLine);
    }
}

void PlotCanvas::DrawPlot(Graphics &g)
{
    if (!layoutIsDrawable())
        return;
    const double r = dpi / 72.0;
    const Lengths len{r, toInt32(6 * r), int32_t(std::ceil(dpi / 100.0)), 9 * r, 12 * r};
    symbolSize = toInt32(3 * r);
    g.setPenWidth(len.pen);
    g.setPenHeight(len.pen);
    g.setTextFont(Utilities::fontmono);
    g.setTextSize(len.labelSize);

    g.setForeColor(ColorFill);
    g.FillRect(x_bottom, y_top, x_top - x_bottom, y_bottom - y_top);
    g.setForeColor(ColorTicks);
    // The line of 1 m (or 1 km), on the left edge when that lies left of the plot.
    const int32_t zeroColumn = std::max(x_bottom, XS(0));
    if (Axis_Visible && zeroColumn <= x_top)
        g.DrawLine(zeroColumn, y_top, zeroColumn, y_bottom);
    if (Box)
        g.DrawRect(x_bottom, y_top, x_top - x_bottom, y_bottom - y_top);
    Plot_Data(g);

    const int32_t A = Center_Scale
        ? toInt32(std::max(XS(0) + len.t / 2.0, double(x_bottom)))
        : x_bottom;
    drawVerticalAxis(g, len, A);

    // The line of 1 ohm-m, only strictly inside the plot.
    const int32_t zeroRow = YS(0);
    if (Axis_Visible && y_top < zeroRow && zeroRow < y_bottom) {
        g.setForeColor(ColorTicks);
        g.DrawLine(x_bottom, zeroRow, x_top, zeroRow);
    }
    // The horizontal axis's ticks are one pixel wide at every resolution.
    g.setForeColor(ColorTicks);
    g.setPenWidth(1);
    drawHorizontalAxis(g, len, y_bottom);
    drawKey(g, len);
}

std::unique_ptr<Picture> PlotCanvas::MakePicture()
{
    return pictureDrawing().picture();
}

Drawing PlotCanvas::pictureDrawing()
{
    const int32_t A = graphics().TextAscent();
    return Drawing(Width(), Height() + 3 * A, [this, A](Graphics &g) { drawPicture(g, A); });
}

void PlotCanvas::DataChanged()
{
    plot_bounds();
    Resize_Canvas();
    Refresh(true);
}

bool PlotCanvas::PrintPicture(Graphics &g, int32_t left, int32_t right, int32_t resolution)
{
    printingNow = true;
    const int32_t screenDpi = dpi;
    const int32_t screenLeft = x_bottom;
    const int32_t screenRight = x_top;
    const int32_t screenTop = y_top;
    const int32_t screenBottom = y_bottom;

    dpi = resolution;
    const double r = dpi / 72.0;
    g.setTextSize(12 * r);
    const double a = g.TextAscent();
    // Left of the box: the tick labels, the ticks, the gap and the vertical title, so that the
    // title is printed whole.
    const double leftRoom = ShowAxisLabels
        ? toInt32(6 * r) + kTitleGapPoints * r + tickLabelRoom(g, r, 0)
        : 15;
    const double heightRoom = g.Height() - 3 * a - 24 * r;
    const double widthRoom =
        ShowAxisLabels ? (right - 15) - leftRoom - left : double(right - 30) - left;
    const double h0 = screenBottom - screenTop;
    const double w0 = screenRight - screenLeft;

    if (heightRoom > 0 && widthRoom > 0 && h0 > 0 && w0 > 0) {
        const double s = std::min(heightRoom / h0, widthRoom / w0);
        y_top = toInt32(a + 5 * r);
        y_bottom = toInt32(s * h0);
        const int32_t o = std::max(0, toInt32((widthRoom - w0 * s) / 2));
        x_top = toInt32(w0 * s + o);
        x_bottom = toInt32(leftRoom + left + o);
        set_Scales();
        if (layoutIsDrawable())
            drawPrintedPlot(g, r);
    }

    x_top = screenRight;
    x_bottom = screenLeft;
    y_top = screenTop;
    y_bottom = screenBottom;
    dpi = screenDpi;
    set_Scales();
    printingNow = false;
    return true;
}

QString PlotCanvas::MakeDataText() const
{
    QString text = Graph_Title + EndOfLine + QStringLiteral("Level\t") + ViewLine + EndOfLine;
    for (int i = 1; i <= xd_Data.upperBound(); ++i) {
        if (pt_vis(i) == 0)
            continue;
        text += u'\t' + QString::fromStdString(Str(xd_Data(i))) + u'\t'
            + QString::fromStdString(Str(yd_Data(i))) + EndOfLine;
    }
    return text;
}

void PlotCanvas::Redraw(Graphics &g, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (offscreenPicture)
        g.DrawPicture(*offscreenPicture, x, y, w, h, x, y, w, h);
    else
        g.ClearRect(x, y, w, h);
    drawOverlay(g);
}

bool PlotCanvas::PrepareBuffer()
{
    if (!mBuffer || mBuffer->Width() != Width() || mBuffer->Height() != Height())
        mBuffer = makePicture(Width(), Height());
    return mBuffer != nullptr;
}

void PlotCanvas::invalidate()
{
    m_pictureIsCurrent = false;
}

void PlotCanvas::setSignificantDigitsSource(std::function<int32_t()> source)
{
    m_significantDigits = std::move(source);
    invalidate();
}

int32_t PlotCanvas::significantDigits() const
{
    return m_significantDigits ? m_significantDigits()
                               : engine::SoundingState::defaultSignificantDigits;
}

void PlotCanvas::RefreshLine(LineThing &line)
{
    if (!mBuffer || !line.image)
        return;
    const int32_t hs = EditHandles(1) ? EditHandles(1)->width : 5;
    const int32_t w = line.image->Width() + hs;
    const int32_t h = line.image->Height() + hs;
    const int32_t left = line.x - w / 2;
    const int32_t top = line.y - h / 2;
    Redraw(mBuffer->graphics(), left, top, w, h);
    graphics().DrawPicture(*mBuffer, left, top, w, h, left, top, w, h);
}

double PlotCanvas::XData(int32_t x) const
{
    return (x - x_bottom) / scale_x + x_Min;
}

double PlotCanvas::YData(int32_t y) const
{
    return (y_bottom - y) / scale_y + y_Min;
}

void PlotCanvas::setLinesRawData(LineThing &line) const
{
    const double w = line.image ? line.image->Width() : 0;
    const double h = line.image ? line.image->Height() : 0;
    line.x_raw_left = XData(toInt32(line.x - w / 2));
    line.x_raw_right = XData(toInt32(line.x + w / 2));
    const double upper = YData(toInt32(line.y - h / 2));
    const double lower = YData(toInt32(line.y + h / 2));
    // A descending line runs from the box's top-left corner, an ascending one from bottom-left.
    line.y_raw_left = line.ascending ? lower : upper;
    line.y_raw_right = line.ascending ? upper : lower;
}

void PlotCanvas::SetLinesLimits(LineThing &line) const
{
    const int32_t xl = XS(line.x_raw_left);
    const int32_t xr = XS(line.x_raw_right);
    const int32_t yl = YS(line.y_raw_left);
    const int32_t yr = YS(line.y_raw_right);
    // Pixel rows grow downwards; a horizontal or vertical line counts as ascending.
    line.ascending = (double(yr) - yl) * (double(xr) - xl) < 1;
    line.x = toInt32((double(xl) + xr) / 2);
    line.y = toInt32((double(yr) + yl) / 2);
    line.x_left = xl;
    line.x_right = xr;
    line.y_left = yl;
    line.y_right = yr;
    line.resize(std::abs(xr - xl), std::abs(yl - yr));
}

void PlotCanvas::Open()
{
    Box = true;
    Lines = true;
    Point = true;
    Fill = true;
    Center_Scale = false;
    Axis_Visible = true;
    Graph_Title = QStringLiteral("Apparent Resistivity Sounding");
    X_Label.clear();
    Y_Label.clear();
    boundsSet = false;
    ColorSel = QColor(0x00, 0x00, 0xFF);
    ColorVis = QColor(0x7F, 0x7F, 0xFF);
    ColorLine = QColor(0x00, 0x00, 0x00);
    ColorFill = QColor(0xFF, 0xFF, 0xFF);
    ColorTicks = QColor(0xBB, 0xBB, 0xBB);
    dpi = 72;
    ShowAxisLabels = false;
    isChanged = false;
    x_log = true;
    y_log = true;
    graphics().setTextFont(Utilities::fontmono);
    graphics().setTextSize(9);
    invalidate();
    Q_EMIT open(this);
}

void PlotCanvas::Paint(Graphics &g)
{
    if (!rangesAreValid() || !updatePlotPicture(g.Width(), g.Height()))
        return;
    if (!PrepareBuffer())
        return;
    // The lines are composed over the plot in the buffer; without lines the plot is shown as
    // it is.
    if (hasOverlay()) {
        Redraw(mBuffer->graphics(), 0, 0, Width(), Height());
        g.DrawPicture(*mBuffer, 0, 0);
    } else {
        g.DrawPicture(*offscreenPicture, 0, 0);
    }
}

void PlotCanvas::Resized()
{
    if (rangesAreValid())
        Resize_Canvas();
}

void PlotCanvas::Scrolled(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    invalidate();
    x_bottom += dx;
    x_top += dx;
    y_bottom += dy;
    y_top += dy;
}

bool PlotCanvas::MouseDown(int32_t, int32_t)
{
    return true;
}

void PlotCanvas::MouseDrag(int32_t x, int32_t y)
{
    if (std::abs(dragStartX - x) + std::abs(dragStartY - y) <= kDragOutThresholdPixels)
        return;
    DragItem item = DragItem::NewDragItem(*this);
    if (const std::unique_ptr<Picture> picture = MakePicture())
        item.Picture = picture->image();
    item.Text = MakeDataText();
    item.Drag();
}

bool PlotCanvas::rangesAreValid() const
{
    return x_Min < x_Max && y_Min < y_Max;
}

bool PlotCanvas::layoutIsDrawable() const
{
    return rangesAreValid() && std::isfinite(x_Min) && std::isfinite(x_Max)
        && std::isfinite(y_Min) && std::isfinite(y_Max) && x_bottom < x_top && y_top < y_bottom
        && std::isfinite(scale_x) && scale_x > 0 && std::isfinite(scale_y) && scale_y > 0;
}

void PlotCanvas::visibleExtent(const engine::OneBasedList<double> &values, double &lowest,
                               double &highest) const
{
    lowest = 9.9e99;
    highest = -9.9e99;
    for (int i = 1; i <= pt_vis.upperBound(); ++i) {
        if (pt_vis(i) != 0) {
            lowest = std::min(lowest, values(i));
            highest = std::max(highest, values(i));
        }
    }
}

bool PlotCanvas::isInBox(int32_t px, int32_t py) const
{
    return x_bottom <= px && px <= x_top && y_top <= py && py <= y_bottom;
}

void PlotCanvas::drawVerticalAxis(Graphics &g, const Lengths &len, int32_t A)
{
    g.setForeColor(ColorTicks);
    int32_t widest = 0;
    if (y_log) {
        const int32_t decades = drawVerticalDecadeTicks(g, len, A);
        if (ShowAxisLabels)
            widest = drawVerticalLabels(g, len, A, decades);
    } else {
        widest = drawLinearVerticalAxis(g, len, A);
    }
    if (!ShowAxisLabels)
        return;
    QString title = Y_Label;
    if (!y_log && Power != 0)
        title += QStringLiteral("\u2022 10^") + QString::number(Power);
    drawLabel(g, title, toInt32((x_bottom - widest - len.t) - kTitleGapPoints * len.r),
              toInt32((y_bottom + y_top) / 2.0), kVerticalTitleRotation);
}

void PlotCanvas::drawHorizontalAxis(Graphics &g, const Lengths &len, int32_t B)
{
    if (x_log) {
        const int32_t decades = drawHorizontalDecadeTicks(g, len, B);
        if (ShowAxisLabels)
            drawHorizontalLabels(g, len, B, decades);
    } else {
        drawLinearHorizontalAxis(g, len, B);
    }
    if (!ShowAxisLabels)
        return;
    QString title = X_Label;
    if (!x_log && PowerX != 0)
        title += QStringLiteral("\u2022 10^") + QString::number(PowerX);
    drawLabel(g, title, toInt32((x_top + x_bottom) / 2.0), y_bottom + 2 * g.TextHeight() + len.t);
}

int32_t PlotCanvas::drawVerticalDecadeTicks(Graphics &g, const Lengths &len, int32_t A)
{
    int32_t decades = 0;
    const int32_t minorStart = toInt32(A - len.t / 2.0);
    const double last = std::floor(y_Max);
    for (double i = std::floor(y_Min); i <= last; ++i) {
        const int32_t p = YS(i);
        if (y_top <= p && p <= y_bottom) {
            g.DrawLine(A - len.t, p, A, p);
            ++decades;
        }
        for (int j = 2; j <= 9; ++j) {
            const int32_t minor = YS(i + Log10(j));
            if (y_top < minor && minor < y_bottom)
                g.DrawLine(minorStart, minor, A, minor);
        }
    }
    // The decade above a fractional top end, when rounding puts it on the top edge.
    if (y_Max != last) {
        const int32_t p = YS(std::ceil(y_Max));
        if (p >= y_top) {
            g.DrawLine(A - len.t, p, A, p);
            ++decades;
        }
    }
    return decades;
}

int32_t PlotCanvas::drawHorizontalDecadeTicks(Graphics &g, const Lengths &len, int32_t B)
{
    int32_t decades = 0;
    const int32_t minorEnd = toInt32(B + len.t / 2.0);
    const double last = std::floor(x_Max);
    for (double i = std::floor(x_Min); i <= last; ++i) {
        const int32_t p = XS(i);
        if (x_bottom <= p && p <= x_top) {
            g.DrawLine(p, B + len.t, p, B);
            ++decades;
        }
        for (int j = 2; j <= 9; ++j) {
            const int32_t minor = XS(i + Log10(j));
            if (x_bottom < minor && minor < x_top)
                g.DrawLine(minor, minorEnd, minor, B);
        }
    }
    if (x_Max != last) {
        const int32_t p = XS(std::ceil(x_Max));
        if (p <= x_top) {
            g.DrawLine(p, B + len.t, p, B);
            ++decades;
        }
    }
    return decades;
}

int32_t PlotCanvas::drawVerticalLabels(Graphics &g, const Lengths &len, int32_t A,
                                       int32_t decades)
{
    // Each label ends at the outer end of the major ticks.
    int32_t widest = 0;
    const auto label = [&](const QString &text, int32_t baseline) {
        const int32_t w = toInt32(g.StringWidth(text));
        drawLabel(g, text, toInt32((A - len.t) - w / 2.0), baseline);
        widest = std::max(widest, w);
    };
    if (decades < 2) {
        label(endLabel(y_Min, significantDigits()), y_bottom);
        label(endLabel(y_Max, significantDigits()), y_top);
        return widest;
    }
    // Half an ascent below the tick centres the digits on it.
    const double halfAscent = g.TextAscent() / 2.0;
    const double d = std::ceil(y_Min);
    double v = std::pow(10.0, d);
    int32_t y = toInt32(YS(d) + halfAscent);
    while (y >= y_top) {
        label(decadeLabel(v), y);
        v = v * 10;
        y = toInt32(YS(Log10(v)) + halfAscent);
    }
    return widest;
}

void PlotCanvas::drawHorizontalLabels(Graphics &g, const Lengths &len, int32_t B,
                                      int32_t decades)
{
    const int32_t baseline = B + len.t + g.TextAscent();
    if (decades < 2) {
        drawLabel(g, endLabel(x_Min, significantDigits()), x_bottom, baseline);
        drawLabel(g, endLabel(x_Max, significantDigits()), x_top, baseline);
        return;
    }
    const double d = std::ceil(x_Min);
    double v = std::pow(10.0, d);
    int32_t p = XS(d);
    while (p <= x_top) {
        drawLabel(g, decadeLabel(v), p, baseline);
        v = v * 10;
        p = XS(Log10(v));
    }
}

int32_t PlotCanvas::drawLinearVerticalAxis(Graphics &g, const Lengths &len, int32_t A)
{
    const double step = std::pow(10.0, Power);
    const double first = std::ceil(y_Min / step);
    for (double k = first; YS(k * step) > y_top; ++k)
        g.DrawLine(A - len.t, YS(k * step), A, YS(k * step));
    int32_t widest = 0;
    if (!ShowAxisLabels)
        return widest;
    const double halfAscent = g.TextAscent() / 2.0;
    for (double k = first; toInt32(YS(k * step) + halfAscent) > y_top; ++k) {
        const QString text = decadeLabel(k);
        const int32_t w = toInt32(g.StringWidth(text));
        drawLabel(g, text, toInt32((A - len.t) - w / 2.0), toInt32(YS(k * step) + halfAscent));
        widest = std::max(widest, w);
    }
    return widest;
}

void PlotCanvas::drawLinearHorizontalAxis(Graphics &g, const Lengths &len, int32_t B)
{
    const double step = std::pow(10.0, PowerX);
    const double first = std::ceil(x_Min / step);
    for (double k = first; XS(k * step) < x_top; ++k)
        g.DrawLine(XS(k * step), B + len.t, XS(k * step), B);
    if (!ShowAxisLabels)
        return;
    const int32_t baseline = B + len.t + g.TextAscent();
    for (double k = first; XS(k * step) < x_top; ++k)
        drawLabel(g, decadeLabel(k), XS(k * step), baseline);
}

void PlotCanvas::drawKey(Graphics &g, const Lengths &len)
{
    g.setForeColor(ColorTicks);
    g.setTextSize(len.keySize);
    const int32_t baseline = y_top - 5;
    int32_t x = x_bottom;
    for (int i = 1; i <= KeyLabel.upperBound(); ++i) {
        g.setForeColor(KeyColor(i));
        Utilities::drawSymbol(g, KeySymbol(i), symbolSize, true, x, baseline - symbolSize,
                              KeyColor(i));
        g.setForeColor(ColorTicks);
        const double w = g.StringWidth(KeyLabel(i));
        const int32_t labelX = toInt32(x + symbolSize + w / 2);
        drawLabel(g, KeyLabel(i), labelX, baseline);
        x = toInt32(labelX + w / 2 + 10);
    }
}

// White where the last plot was drawn, as a new picture is; the plot box, which the drawing
// fills with its own opaque colour, is left as it is.
void PlotCanvas::clearAroundPlotBox(Graphics &g) const
{
    if (!layoutIsDrawable() || ColorFill.alpha() != 255) {
        clearToWhite(g);
        return;
    }
    const int32_t w = g.Width();
    const int32_t h = g.Height();
    const int32_t left = std::clamp(x_bottom, 0, w);
    const int32_t right = std::clamp(x_top, 0, w);
    const int32_t top = std::clamp(y_top, 0, h);
    const int32_t bottom = std::clamp(y_bottom, 0, h);
    g.setForeColor(Qt::white);
    g.FillRect(0, 0, w, top);
    g.FillRect(0, bottom, w, h - bottom);
    g.FillRect(0, top, left, bottom - top);
    g.FillRect(right, top, w - right, bottom - top);
}

bool PlotCanvas::hasOverlay() const
{
    for (const std::shared_ptr<LineThing> &line : mLines)
        if (line)
            return true;
    for (int i = 1; i <= EditHandles.upperBound(); ++i)
        if (EditHandles(i))
            return true;
    return false;
}

void PlotCanvas::drawOverlay(Graphics &g)
{
    g.setPenWidth(3);
    g.setPenHeight(3);
    for (const std::shared_ptr<LineThing> &line : mLines) {
        if (!line)
            continue;
        g.setForeColor(line->myColor);
        g.DrawLine(line->x_left - 1, line->y_left - 1, line->x_right - 1, line->y_right - 1);
        drawLineLabel(g, line->label, line->x, line->y);
    }
    g.setForeColor(Qt::black);
    for (int i = 1; i <= EditHandles.upperBound(); ++i) {
        if (const EditHandle *handle = EditHandles(i).get())
            g.FillRect(handle->x - (handle->width - 1) / 2, handle->y - (handle->height - 1) / 2,
                       handle->width, handle->height);
    }
}

// The plot as the control shows it, with the title and the array line under it, on a white
// ground; the text ascent A of the control's font spaces the two lines.
void PlotCanvas::drawPicture(Graphics &g, int32_t A)
{
    clearToWhite(g);
    DrawPlot(g);

    const int32_t pen = toInt32(2 * dpi / 72.0);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    for (const std::shared_ptr<LineThing> &line : mLines) {
        if (!line)
            continue;
        g.setForeColor(line->myColor);
        g.DrawLine(XS(line->x_raw_left), YS(line->y_raw_left), XS(line->x_raw_right),
                   YS(line->y_raw_right));
    }

    const int32_t x = toInt32((x_bottom + x_top) / 2.0);
    drawLabel(g, Graph_Title, x, y_bottom + A + 35);
    drawLabel(g, ViewLine, x, y_bottom + 2 * A + 38);
}

void PlotCanvas::drawPrintedPlot(Graphics &g, double r)
{
    DrawPlot(g);
    g.setForeColor(ColorTicks);
    const double a2 = g.TextAscent();
    const auto printLine = [&](const QString &text, double baseline) {
        const int32_t tw = toInt32(g.StringWidth(text));
        g.DrawString(text, toInt32((x_bottom + x_top - tw) / 2.0), toInt32(baseline), tw + 5);
    };
    printLine(Graph_Title, y_bottom + a2 + 35 * r);
    printLine(ViewLine, y_bottom + 2 * a2 + 35 * r);
    g.setForeColor(ColorFill);
}

// The plot in offscreenPicture at the given size, drawn anew when what it shows or the size has
// changed. The picture lasts from paint to paint while its size stays; without memory for a
// picture of a new size this paint is skipped (false), and the next one tries again.
bool PlotCanvas::updatePlotPicture(int32_t width, int32_t height)
{
    const bool sized = offscreenPicture && offscreenPicture->Width() == width
        && offscreenPicture->Height() == height;
    const int32_t digits = significantDigits();
    if (sized && m_pictureIsCurrent && digits == m_pictureDigits)
        return true;
    if (sized) {
        clearAroundPlotBox(offscreenPicture->graphics());
    } else {
        std::unique_ptr<Picture> resized = makePicture(width, height);
        if (!resized)
            return false;
        offscreenPicture = std::move(resized);
    }
    Graphics &plot = offscreenPicture->graphics();
    DrawPlot(plot);
    Q_EMIT paint(this, plot);
    m_pictureIsCurrent = true;
    m_pictureDigits = digits;
    return true;
}
