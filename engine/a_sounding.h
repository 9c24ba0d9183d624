#pragma once

namespace engine {

// One point of a sounding curve. An appResistivity of zero or less means the point has no
// value; a new point holds -1.
struct a_sounding {
    double x = 0;                // electrode spacing, metres
    double appResistivity = -1;  // apparent resistivity, ohm-m
};

} // namespace engine
