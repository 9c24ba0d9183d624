/*
 * Shifts an axis scale by powers of ten into the tick range, keeping pixels equal to pixelsPerUnit
 * times 10 to the power.
 */
#include "tickunit.h"

#include <cmath>

std::optional<TickUnit> findTickUnit(double pixelsPerUnit, int32_t dpi)
{
    // Dividing infinity or multiplying zero never changes it, so either would keep a loop below
    // running forever.
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0 || dpi <= 0)
        return std::nullopt;
    const double longest = 1.3 * dpi;
    const double shortest = 0.13 * dpi;
    TickUnit unit{pixelsPerUnit, 0};
    // At 100 dpi, 500 pixels per unit becomes 50 with power -1.
    while (unit.pixels > longest) {
        unit.pixels = unit.pixels / 10;
        unit.power = unit.power - 1;
    }
    while (unit.pixels < shortest) {
        unit.pixels = unit.pixels * 10;
        unit.power = unit.power + 1;
    }
    return unit;
}
