#pragma once

// The damped least-squares step δ minimising ‖J·δ − r‖² + μ²·‖δ‖² by Householder reflections,
// without forming JᵀJ: Orfac1 factorises J (rows 1..numSpacings, columns 1..n of q) once,
// Orfac2 factorises [R ; μ·I] into q1 leaving q untouched, Backsub applies both sets of
// reflections to r1 and solves for the step in p1(1..n). Orfac2 and Backsub can be repeated with
// other damping factors on one Orfac1 result. Each refuses (changing nothing) a column count n
// outside 1..numSpacings: with more columns than rows the step has no meaning, and the damping
// rows would run into the factor.

#include <cstdint>

namespace engine {

class SoundingState;

inline constexpr std::int32_t refusedFactorisation = -1;

// Factorises q in place; returns the number of reflectors formed: n, or n − 1 when
// numSpacings equals n; refusedFactorisation when refused.
std::int32_t Orfac1(SoundingState &state, std::int32_t n);

// Factorises [R ; mu·I] into q1; false when refused.
bool Orfac2(SoundingState &state, double mu, std::int32_t n);

// The step into p1(1..n); nc is what Orfac1 returned for the same q. False when refused, also
// for an nc outside 0..n or a p1 with fewer than n elements.
bool Backsub(SoundingState &state, std::int32_t nc, std::int32_t n);

} // namespace engine
