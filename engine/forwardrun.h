#pragma once

// The forward run: the apparent-resistivity curve of the layered model by linear filter. The
// resistivity transform is sampled at six points per decade of a logarithmic abscissa and the
// samples are convolved with the coefficient list of the array (Wenner or Schlumberger).

#include <cstdint>

namespace engine {

struct SoundingState;
class SoundingWindow;

// Computes sounding(1..19).appResistivity for the model and the array in state, then
// calcEM31, window.updateTimes(), the status line "Model shown produced times and curves",
// a line end, "RMS: " and the RMS, and the modified mark; sets changed. Checks nothing:
// impossible models give IEEE infinities or NaN.
void Calculations(SoundingState &state, SoundingWindow &window);

// The resistivity transform (ohm-m) of state.layers at abscissa x (natural log of a length in
// metres). sample does not enter the result; parameterCount is 2·nl − 1.
double Transform(const SoundingState &state, double x, std::int32_t sample,
                 std::int32_t parameterCount);

// Convolves resCalcArray with the coefficients of whichArray into sounding(1..19).
void callFilter(SoundingState &state);

// Fill WennerFilter(1..34), respectively SchlumbergerFilter(1..29).
void loadWenner(SoundingState &state);
void loadSchlumberger(SoundingState &state);

} // namespace engine
