#pragma once

// The engine's part of the program-wide helpers: the square that the misfit, the
// sensitivities, the solver and the inversion share, and the significant-digit setting that
// formattedString reads.

#include <cstdint>

namespace Utilities {

// Significant digits of the number texts: 1 to 6, or 7 for "all". Set by the model window when
// it opens and by the Preferences dialog.
inline std::int32_t significantDigits = 3;

// x·x.
inline double sqr(double x) { return x * x; }

} // namespace Utilities
