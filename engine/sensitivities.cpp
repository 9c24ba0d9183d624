/*
 * Fills the work matrix q in two stages: transformInv writes the resistivity transform, and on
 * request its derivatives, one abscissa per row; callFilterInv then turns a column of samples into
 * one result per spacing. Schlum and Wenbip run both stages in that order and differ in their
 * abscissae, their row count and how they combine samples. TransformInv and CallFilterInv offer
 * each stage alone, so their caller must fill the rows before filtering them.
 */
#include "sensitivities.h"

#include "engineutilities.h"
#include "linearfilter.h"
#include "refusals.h"
#include "soundingstate.h"
#include "vectorstate.h"

#include <cmath>

namespace engine {

namespace {

constexpr double abscissaBound = 1e10;      // abscissae beyond it are replaced ...
constexpr double boundedAbscissa = 2.345678; // ... by this one
constexpr int SchlumbergerExtraRows = 28;    // samples beyond the spacings in use
constexpr int WennerExtraRows = 33;

bool valuesOnly(double v) { return v > 0; }

// p holds the parameters of the model in layers, M = 2·nl − 1 of them, and q has a column
// for each and one for the value.
bool parametersFit(const SoundingState &state, std::int32_t M)
{
    // Three layers give M = 5: two thicknesses and three resistivities. Column M + 1 must lie
    // within 52, so 26 layers (M = 51) are the most that pass.
    const std::int32_t nl = state.layers.upperBound();
    return nl >= 1 && M == 2 * nl - 1 && M == state.p.upperBound() && M + 1 <= SoundingState::workSize;
}

// A sensitivity run filters the samples of every spacing in use, from the first calculated
// point's spacing, for the parameters in p.
bool sensitivityRunFits(const SoundingState &state)
{
    return filtersRefusal(state).empty() && parametersFit(state, state.p.upperBound());
}

// Works upward from the half-space, adding one layer per pass. With three layers p(1..2) are
// thicknesses and p(3..5) resistivities: pass i = 2 takes p(2) and p(4), pass i = 3 takes p(1) and
// p(3). A single layer skips the loop and gives T = p(1).
void transformInv(SoundingState &state, double x, double v, std::int32_t j, std::int32_t M)
{
    if (x > abscissaBound)
        x = boundedAbscissa;
    const double lambda = 1 / std::exp(x);
    const std::int32_t nl = state.layers.upperBound();
    const bool derivatives = !valuesOnly(v);
    const OneBasedList<double> &p = state.p;
    auto &row = state.q[j];
    double T = p(M); // the transform of the half-space alone is its resistivity
    if (derivatives)
        row[M] = 1;
    for (std::int32_t i = 2; i <= nl; ++i) {
        const std::int32_t L = nl + 1 - i;
        const double h = p(L);
        const double rho = p(M + 1 - i);
        // The decaying exponential cannot overflow for a thick layer: e goes to 0, t to 1 and T to
        // rho, which hides whatever lies below.
        const double e = std::exp(-2 * lambda * h);
        const double t = (1 - e) / (1 + e); // tanh(λ·h)
        const double a = rho * t;
        const double below = T;             // T(i − 1)
        // With rho 100, t 0.5 and below 300, a is 50 and T is 350 / 2.5 = 140. When below equals
        // rho, T stays at rho.
        T = (a + below) / (1 + a * below / Utilities::sqr(rho));
        if (!derivatives)
            continue;
        const double r = below / rho;
        const double D = Utilities::sqr(1 + t * r);
        const double oneMinusR2 = 1 - Utilities::sqr(r);
        row[M + 1 - i] = (t * oneMinusR2 + 2 * t * below * (below + a) / Utilities::sqr(rho)) / D;
        row[L] = (4 * lambda * rho * e / Utilities::sqr(1 + e)) * oneMinusR2 / D;
        // Chain rule: the columns of deeper layers hold derivatives of T(i − 1), and g carries
        // them over to T(i). In the example above g is 0.75 / 6.25 = 0.12.
        const double g = (1 - Utilities::sqr(t)) / D; // ∂T(i)/∂T(i − 1)
        for (std::int32_t deeper = L + 1; deeper <= nl; ++deeper) {
            // The half-space has no thickness. Without this test the last pass would also scale
            // column nl, which holds the top layer's resistivity derivative.
            if (deeper < nl)
                row[deeper] = row[deeper] * g;
            row[deeper + nl - 1] = row[deeper + nl - 1] * g;
        }
    }
    row[M + 1] = T;
}

void callFilterInv(SoundingState &state, std::int32_t k)
{
    const auto sample = [&state, k](int index) { return state.q[index][k]; };
    // Results wait in s until the whole column is filtered, because sample reads the same rows of
    // q that the results go into.
    std::array<double, SoundingState::workSize + 1> s{};
    for (std::int32_t i = 1; i <= state.numSpacings(); ++i)
        s[i] = state.whichArray == ArrayType::Wenner ? filtered(state.WennerFilter(), sample, i)
                                     : filtered(state.SchlumbergerFilter(), sample, i);
    for (std::int32_t i = 1; i <= state.numSpacings(); ++i)
        state.q[i][k] = s[i];
}

// Filters column k for every column asked for: all of 1..M + 1, or M + 1 alone.
void filterColumns(SoundingState &state, double v, std::int32_t M)
{
    for (std::int32_t k = valuesOnly(v) ? M + 1 : 1; k <= M + 1; ++k)
        callFilterInv(state, k);
}

} // namespace

bool Schlum(SoundingState &state, double v)
{
    clearUpperVectorState();
    if (!sensitivityRunFits(state))
        return false;
    const std::int32_t M = state.p.upperBound();
    double x = firstSchlumbergerAbscissa(std::log(state.sounding(1).x), state.spacing());
    // 19 spacings fill 47 rows here; the Wenner run fills 52, the full height of q.
    for (std::int32_t j = 1; j <= state.numSpacings() + SchlumbergerExtraRows; ++j) {
        transformInv(state, x, v, j, M);
        x = x + state.spacing();
    }
    filterColumns(state, v, M);
    return true;
}

bool Wenbip(SoundingState &state, double v)
{
    clearUpperVectorState();
    if (!sensitivityRunFits(state))
        return false;
    const std::int32_t M = state.p.upperBound();
    const double ln2 = std::log(2.0);
    const bool derivatives = !valuesOnly(v);
    std::array<double, SoundingState::workSize + 1> w{};
    double x = firstWennerAbscissa(std::log(state.sounding(1).x), state.spacing());
    for (std::int32_t j = 1; j <= state.numSpacings() + WennerExtraRows; ++j) {
        auto &row = state.q[j];
        transformInv(state, x, v, j, M);
        // The first transform has to be saved in w before the second call, since both write into
        // row j.
        if (derivatives)
            for (std::int32_t k = 1; k <= M; ++k)
                w[k] = row[k];
        w[M + 1] = row[M + 1];
        transformInv(state, x + ln2, v, j, M);
        if (derivatives)
            for (std::int32_t k = 1; k <= M; ++k)
                row[k] = 2 * w[k] - row[k];
        row[M + 1] = 2 * w[M + 1] - row[M + 1];
        x = x + state.spacing();
    }
    filterColumns(state, v, M);
    return true;
}

bool TransformInv(SoundingState &state, double x, double v, std::int32_t j, std::int32_t M)
{
    clearUpperVectorState();
    if (j < 1 || j > SoundingState::workSize || !parametersFit(state, M))
        return false;
    transformInv(state, x, v, j, M);
    return true;
}

bool CallFilterInv(SoundingState &state, std::int32_t k)
{
    clearUpperVectorState();
    if (k < 1 || k > SoundingState::workSize || !filtersRefusal(state).empty())
        return false;
    callFilterInv(state, k);
    return true;
}

} // namespace engine
