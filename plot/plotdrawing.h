#pragma once

#include "plotgeometry.h"
#include "plotlook.h"
#include "plotpoint.h"

#include "onebasedlist.h"

#include <QString>

#include <cstdint>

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
    // The room left of the plot box for a five-digit tick label (whole pixels) and one line of
    // text (its fraction kept for the edge's truncation), in the tick labels' font at r times
    // the screen's size; the graphics keep that font.
    static double tickLabelRoom(Graphics &g, double r, double wrapWidth);

private:
    struct Lengths;

    Lengths lengths() const;
    void drawVerticalAxis(Graphics &g, const Lengths &len, int32_t A) const;
    void drawHorizontalAxis(Graphics &g, const Lengths &len, int32_t B) const;
    int32_t drawVerticalDecadeTicks(Graphics &g, const Lengths &len, int32_t A) const;
    int32_t drawHorizontalDecadeTicks(Graphics &g, const Lengths &len, int32_t B) const;
    int32_t drawVerticalLabels(Graphics &g, const Lengths &len, int32_t A, int32_t decades) const;
    void drawHorizontalLabels(Graphics &g, const Lengths &len, int32_t B, int32_t decades) const;
    int32_t drawLinearVerticalAxis(Graphics &g, const Lengths &len, int32_t A) const;
    void drawLinearHorizontalAxis(Graphics &g, const Lengths &len, int32_t B) const;
    void drawKey(Graphics &g, const Lengths &len) const;
    QString endLabel(double decades) const;

    const PlotGeometry &m_geometry;
    const engine::OneBasedList<PlotPoint> &m_points;
    const PlotLook &m_look;
    const int32_t m_significantDigits;
};
