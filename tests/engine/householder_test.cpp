/*
 * Tests the damped least squares step that engine::Orfac1, Orfac2 and Backsub compute together.
 * Orfac1 factorises the matrix in the state once; Orfac2 then adds a damping and Backsub solves
 * for the step, and this pair can be repeated with other dampings. problem() makes up a matrix and
 * residuals, stateFor() loads them into a state, and normalEquationStep() solves the same problem
 * by a different route for comparison.
 */
#include "householder.h"
#include "soundingstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::SoundingState;
using Matrix = std::vector<std::vector<double>>; // [row][column] from 0

// Orthogonal factorisations against normal equations solved by elimination: agreement to
// rounding of a well-conditioned system.
constexpr double solverTolerance = 1e-10;

// Deterministic entries in [-1, 1) without structure (the fractional part of a scaled sine).
double entry(int i, int k, int seed)
{
    const double s = std::sin(12.9898 * (i + 1) + 78.233 * (k + 1) + 37.719 * seed) * 43758.5453;
    return 2 * (s - std::floor(s)) - 1;
}

// The step of (JᵀJ + μ²·I)·δ = Jᵀ·r by Gaussian elimination with partial pivoting.
std::vector<double> normalEquationStep(const Matrix &J, const std::vector<double> &r, double mu)
{
    const int m = static_cast<int>(J.size());
    const int n = static_cast<int>(J[0].size());
    // The extra column n holds the right side Jᵀ·r, so the row operations below treat it along
    // with the matrix.
    Matrix A(n, std::vector<double>(n + 1, 0));
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b)
            for (int i = 0; i < m; ++i)
                A[a][b] += J[i][a] * J[i][b];
        // Makes the matrix solvable even when a column of J is zero: that diagonal element is then
        // mu² instead of 0. With mu = 0 the columns of J must be independent.
        A[a][a] += mu * mu;
        for (int i = 0; i < m; ++i)
            A[a][n] += J[i][a] * r[i];
    }
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int a = c + 1; a < n; ++a)
            if (std::fabs(A[a][c]) > std::fabs(A[pivot][c]))
                pivot = a;
        // Swaps whole rows, right side included, so the order of the unknowns stays.
        std::swap(A[c], A[pivot]);
        for (int a = c + 1; a < n; ++a) {
            const double f = A[a][c] / A[c][c];
            for (int b = c; b <= n; ++b)
                A[a][b] -= f * A[c][b];
        }
    }
    std::vector<double> x(n);
    // From the last unknown upwards, as each row needs the ones after it.
    for (int c = n - 1; c >= 0; --c) {
        double s = A[c][n];
        for (int b = c + 1; b < n; ++b)
            s -= A[c][b] * x[b];
        x[c] = s / A[c][c];
    }
    return x;
}

// J has a row for each spacing and a column for each parameter; r has one residual for each row.
struct Problem {
    Matrix J;
    std::vector<double> r;
};

Problem problem(int m, int n, int seed, int zeroColumn = -1)
{
    Problem pr{Matrix(m, std::vector<double>(n)), std::vector<double>(m)};
    for (int i = 0; i < m; ++i) {
        for (int k = 0; k < n; ++k)
            pr.J[i][k] = k == zeroColumn ? 0 : entry(i, k, seed);
        // Column n + 3 is beyond those used for J, so the residuals do not repeat one of its
        // columns.
        pr.r[i] = entry(i, n + 3, seed);
    }
    return pr;
}

std::unique_ptr<SoundingState> stateFor(const Problem &pr)
{
    auto state = std::make_unique<SoundingState>();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one.
    EXPECT_TRUE(engine::setGeometry(*state, {.numSpacings = static_cast<int>(pr.J.size())}));
    const int n = static_cast<int>(pr.J[0].size());
    // step() returns as many values as p1 holds, so its size must be the number of parameters.
    state->p1.resize(n);
    for (int i = 1; i <= state->numSpacings(); ++i) {
        // The state counts rows and columns from 1, the test's matrix from 0.
        for (int k = 1; k <= n; ++k)
            state->q[i][k] = pr.J[i - 1][k - 1];
        state->r1[i] = pr.r[i - 1];
    }
    return state;
}

// Needs Orfac1 to have run on this state, and nc must be the number it returned.
std::vector<double> step(SoundingState &state, int nc, int n, double mu)
{
    engine::Orfac2(state, mu, n);
    engine::Backsub(state, nc, n);
    return std::vector<double>(state.p1.begin(), state.p1.end());
}

