#pragma once

// The forward run: the apparent-resistivity curve of the layered model by linear filter. The
// resistivity transform is sampled at six points per decade of a logarithmic abscissa and the
// samples are convolved with the coefficient list of the array (Wenner or Schlumberger).

#include "engine/soundingstate.h"

#include <array>
#include <cstdint>

namespace engine {

class SoundingWindow;

// A calculated curve: the apparent resistivity (ohm-m) at spacings 1..19 (element 0 unused).
using Curve = std::array<double, SoundingState::soundingPoints + 1>;

// The curve of state's model and array at its 19 spacings, into curve(1..19); nothing else
// changes, and no window is involved. The values are those that Calculations writes into
// sounding. A model without layers is refused: false, and curve is left as it was. Impossible
// models give IEEE infinities or NaN.
bool forwardCurve(const SoundingState &state, Curve &curve);

// Computes sounding(1..19).appResistivity (and the samples in resCalcArray) for the model and
// the array in state, then calcEM31, window.updateTimes(), the status line "Model shown
// produced times and curves", a line end, "RMS: " and the RMS, and the modified mark; sets
// changed. A state without layers, without its 19 calculated points, with spacings in use
// outside 1..19 or beyond the observed points is refused with a message: false, and nothing
// else changes. Impossible models give IEEE infinities or NaN.
bool Calculations(SoundingState &state, SoundingWindow &window);

// The resistivity transform (ohm-m) of state.layers at abscissa x (natural log of a length in
// metres). sample does not enter the result; parameterCount must be 2·nl − 1, the only count
// that keeps every layer index within the model. NaN for a model without layers or another
// parameterCount.
double Transform(const SoundingState &state, double x, std::int32_t sample,
                 std::int32_t parameterCount);

// Convolves resCalcArray with the coefficients of whichArray into sounding(1..19). A curve
// without its 19 points is refused: false, and nothing changes.
bool callFilter(SoundingState &state);

// Fill WennerFilter(1..34), respectively SchlumbergerFilter(1..29).
void loadWenner(SoundingState &state);
void loadSchlumberger(SoundingState &state);

} // namespace engine
