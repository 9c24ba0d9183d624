#pragma once

#include <cstdint>

// One point of the plot, in decades: so that one axis unit is one decade and a linear mapping
// gives the log-log plot. After a load the calculated curve comes first, one point per
// spacing, then the observed values at the same spacings.
struct PlotPoint {
    double xd_Data = 0; // log10 of the electrode separation in the display unit
    double yd_Data = 0; // log10 of the apparent resistivity in ohm-m
    int32_t pt_vis = 0; // 0 hidden (neither drawn nor in the data range), 1 shown in ColorVis,
                        // 2 shown in ColorSel
    int32_t shape = 0;  // the symbol kind (drawSymbol) as its absolute value; negative: the
                        // curve reaches the point while Lines is off
    double yd_err = 0;  // the half-length of an error bar in decades; 0 or less: none
};
