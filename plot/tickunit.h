#pragma once

#include <cstdint>
#include <optional>

// The tick unit of a plot axis: a power of ten of axis units whose length on the output lies
// between 0.13 and 1.3 inch.
struct TickUnit {
    double pixels = 0; // length of one tick unit in pixels of the output
    int32_t power = 0; // the unit is 10 to this power, in axis units
};

// The tick unit for an axis drawn at `pixelsPerUnit` on an output of `dpi` pixels per inch.
// Starting from 10^0, the unit is divided by ten while it is longer than 1.3 inch and then
// multiplied by ten while it is shorter than 0.13 inch (both bounds exclusive). A scale or a
// resolution that is not a positive finite number has no tick unit.
std::optional<TickUnit> findTickUnit(double pixelsPerUnit, int32_t dpi);
