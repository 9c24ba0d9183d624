#pragma once

// Two measures of the model shown beside its curve: the misfit of the calculated curve and the
// apparent conductivity an EM31-style meter would read over the model.

#include "engineutilities.h"
#include "soundingstate.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine {

// RMS misfit in percent of sounding(1..numSpacings) against the observations (rmsMisfit).
// NaN for a state without an observed point for every spacing in use.
double calcRMS(const SoundingState &state);

// RMS misfit in percent of calculated(i), i = 1..numSpacings, against the observations:
// 100·sqrt(Σ (1 − calculated/observed)² / numSpacings) over the spacings with an observed value
// above 0. The divisor is the number of spacings in use, observed or not. The caller makes
// sure the state holds them (observationsRefusal).
template <typename Calculated>
double rmsMisfit(const SoundingState &state, const Calculated &calculated)
{
    double sum = 0.0;
    for (int i = 1; i <= state.numSpacings(); ++i) {
        const double observed = state.observations(i).appResistivity;
        if (observed > 0.0)
            sum = sum + Utilities::sqr(1 - calculated(i) / observed);
    }
    return 100.0 * std::sqrt(sum / state.numSpacings());
}

// The EM31 value of a model and the line that shows it.
struct EM31Reading {
    double conductivity = std::numeric_limits<double>::quiet_NaN(); // mS/m; NaN when refused
    std::string text;    // "EM31 style apparent conductivity: ", the value and " mS/m"
    std::string refusal; // why there is no value, for a message box; empty when there is one
};

// Apparent conductivity in mS/m of vertical-dipole coils EM31CoilSep apart, 1 m above the
// ground, and the EM31 line's text with the significant digits in force. A model without
// layers is refused: its refusal, NaN and no text.
EM31Reading calcEM31(const SoundingState &state);

} // namespace engine
