#pragma once

// The damped least-squares step δ minimising ‖J·δ − r‖² + μ²·‖δ‖² by Householder reflections,
// without forming JᵀJ: Orfac1 factorises J (rows 1..numSpacings, columns 1..n of q) once,
// Orfac2 factorises [R ; μ·I] into q1 leaving q untouched, Backsub applies both sets of
// reflections to r1 and solves for the step in p1(1..n). Orfac2 and Backsub can be repeated with
// other damping factors on one Orfac1 result. Needs numSpacings >= n.

#include <cstdint>

namespace engine {

struct SoundingState;

// Factorises q in place; returns the number of reflectors formed: n, or n − 1 when
// numSpacings equals n.
std::int32_t Orfac1(SoundingState &state, std::int32_t n);

// Factorises [R ; mu·I] into q1.
void Orfac2(SoundingState &state, double mu, std::int32_t n);

// The step into p1(1..n); nc is what Orfac1 returned for the same q.
void Backsub(SoundingState &state, std::int32_t nc, std::int32_t n);

} // namespace engine
