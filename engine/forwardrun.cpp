/*
 * Computes the model's curve in two stages, sampleTransform and then convolve, with refusal checks
 * ahead of both. Calculations keeps the samples in resCalcArray and the curve in the sounding,
 * while forwardCurve runs the same stages on local samples and leaves the state alone. callFilter
 * repeats only the second stage on the samples already stored. The coefficients must be loaded
 * before a curve can be made.
 */
#include "forwardrun.h"

#include "forwardkernel.h"
#include "measures.h"
#include "numbertext.h"
#include "refusals.h"
#include "soundingstate.h"
#include "textfiles.h"
#include "vectorstate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// Filter coefficients, sampled at six points per decade of the abscissa like the spacings.
// Coefficient 1 meets the sample with the largest abscissa of an output's window.
constexpr std::array<double, SoundingState::WennerFilterLength> WennerCoefficients = {
    0.000238935, 0.00011557, 0.00017034, 0.00024935, 0.00036665, 0.00053753, 0.0007896,
    0.0011584, 0.0017008, 0.0024959, 0.003664, 0.0053773, 0.007893, 0.011583,
    0.016998, 0.024934, 0.036558, 0.053507, 0.078121, 0.11319, 0.16192,
    0.22363, 0.28821, 0.30276, 0.15523, -0.32026, -0.53557, 0.51787,
    -0.196, 0.054394, -0.015747, 0.0053941, -0.0021446, 0.000665125,
};
// An output needs 29 consecutive samples here, so 19 outputs take 19 + 29 - 1 = 47 samples; the 34
// Wenner coefficients take 52.
constexpr std::array<double, SoundingState::SchlumbergerFilterLength> SchlumbergerCoefficients = {
    0.00046256, -0.0010907, 0.0017122, -0.0020687, 0.0043048, -0.0021236, 0.015995,
    0.017065, 0.098105, 0.21918, 0.64722, 1.1415, 0.47819, -3.515,
    2.7743, -1.201, 0.4544, -0.19427, 0.097364, -0.054099, 0.0317293,
    -0.019109, 0.011656, -0.0071544, 0.0044042, -0.002715, 0.0016749, -0.0010335,
    0.00040124,
};

// The convolution of the samples in resCalcArray written into the calculated points.
void filterIntoSounding(SoundingState &state)
{
    Curve curve;
    convolve(state, state.resCalcArray, curve);
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        state.setCalculated(i, curve[i]);
}

} // namespace

bool forwardCurve(const SoundingState &state, Curve &curve)
{
    clearUpperVectorState();
    if (!firstRefusal(state, {layersRefusal, filtersRefusal}).empty())
        return false;
    Samples samples{};
    sampleTransform(state, samples);
    convolve(state, samples, curve);
    return true;
}

ForwardRun Calculations(SoundingState &state)
{
    clearUpperVectorState();
    // The status line's RMS reads the observed point of every spacing in use.
    if (std::string refusal = firstRefusal(state, {layersRefusal, filtersRefusal, observationsRefusal});
        !refusal.empty())
        return {refusal, {}, {}};
    sampleTransform(state, state.resCalcArray);
    // Must precede the status text, because calcRMS reads the calculated points written here.
    filterIntoSounding(state);
    state.changed = true;
    return {{}, calcEM31(state).text,
            "Model shown produced times and curves" + std::string(EndOfLine) + "RMS: " + Str(calcRMS(state))};
}

double Transform(const SoundingState &state, double x, std::int32_t /*sample*/,
                 std::int32_t parameterCount)
{
    clearUpperVectorState();
    const std::int32_t nl = state.layers.upperBound();
    // A model has nl - 1 thicknesses and nl resistivities, so 3 layers give 5 parameters. Without
    // the nl test, an empty model would accept a count of -1.
    if (nl < 1 || parameterCount != 2 * nl - 1)
        return std::numeric_limits<double>::quiet_NaN();
    double T = 0;
    // The kernel works on arrays of abscissas; a single value is passed as an array of length 1.
    transformAt(state.layers, &x, &T, 1);
    return T;
}

bool callFilter(SoundingState &state)
{
    clearUpperVectorState();
    // Layers are not checked, since the convolution reads stored samples and not the model.
    if (!filtersRefusal(state).empty())
        return false;
    filterIntoSounding(state);
    return true;
}

void loadWenner(SoundingState &state)
{
    // Element 0 stays unused, so coefficient 1 lands at index 1, where the convolution starts.
    std::copy(WennerCoefficients.begin(), WennerCoefficients.end(), state.m_WennerFilter.begin() + 1);
    state.m_WennerLoaded = true;
}

void loadSchlumberger(SoundingState &state)
{
    std::copy(SchlumbergerCoefficients.begin(), SchlumbergerCoefficients.end(),
              state.m_SchlumbergerFilter.begin() + 1);
    state.m_SchlumbergerLoaded = true;
}

} // namespace engine
