#include "plotdrawing.h"

#include "plotutilities.h"

#include "graphics.h"
#include "stringshape.h"
#include "utilities.h"

#include "formattedstring.h"
#include "numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

// The least room that the layout keeps for the tick labels: a five-digit one.
const QString kFiveDigitTickLabel = QStringLiteral("10000");
// The text size of the tick labels and axis titles on the screen, in points.
constexpr double kLabelPoints = 9;
// Reads from bottom to top.
constexpr double kVerticalTitleRotation = 4.712388981;

// The default number text of a decade's value.
QString decadeLabel(double value)
{
    return QString::fromStdString(Str(value));
}

// The title of an axis: its label, and on a linear axis whose ticks step by a power of ten
// other than 1 that power.
QString axisTitle(const QString &label, bool logarithmic, int32_t power)
{
    if (logarithmic || power == 0)
        return label;
    return label + QStringLiteral("\u2022 10^") + QString::number(power);
}

// The pixels of the decades of an axis from `min` to `max` (in decades) that lie between the
// pixels of its two ends, ends included: from floor(min) up to the decade above a fractional
// upper end, which rounding may put on that end.
template <typename ToPixel>
std::vector<int32_t> decadePixels(double min, double max, ToPixel toPixel, int32_t end1,
                                  int32_t end2)
{
    const int32_t low = std::min(end1, end2);
    const int32_t high = std::max(end1, end2);
    std::vector<int32_t> pixels;
    const double last = std::ceil(max);
    for (double i = std::floor(min); i <= last; ++i) {
        const int32_t p = toPixel(i);
        if (low <= p && p <= high)
            pixels.push_back(p);
    }
    return pixels;
}

// The pixels of the minor ticks of an axis from `min` to `max` (in decades), at 2 to 9 times
// each decade from floor(min) to floor(max), that lie strictly between the pixels of its ends.
template <typename ToPixel>
std::vector<int32_t> minorDecadePixels(double min, double max, ToPixel toPixel, int32_t end1,
                                       int32_t end2)
{
    const int32_t low = std::min(end1, end2);
    const int32_t high = std::max(end1, end2);
    std::vector<int32_t> pixels;
    const double last = std::floor(max);
    for (double i = std::floor(min); i <= last; ++i) {
        for (int j = 2; j <= 9; ++j) {
            const int32_t p = toPixel(i + PlotGeometry::Log10(j));
            if (low < p && p < high)
                pixels.push_back(p);
        }
    }
    return pixels;
}

} // namespace

// Lengths of the drawing at the geometry's resolution.
struct PlotDrawing::Lengths {
    double r;           // pixels per point
    int32_t t;          // tick length
    int32_t pen;        // pen width and height
    int32_t symbolSize; // half-size of a symbol
    double keySize;     // the key; left in the graphics at the end
};

PlotDrawing::PlotDrawing(const PlotGeometry &geometry,
                         const engine::OneBasedList<PlotPoint> &points, const PlotLook &look,
                         int32_t significantDigits)
    : m_geometry(geometry)
    , m_points(points)
    , m_look(look)
    , m_significantDigits(significantDigits)
{
}

void PlotDrawing::DrawPlot(Graphics &g) const
{
    if (!m_geometry.isDrawable())
        return;
    const Lengths len = lengths();
    g.setPenWidth(len.pen);
    g.setPenHeight(len.pen);
    setLabelFont(g, len.r);

    const PlotGeometry &box = m_geometry;
    g.setForeColor(m_look.ColorFill);
    g.FillRect(box.x_bottom, box.y_top, box.x_top - box.x_bottom, box.y_bottom - box.y_top);
    g.setForeColor(m_look.ColorTicks);
    // The line of 1 m (or 1 km), on the left edge when that lies left of the plot.
    const int32_t zeroColumn = std::max(box.x_bottom, box.XS(0));
    if (m_look.Axis_Visible && zeroColumn <= box.x_top)
        g.DrawLine(zeroColumn, box.y_top, zeroColumn, box.y_bottom);
    if (m_look.Box)
        g.DrawRect(box.x_bottom, box.y_top, box.x_top - box.x_bottom, box.y_bottom - box.y_top);
    Plot_Data(g);

    const int32_t A = m_look.Center_Scale
        ? toInt32(std::max(box.XS(0) + len.t / 2.0, double(box.x_bottom)))
        : box.x_bottom;
    drawVerticalAxis(g, len, A);

    // The line of 1 ohm-m, only strictly inside the plot.
    const int32_t zeroRow = box.YS(0);
    if (m_look.Axis_Visible && box.y_top < zeroRow && zeroRow < box.y_bottom) {
        g.setForeColor(m_look.ColorTicks);
        g.DrawLine(box.x_bottom, zeroRow, box.x_top, zeroRow);
    }
    // The horizontal axis's ticks are one pixel wide at every resolution.
    g.setForeColor(m_look.ColorTicks);
    g.setPenWidth(1);
    drawHorizontalAxis(g, len, box.y_bottom);
    drawKey(g, len);
}