TEST(Householder, StepSolvesTheDampedNormalEquations)
{
    struct Case {
        const char *name;
        int m, n;
        double mu;
        int zeroColumn; // -1: none
    } const cases[] = {
        {"tall, damped", 19, 5, 0.3, -1},
        {"square", 5, 5, 0.1, -1},           // the last column gets no reflection
        {"one parameter", 7, 1, 0.5, -1},
        {"undamped, full rank", 10, 4, 0, -1},
        {"many parameters", 19, 19, 0.05, -1},
        {"a zero column", 10, 4, 0.2, 2},
        {"a zero first column", 10, 4, 0.2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Problem pr = problem(c.m, c.n, 1, c.zeroColumn);
        auto state = stateFor(pr);
        const int nc = engine::Orfac1(*state, c.n);
        // The number of reflections made. In a square matrix the last column has nothing below its
        // diagonal to clear, so 5 by 5 gives 4 and 19 by 19 gives 18.
        EXPECT_EQ(nc, c.m == c.n ? c.n - 1 : c.n);
        const std::vector<double> got = step(*state, nc, c.n, c.mu);
        const std::vector<double> expected = normalEquationStep(pr.J, pr.r, c.mu);
        for (int k = 0; k < c.n; ++k)
            EXPECT_NEAR(got[k], expected[k], solverTolerance * (1 + std::fabs(expected[k]))) << k;
        if (c.zeroColumn >= 0) {
            // A parameter without influence must not move: its equation is reduced to mu²·δ = 0,
            // here 0.04·δ = 0.
            EXPECT_NEAR(got[c.zeroColumn], 0, solverTolerance);
        }
    }
}

TEST(Householder, OneParameterStepIsTheDampedProjection)
{
    const Problem pr = problem(7, 1, 4);
    auto state = stateFor(pr);
    constexpr double mu = 0.5;
    double jr = 0;
    double jj = 0;
    for (int i = 0; i < 7; ++i) {
        jr += pr.J[i][0] * pr.r[i];
        jj += pr.J[i][0] * pr.J[i][0];
    }
    const int nc = engine::Orfac1(*state, 1);
    // With one parameter the normal equations are a single division, so the expected value needs
    // no solver; the damping adds 0.25 to the divisor.
    EXPECT_NEAR(step(*state, nc, 1, mu)[0], jr / (jj + mu * mu), solverTolerance);
}

TEST(Householder, VeryLargeDampingTendsToTheScaledGradient)
{
    const Problem pr = problem(12, 3, 2);
    auto state = stateFor(pr);
    constexpr double mu = 1e4;
    const int nc = engine::Orfac1(*state, 3);
    const std::vector<double> got = step(*state, nc, 3, mu);
    for (int k = 0; k < 3; ++k) {
        double gradient = 0;
        for (int i = 0; i < 12; ++i)
            gradient += pr.J[i][k] * pr.r[i];
        // mu² is 1e8, while no element of JᵀJ exceeds 12, the number of rows, as the entries lie
        // within -1 and 1. The step is therefore close to gradient / mu², with an error well below
        // the 1e-6 allowed.
        EXPECT_NEAR(got[k] * mu * mu, gradient, 1e-6 * (1 + std::fabs(gradient))) << k;
    }
}

TEST(Householder, DampedStagesRepeatOnOneFactorisation)
{
    const Problem pr = problem(19, 5, 3);
    auto state = stateFor(pr);
    const int nc = engine::Orfac1(*state, 5);
    const auto factor = state->q;
    const std::vector<double> first = step(*state, nc, 5, 0.3);
    const auto damped = state->q1;
    const std::vector<double> other = step(*state, nc, 5, 0.45);
    // Returns to the first damping after another one. The results must be equal to the last bit,
    // so nothing of the 0.45 stage may linger in the state.
    const std::vector<double> again = step(*state, nc, 5, 0.3);
    EXPECT_EQ(first, again);
    EXPECT_EQ(state->q, factor); // Orfac2 and Backsub leave the first factor as it was
    EXPECT_EQ(state->q1, damped); // and Backsub the second
    // The step in between must be right as well, not merely leave the others undisturbed.
    const std::vector<double> expected = normalEquationStep(pr.J, pr.r, 0.45);
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(other[k], expected[k], solverTolerance * (1 + std::fabs(expected[k]))) << k;
}

} // namespace
