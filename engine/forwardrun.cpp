#include "engine/forwardrun.h"

#include "engine/linearfilter.h"
#include "engine/measures.h"
#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"
#include "framework/text/numbertext.h"
#include "framework/text/textfiles.h"

#include <algorithm>
#include <cmath>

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
constexpr std::array<double, SoundingState::SchlumbergerFilterLength> SchlumbergerCoefficients = {
    0.00046256, -0.0010907, 0.0017122, -0.0020687, 0.0043048, -0.0021236, 0.015995,
    0.017065, 0.098105, 0.21918, 0.64722, 1.1415, 0.47819, -3.515,
    2.7743, -1.201, 0.4544, -0.19427, 0.097364, -0.054099, 0.0317293,
    -0.019109, 0.011656, -0.0071544, 0.0044042, -0.002715, 0.0016749, -0.0010335,
    0.00040124,
};

void sampleSchlumberger(SoundingState &state, std::int32_t parameterCount)
{
    const double a = std::log(state.firstSpacing);
    double x = firstSchlumbergerAbscissa(a, state.spacing);
    for (int i = 1; i <= SchlumbergerSamples; ++i) {
        state.resCalcArray[i] = Transform(state, x, i, parameterCount);
        x = x + state.spacing;
    }
}

// A Wenner sample is 2·T(x) − T(x + ln 2).
void sampleWenner(SoundingState &state, std::int32_t parameterCount)
{
    const double d = std::log(2.0);
    const double a = std::log(state.firstSpacing);
    double x = firstWennerAbscissa(a, state.spacing);
    for (int i = 1; i <= WennerSamples; ++i) {
        state.resCalcArray[i] = 2.0 * Transform(state, x, i, parameterCount)
                                - Transform(state, x + d, i, parameterCount);
        x = x + state.spacing;
    }
}

template <std::size_t N>
void convolve(SoundingState &state, const std::array<double, N> &filter)
{
    const auto sample = [&state](int index) { return state.resCalcArray[index]; };
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        state.sounding(i).appResistivity = filtered(filter, sample, i);
}

} // namespace

void Calculations(SoundingState &state, SoundingWindow &window)
{
    const std::int32_t nl = state.layers.upperBound();
    const std::int32_t parameterCount = 2 * nl - 1;
    if (state.whichArray == 1)
        sampleSchlumberger(state, parameterCount);
    else
        sampleWenner(state, parameterCount);
    callFilter(state);
    calcEM31(state, window);
    window.updateTimes();
    window.setStatusText("Model shown produced times and curves" + std::string(EndOfLine) + "RMS: "
                         + Str(calcRMS(state)));
    state.changed = true;
    window.setModifiedMark(state.dataChanged || state.changed);
}

double Transform(const SoundingState &state, double x, std::int32_t /*sample*/,
                 std::int32_t parameterCount)
{
    const std::int32_t nl = state.layers.upperBound();
    const double lambda = 1.0 / std::exp(x);
    // Only the partial transform of the layer below is needed to form the next one.
    double T = state.layers(parameterCount - nl + 1).resistivity;
    for (std::int32_t k = 2; k <= nl; ++k) {
        const double h = state.layers(nl + 1 - k).thickness;
        const double t = std::exp(-2.0 * lambda * h);
        const double th = (1 - t) / (1 + t); // tanh(λ·h)
        const double rho = state.layers(parameterCount - nl + 2 - k).resistivity;
        const double w = rho * th;
        T = (w + T) / (w * T / (rho * rho) + 1.0);
    }
    return T;
}

void callFilter(SoundingState &state)
{
    if (state.whichArray == 1)
        convolve(state, state.SchlumbergerFilter);
    else
        convolve(state, state.WennerFilter);
}

void loadWenner(SoundingState &state)
{
    std::copy(WennerCoefficients.begin(), WennerCoefficients.end(), state.WennerFilter.begin() + 1);
}

void loadSchlumberger(SoundingState &state)
{
    std::copy(SchlumbergerCoefficients.begin(), SchlumbergerCoefficients.end(),
              state.SchlumbergerFilter.begin() + 1);
}

} // namespace engine
