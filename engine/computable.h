#pragma once

// The values of a model and a survey that the forward run, the RMS and the EM31 value give
// finite results for. The engine computes with whatever it is given; the model window and its
// files refuse other values before they reach it.

#include "soundingstate.h"

#include <cmath>
#include <limits>

namespace engine {

// The transform's samples reach less than four decades beyond the spacings on either side.
inline constexpr double sampleReach = 1e4;

// Resistivities lie within 50 decades of 1 ohm-m: the transform divides by their squares and
// the RMS squares the ratio of a calculated to an observed one, and both stay far inside a
// double (real ground lies within about ten decades).
inline constexpr double lowestResistivity = 1e-50;
inline constexpr double highestResistivity = 1e50;

// A resistivity (ohm-m), of a layer or an observed apparent one.
inline bool computableResistivity(double ohmMetres)
{
    return ohmMetres >= lowestResistivity && ohmMetres <= highestResistivity;
}

// A thickness (m) of 0 or more: a layer of thickness 0 leaves the curve as without it.
inline bool computableThickness(double metres)
{
    return metres >= 0 && std::isfinite(metres);
}

// A first spacing (m) above 0 whose spacings, and the transform's samples around them, are
// normal numbers; spacing is the natural-log step between spacings.
inline bool computableFirstSpacing(double metres, double spacing)
{
    if (!(metres > 0) || !std::isfinite(metres))
        return false;
    const double last = std::exp(std::log(metres) + (SoundingState::soundingPoints - 1) * spacing);
    return std::isnormal(metres / sampleReach) && std::isfinite(last * sampleReach);
}

// An EM31 coil separation (m) above 0 for which the response of the ground surface is finite.
inline bool computableCoilSeparation(double metres)
{
    return metres > 0 && std::isfinite(metres) && std::isfinite(4.0 / (metres * metres));
}

} // namespace engine
