#pragma once

// The arithmetic of the forward computation, shared by the forward run and the pure forward
// curve: the resistivity transform at many abscissae at once, its samples for the two arrays,
// and their convolution with a filter. Every value goes through exactly the operations, in the
// order, of the transform taken one abscissa at a time and of the convolution summed in
// increasing j, so the results are the same to the last bit. What differs is the schedule: the
// exponentials of all abscissae are independent calls made before the recurrence needs them,
// and the recurrence and the sums run on two samples at a time with packed arithmetic (packed
// division rounds correctly, as scalar division does). Nothing is contracted into fused
// multiply-adds: the engine is built with -ffp-contract=off.

#include "forwardrun.h"
#include "layer.h"
#include "linearfilter.h"
#include "onebasedlist.h"
#include "soundingstate.h"

#include <array>

namespace engine {

// The most abscissae of one call: the Wenner array takes x and x + ln 2 for each sample.
inline constexpr int maxAbscissae = 2 * WennerSamples;

using Samples = SoundingState::Samples;

// T[s] = the resistivity transform (ohm-m) of layers(1..nl) at the abscissa x[s] (natural log of
// a length in metres), s = 0 .. count − 1, count at most maxAbscissae. layers holds at least one
// layer; the half-space's thickness is not read.
void transformAt(const OneBasedList<layer> &layers, const double *x, double *T, int count);

// The samples of the transform of state's model for its array, from the first spacing:
// samples(1..47) for the Schlumberger array, samples(1..52) for the Wenner array, each of them
// 2·T(x) − T(x + ln 2). Other samples are left as they were. state holds at least one layer.
void sampleTransform(const SoundingState &state, Samples &samples);

// curve(i) = filtered(filter of state's array, samples, i) for i = 1..19, two sums at a time.
void convolve(const SoundingState &state, const Samples &samples, Curve &curve);

} // namespace engine