void PlotDrawing::Plot_Data(Graphics &g) const
{
    const auto first = std::find_if(m_points.begin(), m_points.end(),
                                    [](const PlotPoint &p) { return p.pt_vis != 0; });
    if (first == m_points.end())
        return;

    // The curve runs across hidden points; a segment with an end outside the box is left out.
    const PlotGeometry &box = m_geometry;
    g.setForeColor(m_look.ColorLine);
    int32_t prevX = box.XS(first->xd_Data);
    int32_t prevY = box.YS(first->yd_Data);
    for (auto point = first + 1; point != m_points.end(); ++point) {
        if (point->pt_vis == 0)
            continue;
        const int32_t px = box.XS(point->xd_Data);
        const int32_t py = box.YS(point->yd_Data);
        if ((m_look.Lines || point->shape < 0) && box.isInBox(px, py) && box.isInBox(prevX, prevY))
            g.DrawLine(px, py, prevX, prevY);
        prevX = px;
        prevY = py;
    }

    g.setForeColor(Qt::black);
    if (!(m_look.Point && m_look.Fill))
        return;
    const int32_t symbolSize = lengths().symbolSize;
    for (const PlotPoint &point : m_points) {
        const int32_t px = box.XS(point.xd_Data);
        const int32_t py = box.YS(point.yd_Data);
        if (!box.isInBox(px, py) || point.pt_vis == 0)
            continue;
        if (point.pt_vis == 1)
            g.setForeColor(m_look.ColorVis);
        else if (point.pt_vis == 2)
            g.setForeColor(m_look.ColorSel);
        if (point.yd_err > 0)
            Utilities::drawErrorBar(g, px, py, toInt32(point.yd_err * box.scale_y));
        Utilities::drawSymbol(g, std::abs(point.shape), symbolSize, true, px, py,
                              m_look.ColorLine);
    }
}

void PlotDrawing::drawLabel(Graphics &g, const QString &text, int32_t x, int32_t y,
                            double rotation)
{
    StringShape label;
    label.Text = text;
    label.TextFont = g.TextFont();
    label.TextSize = g.TextSize();
    label.Rotation = rotation;
    g.DrawObject(label, x, y);
}

void PlotDrawing::setLabelFont(Graphics &g, double r)
{
    g.setTextFont(Utilities::fontmono);
    g.setTextSize(kLabelPoints * r);
}

double PlotDrawing::leastTickLabelRoom(Graphics &g, double r, double wrapWidth)
{
    setLabelFont(g, r);
    return toInt32(g.StringWidth(kFiveDigitTickLabel)) + g.StringHeight(kFiveDigitTickLabel, wrapWidth);
}

double PlotDrawing::tickLabelRoom(Graphics &g, double wrapWidth) const
{
    const double least = leastTickLabelRoom(g, lengths().r, wrapWidth);
    if (!m_geometry.isDrawable())
        return least;
    const int32_t fiveDigits = toInt32(g.StringWidth(kFiveDigitTickLabel));
    int32_t widest = fiveDigits;
    for (const AxisLabel &label : verticalLabels(g.TextAscent()))
        widest = std::max(widest, toInt32(g.StringWidth(label.text)));
    return least + (widest - fiveDigits);
}

double PlotDrawing::rightLabelRoom(Graphics &g, double least) const
{
    setLabelFont(g, lengths().r);
    double room = least;
    if (!m_geometry.isDrawable())
        return room;
    for (const AxisLabel &label : horizontalLabels())
        room = std::max(room, label.at + g.StringWidth(label.text) / 2 - m_geometry.x_top);
    return room;
}

PlotDrawing::Lengths PlotDrawing::lengths() const
{
    const double r = m_geometry.dpi / 72.0;
    return {r, toInt32(6 * r), int32_t(std::ceil(m_geometry.dpi / 100.0)), toInt32(3 * r),
            12 * r};
}

