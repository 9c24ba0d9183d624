#include "measures.h"

#include "engineutilities.h"
#include "formattedstring.h"
#include "refusals.h"
#include "soundingstate.h"
#include "vectorstate.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

constexpr double coilHeight = 1.0;      // metres above the ground
constexpr double milliPerUnit = 1000.0; // S/m to mS/m
constexpr double refused = std::numeric_limits<double>::quiet_NaN();

} // namespace

double calcRMS(const SoundingState &state)
{
    clearUpperVectorState();
    if (!observationsRefusal(state).empty())
        return refused;
    return rmsMisfit(state, [&state](int i) { return state.sounding(i).appResistivity; });
}

EM31Reading calcEM31(const SoundingState &state)
{
    clearUpperVectorState();
    if (std::string refusal = layersRefusal(state); !refusal.empty())
        return {refused, {}, refusal};
    // Relative response of everything below depth d (from the coils) for vertical-dipole coils
    // at low induction numbers: A / sqrt(4·(d/s)² + 1), with A making it 1 at the ground
    // (McNeill, Technical Note TN-6, Geonics 1980).
    const double s = state.EM31CoilSep;
    const double A = std::sqrt(4.0 / Utilities::sqr(s) + 1.0);
    const int nl = state.layers.upperBound();
    double depth = coilHeight;
    double sigma = 0.0;
    double prev = 1.0;
    for (int i = 1; i <= nl - 1; ++i) {
        depth = depth + state.layers(i).thickness;
        const double cur = A / std::sqrt(4.0 * Utilities::sqr(depth / s) + 1.0);
        sigma = sigma + ((prev - cur) / state.layers(i).resistivity) * milliPerUnit;
        prev = cur;
    }
    sigma = sigma + (prev / state.layers(nl).resistivity) * milliPerUnit;
    return {sigma, "EM31 style apparent conductivity: " + formattedString(sigma, state.significantDigits) + " mS/m", {}};
}

} // namespace engine
