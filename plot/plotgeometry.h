#pragma once

#include "plotpoint.h"

#include "onebasedlist.h"

#include <cstdint>

struct VirtualArea;

// The margins around the plot box at the control's size, in pixels of the output: room for
// the tick labels, the axis titles and the key.
struct PlotMargins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where the plot stands on its output: the plotted data range in decades, the plot box in
// pixels (y growing downwards), and the scales and tick units that map the one onto the other
// at the output's resolution. The range comes from the visible points (plot_bounds), the box
// from the virtual area of the canvas or from a printer's page, the scales from both
// (set_Scales); XS and YS map decades to pixels, XData and YData back.
struct PlotGeometry {
    double x_Max = 0;          // the plotted ranges in decades
    double x_Min = 0;
    double y_Max = 0;
    double y_Min = 0;
    bool boundsSet = false;    // plot_bounds has computed the data range
    bool fixXlimits = false;   // plot_bounds keeps x_Min and x_Max
    int32_t x_bottom = 0;      // the plot box: left edge
    int32_t x_top = 0;         // right edge
    int32_t y_bottom = 0;      // lower edge (the larger pixel y)
    int32_t y_top = 0;         // upper edge
    double scale_x = 0;        // pixels per decade of x
    double scale_y = 0;        // pixels per decade of y; also scales error bars
    double sk = 0;             // pixels per y tick unit
    double sk_x = 0;           // pixels per x tick unit
    int32_t Power = 0;         // decimal exponent of the y tick unit
    int32_t PowerX = 0;        // decimal exponent of the x tick unit
    int32_t dpi = 72;          // pixels per inch of the output: 72 on the screen

    static double Log10(double x);
    int32_t XS(double x) const;
    int32_t YS(double y) const;
    double XData(int32_t x) const;
    double YData(int32_t y) const;

    // The data range of the visible points, with a margin above and below.
    void plot_bounds(const engine::OneBasedList<PlotPoint> &points);
    // The scales and tick units of the range on the box; true when the y range is empty (the
    // y scales are then neutral). A box or range without a tick unit keeps the old units.
    bool set_Scales();
    // Lays the box out in the virtual area: the margins of the control's size, each stretched
    // with the zoom of its direction, so that the box scales with the virtual area.
    void layOut(const VirtualArea &area, int32_t controlWidth, int32_t controlHeight,
                const PlotMargins &margins);
    // The box moved by the distance that the drawing moved.
    void moveBy(int32_t dx, int32_t dy);
    bool rangesAreValid() const;
    // A valid, finite range on a box with room, at positive finite scales.
    bool isDrawable() const;
    bool isInBox(int32_t px, int32_t py) const;
};