void PlotDrawing::drawVerticalAxis(Graphics &g, const Lengths &len, int32_t A) const
{
    g.setForeColor(m_look.ColorTicks);
    if (m_look.y_log)
        drawVerticalDecadeTicks(g, len, A);
    else
        drawLinearVerticalTicks(g, len, A);
    if (!m_look.ShowAxisLabels)
        return;
    // Each label ends at the outer end of the major ticks.
    int32_t widest = 0;
    for (const AxisLabel &label : verticalLabels(g.TextAscent())) {
        const int32_t w = toInt32(g.StringWidth(label.text));
        drawLabel(g, label.text, toInt32((A - len.t) - w / 2.0), label.at);
        widest = std::max(widest, w);
    }
    const QString title = axisTitle(m_look.Y_Label, m_look.y_log, m_geometry.Power);
    drawLabel(g, title, toInt32((m_geometry.x_bottom - widest - len.t) - kTitleGapPoints * len.r),
              toInt32((m_geometry.y_bottom + m_geometry.y_top) / 2.0), kVerticalTitleRotation);
}

void PlotDrawing::drawHorizontalAxis(Graphics &g, const Lengths &len, int32_t B) const
{
    if (m_look.x_log)
        drawHorizontalDecadeTicks(g, len, B);
    else
        drawLinearHorizontalTicks(g, len, B);
    if (!m_look.ShowAxisLabels)
        return;
    const int32_t baseline = B + len.t + g.TextAscent();
    for (const AxisLabel &label : horizontalLabels())
        drawLabel(g, label.text, label.at, baseline);
    const QString title = axisTitle(m_look.X_Label, m_look.x_log, m_geometry.PowerX);
    drawLabel(g, title, toInt32((m_geometry.x_top + m_geometry.x_bottom) / 2.0),
              m_geometry.y_bottom + 2 * g.TextHeight() + len.t);
}

void PlotDrawing::drawVerticalDecadeTicks(Graphics &g, const Lengths &len, int32_t A) const
{
    for (const int32_t p : verticalDecadeRows())
        g.DrawLine(A - len.t, p, A, p);
    const int32_t minorStart = toInt32(A - len.t / 2.0);
    const auto toRow = [this](double y) { return m_geometry.YS(y); };
    for (const int32_t p : minorDecadePixels(m_geometry.y_Min, m_geometry.y_Max, toRow,
                                             m_geometry.y_top, m_geometry.y_bottom))
        g.DrawLine(minorStart, p, A, p);
}

// The rows of the decade ticks inside the plot's height, edges included.
std::vector<int32_t> PlotDrawing::verticalDecadeRows() const
{
    return decadePixels(m_geometry.y_Min, m_geometry.y_Max,
                        [this](double y) { return m_geometry.YS(y); }, m_geometry.y_top,
                        m_geometry.y_bottom);
}

void PlotDrawing::drawHorizontalDecadeTicks(Graphics &g, const Lengths &len, int32_t B) const
{
    for (const int32_t p : horizontalDecadeColumns())
        g.DrawLine(p, B + len.t, p, B);
    const int32_t minorEnd = toInt32(B + len.t / 2.0);
    const auto toColumn = [this](double x) { return m_geometry.XS(x); };
    for (const int32_t p : minorDecadePixels(m_geometry.x_Min, m_geometry.x_Max, toColumn,
                                             m_geometry.x_bottom, m_geometry.x_top))
        g.DrawLine(p, minorEnd, p, B);
}

// The columns of the decade ticks inside the plot's width, edges included.
std::vector<int32_t> PlotDrawing::horizontalDecadeColumns() const
{
    return decadePixels(m_geometry.x_Min, m_geometry.x_Max,
                        [this](double x) { return m_geometry.XS(x); }, m_geometry.x_bottom,
                        m_geometry.x_top);
}

// The labels that the vertical axis draws, in the labels' font of the given text ascent: on a
// logarithmic axis the values of its ends when fewer than two decade ticks lie inside the plot,
// else the decades.
std::vector<PlotDrawing::AxisLabel> PlotDrawing::verticalLabels(double ascent) const
{
    if (!m_look.y_log)
        return linearVerticalLabels(ascent);
    if (verticalDecadeRows().size() < 2)
        return {{endLabel(m_geometry.y_Min), m_geometry.y_bottom},
                {endLabel(m_geometry.y_Max), m_geometry.y_top}};
    return verticalDecadeLabels(ascent);
}

std::vector<PlotDrawing::AxisLabel> PlotDrawing::verticalDecadeLabels(double ascent) const
{
    // Half an ascent below the tick centres the digits on it.
    const double halfAscent = ascent / 2.0;
    const double d = std::ceil(m_geometry.y_Min);
    double v = std::pow(10.0, d);
    int32_t y = toInt32(m_geometry.YS(d) + halfAscent);
    std::vector<AxisLabel> labels;
    while (y >= m_geometry.y_top) {
        labels.push_back({decadeLabel(v), y});
        v = v * 10;
        y = toInt32(m_geometry.YS(PlotGeometry::Log10(v)) + halfAscent);
    }
    return labels;
}

