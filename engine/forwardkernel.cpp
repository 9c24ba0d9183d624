#include "forwardkernel.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Two doubles in one register: SSE2 on x86-64, which every x86-64 CPU has.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
constexpr int laneCount = 2;
constexpr int maxPairs = maxAbscissae / laneCount;

Lanes load(const double *from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

void store(double *to, Lanes lanes)
{
    std::memcpy(to, &lanes, sizeof lanes);
}

// Room for the abscissae of one call, padded to whole pairs.
using Row = std::array<double, maxAbscissae>;

// One step of the recurrence from the layer below (T) through a layer of resistivity rho whose
// thickness gives t = exp(−2·λ·h): T becomes (w + T)/(w·T/ρ² + 1) with w = ρ·tanh(λ·h).
Lanes throughLayer(Lanes T, Lanes t, double rho)
{
    const Lanes th = (1.0 - t) / (1.0 + t); // tanh(λ·h)
    const Lanes w = rho * th;
    return (w + T) / (w * T / (rho * rho) + 1.0);
}

} // namespace

void transformAt(const OneBasedList<layer> &layers, const double *x, double *T, int count)
{
    const int nl = layers.upperBound();
    const int pairs = (count + laneCount - 1) / laneCount;
    const int lanes = laneCount * pairs; // an odd count is padded with a lane at exp(0)
    Lanes partial[maxPairs];
    for (int pair = 0; pair < pairs; ++pair)
        partial[pair] = Lanes{} + layers(nl).resistivity; // the half-space alone
    if (nl > 1) {
        // λ = 1/exp(x) per metre: all exponentials first, then the divisions.
        Row e;
        for (int s = 0; s < count; ++s)
            e[s] = std::exp(x[s]);
        for (int s = count; s < lanes; ++s)
            e[s] = 1.0;
        Row lambda;
        for (int pair = 0; pair < pairs; ++pair)
            store(&lambda[laneCount * pair], 1.0 / load(&e[laneCount * pair]));
        // From the layer just above the half-space up to the top layer. A layer's
        // exponentials depend on λ alone, never on the recurrence.
        for (int k = 2; k <= nl; ++k) {
            const layer &l = layers(nl + 1 - k);
            Row t;
            for (int s = 0; s < lanes; ++s)
                t[s] = std::exp(-2.0 * lambda[s] * l.thickness);
            for (int pair = 0; pair < pairs; ++pair)
                partial[pair] = throughLayer(partial[pair], load(&t[laneCount * pair]), l.resistivity);
        }
    }
    Row all;
    for (int pair = 0; pair < pairs; ++pair)
        store(&all[laneCount * pair], partial[pair]);
    std::memcpy(T, all.data(), count * sizeof(double));
}

void sampleTransform(const SoundingState &state, Samples &samples)
{
    const double a = std::log(state.firstSpacing());
    Row x;
    Row T;
    if (state.whichArray == ArrayType::Schlumberger) {
        x[0] = firstSchlumbergerAbscissa(a, state.spacing());
        for (int i = 1; i < SchlumbergerSamples; ++i)
            x[i] = x[i - 1] + state.spacing();
        transformAt(state.layers, x.data(), T.data(), SchlumbergerSamples);
        for (int i = 1; i <= SchlumbergerSamples; ++i)
            samples[i] = T[i - 1];
        return;
    }
    // A Wenner sample is 2·T(x) − T(x + ln 2): the abscissae x first, then the x + ln 2.
    const double d = std::log(2.0);
    x[0] = firstWennerAbscissa(a, state.spacing());
    for (int i = 1; i < WennerSamples; ++i)
        x[i] = x[i - 1] + state.spacing();
    for (int i = 0; i < WennerSamples; ++i)
        x[WennerSamples + i] = x[i] + d;
    transformAt(state.layers, x.data(), T.data(), maxAbscissae);
    for (int i = 1; i <= WennerSamples; ++i)
        samples[i] = 2.0 * T[i - 1] - T[WennerSamples + i - 1];
}

namespace {

template <std::size_t N>
void convolveWith(const std::array<double, N> &filter, const Samples &samples, Curve &curve)
{
    constexpr int length = static_cast<int>(N) - 1;
    constexpr int points = SoundingState::soundingPoints;
    constexpr int pairs = points / laneCount;
    // Sums i and i + 1 side by side, each formed in increasing j from 0.0.
    Lanes sum[pairs] = {};
    for (int j = 1; j <= length; ++j) {
        const double f = filter[j];
        // Unrolled, so the nine sums stay in registers.
#pragma GCC unroll 16
        for (int pair = 0; pair < pairs; ++pair)
            sum[pair] = sum[pair] + f * load(&samples[laneCount * pair + 1 + length - j]);
    }
    for (int pair = 0; pair < pairs; ++pair)
        store(&curve[laneCount * pair + 1], sum[pair]);
    const auto sample = [&samples](int index) { return samples[index]; };
    for (int i = laneCount * pairs + 1; i <= points; ++i)
        curve[i] = filtered(filter, sample, i);
}

} // namespace

void convolve(const SoundingState &state, const Samples &samples, Curve &curve)
{
    if (state.whichArray == ArrayType::Schlumberger)
        convolveWith(state.SchlumbergerFilter(), samples, curve);
    else
        convolveWith(state.WennerFilter(), samples, curve);
}

} // namespace engine
