#pragma once

// Calculated apparent resistivities and their analytic derivatives with respect to every layer
// parameter, for the inversion. The transform and its derivatives are sampled at the forward
// run's abscissae and filtered with the same coefficients. Results land in state.q: row i for
// spacing i, column k (1..M) for parameter p(k), column M + 1 for the value itself. The model is
// read from state.p only (thicknesses 1..nl−1, then resistivities 1..nl; M = 2·nl − 1).
// v > 0 asks for values only: columns 1..M of q are then left exactly as they were.
// Each operation refuses what would reach beyond q, p or the layers (false, nothing changes):
// a p that does not hold the 2·nl − 1 parameters of the layers, a row or column outside q;
// those that filter also a state whose filters are not loaded.

#include <cstdint>

namespace engine {

class SoundingState;

// Schlumberger array.
bool Schlum(SoundingState &state, double v);

// Wenner array: each sample of the value and of every derivative is 2·T(x) − T(x + ln 2).
bool Wenbip(SoundingState &state, double v);

// Transform of the model in p at abscissa x and, unless v > 0, its derivatives by p(1..M),
// into row j of q: q(j, k) = ∂T/∂p(k), q(j, M + 1) = T.
bool TransformInv(SoundingState &state, double x, double v, std::int32_t j, std::int32_t M);

// Replaces rows 1..numSpacings of column k of q by the filtered samples of that column.
bool CallFilterInv(SoundingState &state, std::int32_t k);

} // namespace engine
