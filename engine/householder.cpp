#include "householder.h"

#include "engineutilities.h"
#include "soundingstate.h"
#include "vectorstate.h"

#include <cmath>

// Householder triangularisation as in Lawson & Hanson, "Solving Least Squares Problems" (1974);
// the damping block is reduced in a second stage so that a new damping factor costs only that.

namespace engine {

namespace {

// 1 to as many columns as rows (the spacings in use, at most 19): the rows and columns the
// work arrays hold for the factors and the damping block.
bool fits(const SoundingState &state, std::int32_t n)
{
    return n >= 1 && n <= state.numSpacings();
}

} // namespace

std::int32_t Orfac1(SoundingState &state, std::int32_t n)
{
    clearUpperVectorState();
    if (!fits(state, n))
        return refusedFactorisation;
    auto &q = state.q;
    const std::int32_t m = state.numSpacings();
    const std::int32_t nc = m == n ? n - 1 : n; // a square matrix's last column needs none
    for (std::int32_t k = 1; k <= nc; ++k) {
        double sigma = 0;
        for (std::int32_t i = k; i <= m; ++i)
            sigma = sigma + Utilities::sqr(q[i][k]);
        if (sigma == 0) {
            q[m + 1][k] = 0; // null reflector: applying it changes nothing
            continue;
        }
        double s = std::sqrt(sigma);
        if (q[k][k] > 0)
            s = -s;
        const double d = std::sqrt(2 * s * (s - q[k][k]));
        for (std::int32_t i = k + 1; i <= m; ++i)
            q[i][k] = -q[i][k] / d;
        q[m + 1][k] = (s - q[k][k]) / d;
        q[k][k] = s;
        for (std::int32_t j = k + 1; j <= n; ++j) {
            double f = q[k][j] * q[m + 1][k];
            for (std::int32_t i = k + 1; i <= m; ++i)
                f = f + q[i][j] * q[i][k];
            q[k][j] = q[k][j] - 2 * f * q[m + 1][k];
            for (std::int32_t i = k + 1; i <= m; ++i)
                q[i][j] = q[i][j] - 2 * f * q[i][k];
        }
    }
    return nc;
}

bool Orfac2(SoundingState &state, double mu, std::int32_t n)
{
    clearUpperVectorState();
    if (!fits(state, n))
        return false;
    const auto &q = state.q;
    auto &q1 = state.q1;
    for (std::int32_t k = 1; k <= n; ++k) {
        for (std::int32_t j = k + 1; j <= n; ++j)
            q1[k][j] = 0;
        q1[k][k] = mu;
        double sigma = Utilities::sqr(q[k][k]);
        for (std::int32_t i = 1; i <= k; ++i)
            sigma = sigma + Utilities::sqr(q1[i][k]);
        double s = std::sqrt(sigma);
        if (q[k][k] > 0)
            s = -s;
        const double d = std::sqrt(2 * s * (s - q[k][k]));
        q1[n + 2][k] = (s - q[k][k]) / d;
        for (std::int32_t i = 1; i <= k; ++i)
            q1[i][k] = -q1[i][k] / d;
        q1[k + 1][k] = s; // the diagonal R′(k, k)
        for (std::int32_t j = k + 1; j <= n; ++j) {
            double f = q[k][j] * q1[n + 2][k];
            for (std::int32_t i = 1; i <= k; ++i)
                f = f + q1[i][j] * q1[i][k];
            for (std::int32_t i = 1; i <= k; ++i)
                q1[i][j] = q1[i][j] - 2 * f * q1[i][k];
            q1[j + 1][k] = q[k][j] - 2 * f * q1[n + 2][k]; // R′(k, j)
        }
    }
    return true;
}

bool Backsub(SoundingState &state, std::int32_t nc, std::int32_t n)
{
    clearUpperVectorState();
    if (!fits(state, n) || nc < 0 || nc > n || state.p1.upperBound() < n)
        return false;
    const auto &q = state.q;
    const auto &q1 = state.q1;
    const std::int32_t m = state.numSpacings();
    // Data rows 1..m, then the damping rows m + 1..m + n.
    constexpr int rightHandSideRows = 60;
    std::array<double, rightHandSideRows + 1> b{};
    for (std::int32_t i = 1; i <= m; ++i)
        b[i] = state.r1[i];
    for (std::int32_t k = 1; k <= nc; ++k) {
        double f = b[k] * q[m + 1][k];
        for (std::int32_t i = k + 1; i <= m; ++i)
            f = f + b[i] * q[i][k];
        b[k] = b[k] - 2 * f * q[m + 1][k];
        for (std::int32_t i = k + 1; i <= m; ++i)
            b[i] = b[i] - 2 * f * q[i][k];
    }
    for (std::int32_t i = 1; i <= n; ++i)
        b[m + i] = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        double f = q1[n + 2][k] * b[k];
        for (std::int32_t i = 1; i <= k; ++i)
            f = f + b[m + i] * q1[i][k];
        b[k] = b[k] - 2 * f * q1[n + 2][k];
        for (std::int32_t i = 1; i <= k; ++i)
            b[m + i] = b[m + i] - 2 * f * q1[i][k];
    }
    for (std::int32_t c = n; c >= 1; --c) {
        double solved = 0;
        for (std::int32_t j = c + 1; j <= n; ++j)
            solved = solved + q1[j + 1][c] * state.p1(j);
        state.p1(c) = (b[c] - solved) / q1[c + 1][c];
    }
    return true;
}

} // namespace engine
