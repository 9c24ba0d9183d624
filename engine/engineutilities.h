#pragma once

// The engine's part of the program-wide helpers: the square that the misfit, the
// sensitivities, the solver and the inversion share.

namespace Utilities {

// x·x.
inline double sqr(double x) { return x * x; }

} // namespace Utilities
