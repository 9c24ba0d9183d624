#pragma once

// The sampling geometry and the convolution that the forward run and the sensitivities share.
// Samples lie at six per decade of the abscissa x = ln(length in metres), the step being
// SoundingState::spacing; output point i draws on samples i .. i + length − 1 of the filter.

#include <array>
#include <cstddef>

namespace engine {

inline constexpr int SchlumbergerSamples = 47;
inline constexpr int WennerSamples = 52;

// Abscissa of the first sample for the first spacing's abscissa a.
inline double firstSchlumbergerAbscissa(double a, double spacing)
{
    return (a - 19.0 * spacing) - 0.13069;
}
inline double firstWennerAbscissa(double a, double spacing)
{
    return a - 10.8792495 * spacing;
}

// Σ over j = 1..length of filter(j)·sample(i + length − j), summed in increasing j from 0.0:
// coefficient 1 meets the sample with the largest abscissa. filter has element 0 unused.
template <std::size_t N, typename Samples>
double filtered(const std::array<double, N> &filter, const Samples &sample, int i)
{
    constexpr int length = static_cast<int>(N) - 1;
    double sum = 0.0;
    for (int j = 1; j <= length; ++j)
        sum = sum + filter[j] * sample(i + length - j);
    return sum;
}

} // namespace engine
