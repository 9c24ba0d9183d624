#pragma once

// The forward curve as the engine first computed it, one abscissa at a time: each transform
// takes its exponentials in the order its recurrence needs them, and each convolution sum is
// formed alone. Kept as the reference that the scheduled computation must match to the last
// bit, and as the baseline of its benchmark. Built with -ffp-contract=off, as the engine is.

#include "forwardrun.h"
#include "linearfilter.h"
#include "soundingstate.h"

#include <cmath>
#include <cstdint>

namespace enginereference {

inline double Transform(const engine::SoundingState &state, double x, std::int32_t parameterCount)
{
    const std::int32_t nl = state.layers.upperBound();
    const double lambda = 1.0 / std::exp(x);
    double T = state.layers(parameterCount - nl + 1).resistivity;
    for (std::int32_t k = 2; k <= nl; ++k) {
        const double h = state.layers(nl + 1 - k).thickness;
        const double t = std::exp(-2.0 * lambda * h);
        const double th = (1 - t) / (1 + t);
        const double rho = state.layers(parameterCount - nl + 2 - k).resistivity;
        const double w = rho * th;
        T = (w + T) / (w * T / (rho * rho) + 1.0);
    }
    return T;
}

// The curve of state's model and array at spacings 1..19; state holds at least one layer.
inline engine::Curve forwardCurve(const engine::SoundingState &state)
{
    const std::int32_t parameterCount = 2 * state.layers.upperBound() - 1;
    const double a = std::log(state.firstSpacing());
    engine::SoundingState::Samples samples{};
    if (state.whichArray == engine::ArrayType::Schlumberger) {
        double x = engine::firstSchlumbergerAbscissa(a, state.spacing());
        for (int i = 1; i <= engine::SchlumbergerSamples; ++i) {
            samples[i] = Transform(state, x, parameterCount);
            x = x + state.spacing();
        }
    } else {
        const double d = std::log(2.0);
        double x = engine::firstWennerAbscissa(a, state.spacing());
        for (int i = 1; i <= engine::WennerSamples; ++i) {
            samples[i] = 2.0 * Transform(state, x, parameterCount) - Transform(state, x + d, parameterCount);
            x = x + state.spacing();
        }
    }
    const auto sample = [&samples](int index) { return samples[index]; };
    engine::Curve curve{};
    for (int i = 1; i <= engine::SoundingState::soundingPoints; ++i)
        curve[i] = state.whichArray == engine::ArrayType::Schlumberger ? engine::filtered(state.SchlumbergerFilter(), sample, i)
                                         : engine::filtered(state.WennerFilter(), sample, i);
    return curve;
}

} // namespace enginereference
