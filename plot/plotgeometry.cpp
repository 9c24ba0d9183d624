#include "plotgeometry.h"

#include "tickunit.h"
#include "virtualarea.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest and largest value of the visible points; lowest above highest when none is.
template <typename Value>
void visibleExtent(const engine::OneBasedList<PlotPoint> &points, Value value, double &lowest,
                   double &highest)
{
    lowest = 9.9e99;
    highest = -9.9e99;
    for (const PlotPoint &point : points) {
        if (point.pt_vis != 0) {
            lowest = std::min(lowest, value(point));
            highest = std::max(highest, value(point));
        }
    }
}

} // namespace

double PlotGeometry::Log10(double x)
{
    return std::log(x) / std::log(10.0);
}

int32_t PlotGeometry::XS(double x) const
{
    return toInt32(std::round(scale_x * (x - x_Min) + x_bottom));
}

int32_t PlotGeometry::YS(double y) const
{
    return toInt32(std::round(y_bottom - scale_y * (y - y_Min)));
}

double PlotGeometry::XData(int32_t x) const
{
    return (x - x_bottom) / scale_x + x_Min;
}

double PlotGeometry::YData(int32_t y) const
{
    return (y_bottom - y) / scale_y + y_Min;
}

void PlotGeometry::plot_bounds(const engine::OneBasedList<PlotPoint> &points)
{
    if (!fixXlimits) {
        visibleExtent(points, [](const PlotPoint &p) { return p.xd_Data; }, x_Min, x_Max);
        if (x_Min > x_Max) {
            x_Min = 0.1;
            x_Max = 1.0;
        } else if (x_Min == x_Max) {
            const double v = x_Min;
            x_Min = v == 0 ? -0.1 : v - 0.05 * std::abs(v);
            x_Max = v == 0 ? 0.1 : v + 0.05 * std::abs(v);
        }
    }

    visibleExtent(points, [](const PlotPoint &p) { return p.yd_Data; }, y_Min, y_Max);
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
}

bool PlotGeometry::set_Scales()
{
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
    return false;
}

void PlotGeometry::layOut(const VirtualArea &area, int32_t controlWidth, int32_t controlHeight,
                          const PlotMargins &margins)
{
    // Every margin grows with the zoom of its direction, so that the plot box is the unzoomed
    // one stretched with the virtual area: a zoom then shows just what its rectangle framed.
    const double widthZoom = controlWidth > 0 ? double(area.scWidth) / controlWidth : 1;
    const double heightZoom = controlHeight > 0 ? double(area.scHeight) / controlHeight : 1;
    x_bottom = toInt32(area.scLeft + margins.left * widthZoom);
    y_bottom = toInt32(area.scTop + double(area.scHeight) - margins.bottom * heightZoom);
    x_top = toInt32(area.scLeft + double(area.scWidth) - margins.right * widthZoom);
    y_top = toInt32(area.scTop + margins.top * heightZoom);
}

void PlotGeometry::moveBy(int32_t dx, int32_t dy)
{
    x_bottom += dx;
    x_top += dx;
    y_bottom += dy;
    y_top += dy;
}

bool PlotGeometry::rangesAreValid() const
{
    return x_Min < x_Max && y_Min < y_Max;
}

bool PlotGeometry::isDrawable() const
{
    return rangesAreValid() && std::isfinite(x_Min) && std::isfinite(x_Max)
        && std::isfinite(y_Min) && std::isfinite(y_Max) && x_bottom < x_top && y_top < y_bottom
        && std::isfinite(scale_x) && scale_x > 0 && std::isfinite(scale_y) && scale_y > 0;
}

bool PlotGeometry::isInBox(int32_t px, int32_t py) const
{
    return x_bottom <= px && px <= x_top && y_top <= py && py <= y_bottom;
}
