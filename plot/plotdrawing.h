#pragma once

#include "plotgeometry.h"
#include "plotlook.h"
#include "plotpoint.h"

#include "onebasedlist.h"

#include <QString>

#include <cstdint>
#include <vector>

class Graphics;

// One drawing of the whole log-log plot into a graphics that the caller gives (the canvas's
// kept picture, a picture for copies and export, an SVG file, the printer's page): the
// background of the plot box, the zero lines, the frame, the curve and the symbols (Plot_Data),
// the ticks, the tick labels, the two axis titles and the key, at the geometry's resolution.
// The axis ends carry the significant digits given. It draws nothing for a geometry that cannot
// be drawn, and leaves the graphics with the monospaced font at the key's size, the foreground
// in the ticks' colour, for the title lines that callers draw under the plot.
class PlotDrawing
{
public:
    // The vertical title stands this many points left of the widest vertical label.
    static constexpr double kTitleGapPoints = 3;

    PlotDrawing(const PlotGeometry &geometry, const engine::OneBasedList<PlotPoint> &points,
                const PlotLook &look, int32_t significantDigits);

    void DrawPlot(Graphics &g) const;
    // The curve, error bars and symbols.
    void Plot_Data(Graphics &g) const;

    // A text shape in the graphics' current font and size, anchored at (x, y).
    static void drawLabel(Graphics &g, const QString &text, int32_t x, int32_t y,
                          double rotation = 0);
    // The least room left of the plot box: a five-digit tick label (whole pixels) and one line
    // of text for the vertical title (its fraction kept for the edge's truncation), in the
    // labels' font at r times the screen's size; the graphics keep that font.
    static double leastTickLabelRoom(Graphics &g, double r, double wrapWidth);
    // The room for the widest label that the vertical axis draws on this geometry instead, never
    // less than the least, at the geometry's resolution. The labels follow the vertical scale,
    // which the room does not change; a geometry that cannot be drawn has the least room.
    double tickLabelRoom(Graphics &g, double wrapWidth) const;
    // The room right of the plot box that the labels of the horizontal axis drawn on this
    // geometry reach into, never less than `least`: half its width for a label centred on the
    // right edge. The graphics keep the labels' font.
    double rightLabelRoom(Graphics &g, double least) const;

private:
    struct Lengths;
    // A tick label: its text and where it stands along its axis, the baseline of a vertical
    // label, the column of the middle of a horizontal one.
    struct AxisLabel {
        QString text;
        int32_t at;
    };

    // The tick labels' and axis titles' font, at r times the screen's size.
    static void setLabelFont(Graphics &g, double r);
    Lengths lengths() const;
    void drawVerticalAxis(Graphics &g, const Lengths &len, int32_t A) const;
    void drawHorizontalAxis(Graphics &g, const Lengths &len, int32_t B) const;
    void drawVerticalDecadeTicks(Graphics &g, const Lengths &len, int32_t A) const;
    std::vector<int32_t> verticalDecadeRows() const;
    void drawHorizontalDecadeTicks(Graphics &g, const Lengths &len, int32_t B) const;
    std::vector<int32_t> horizontalDecadeColumns() const;
    std::vector<AxisLabel> verticalLabels(double ascent) const;
    std::vector<AxisLabel> verticalDecadeLabels(double ascent) const;
    std::vector<AxisLabel> linearVerticalLabels(double ascent) const;
    std::vector<AxisLabel> horizontalLabels() const;
    std::vector<AxisLabel> horizontalDecadeLabels() const;
    std::vector<AxisLabel> linearHorizontalLabels() const;
    void drawLinearVerticalTicks(Graphics &g, const Lengths &len, int32_t A) const;
    void drawLinearHorizontalTicks(Graphics &g, const Lengths &len, int32_t B) const;
    void drawKey(Graphics &g, const Lengths &len) const;
    QString endLabel(double decades) const;

    const PlotGeometry &m_geometry;
    const engine::OneBasedList<PlotPoint> &m_points;
    const PlotLook &m_look;
    const int32_t m_significantDigits;
};