// The labels that the horizontal axis draws: on a logarithmic axis the values of its ends when
// fewer than two decade ticks lie inside the plot, else the decades.
std::vector<PlotDrawing::AxisLabel> PlotDrawing::horizontalLabels() const
{
    if (!m_look.x_log)
        return linearHorizontalLabels();
    if (horizontalDecadeColumns().size() < 2)
        return {{endLabel(m_geometry.x_Min), m_geometry.x_bottom},
                {endLabel(m_geometry.x_Max), m_geometry.x_top}};
    return horizontalDecadeLabels();
}

std::vector<PlotDrawing::AxisLabel> PlotDrawing::horizontalDecadeLabels() const
{
    const double d = std::ceil(m_geometry.x_Min);
    double v = std::pow(10.0, d);
    int32_t p = m_geometry.XS(d);
    std::vector<AxisLabel> labels;
    while (p <= m_geometry.x_top) {
        labels.push_back({decadeLabel(v), p});
        v = v * 10;
        p = m_geometry.XS(PlotGeometry::Log10(v));
    }
    return labels;
}

void PlotDrawing::drawLinearVerticalTicks(Graphics &g, const Lengths &len, int32_t A) const
{
    const double step = std::pow(10.0, m_geometry.Power);
    const double first = std::ceil(m_geometry.y_Min / step);
    for (double k = first; m_geometry.YS(k * step) > m_geometry.y_top; ++k)
        g.DrawLine(A - len.t, m_geometry.YS(k * step), A, m_geometry.YS(k * step));
}

// The multipliers of the tick step, each centred on its tick.
std::vector<PlotDrawing::AxisLabel> PlotDrawing::linearVerticalLabels(double ascent) const
{
    const double step = std::pow(10.0, m_geometry.Power);
    const double first = std::ceil(m_geometry.y_Min / step);
    const double halfAscent = ascent / 2.0;
    std::vector<AxisLabel> labels;
    for (double k = first; toInt32(m_geometry.YS(k * step) + halfAscent) > m_geometry.y_top; ++k)
        labels.push_back({decadeLabel(k), toInt32(m_geometry.YS(k * step) + halfAscent)});
    return labels;
}

void PlotDrawing::drawLinearHorizontalTicks(Graphics &g, const Lengths &len, int32_t B) const
{
    const double step = std::pow(10.0, m_geometry.PowerX);
    const double first = std::ceil(m_geometry.x_Min / step);
    for (double k = first; m_geometry.XS(k * step) < m_geometry.x_top; ++k)
        g.DrawLine(m_geometry.XS(k * step), B + len.t, m_geometry.XS(k * step), B);
}

// The multipliers of the tick step, each centred under its tick.
std::vector<PlotDrawing::AxisLabel> PlotDrawing::linearHorizontalLabels() const
{
    const double step = std::pow(10.0, m_geometry.PowerX);
    const double first = std::ceil(m_geometry.x_Min / step);
    std::vector<AxisLabel> labels;
    for (double k = first; m_geometry.XS(k * step) < m_geometry.x_top; ++k)
        labels.push_back({decadeLabel(k), m_geometry.XS(k * step)});
    return labels;
}


void PlotDrawing::drawKey(Graphics &g, const Lengths &len) const
{
    g.setForeColor(m_look.ColorTicks);
    g.setTextSize(len.keySize);
    const int32_t baseline = m_geometry.y_top - 5;
    int32_t x = m_geometry.x_bottom;
    for (const KeyEntry &entry : m_look.key) {
        g.setForeColor(entry.KeyColor);
        Utilities::drawSymbol(g, entry.KeySymbol, len.symbolSize, true, x,
                              baseline - len.symbolSize, entry.KeyColor);
        g.setForeColor(m_look.ColorTicks);
        const double w = g.StringWidth(entry.KeyLabel);
        const int32_t labelX = toInt32(x + len.symbolSize + w / 2);
        drawLabel(g, entry.KeyLabel, labelX, baseline);
        x = toInt32(labelX + w / 2 + 10);
    }
}

// The significant-digit text of the value at an axis end (given in decades).
QString PlotDrawing::endLabel(double decades) const
{
    return QString::fromStdString(
        engine::formattedString(std::pow(10.0, decades), m_significantDigits));
}
