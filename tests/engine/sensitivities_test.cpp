/*
 * Checks the derivative runs that fill the rows of q: a row holds one column per parameter, then
 * the calculated value in the column after them. Parameters come in the order of p, thicknesses
 * first and then resistivities, so a test must fill p from the layers before it starts a run. The
 * results are held against sums of the filter coefficients, reference numbers, the forward curve
 * of Calculations, central differences and a closed form. A second mode, which gives values alone,
 * is checked to leave the derivative columns as they were.
 */
#include "enginetestsupport.h"

#include "forwardrun.h"
#include "sensitivities.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace enginetest;
using engine::SoundingState;

// Passed as the argument v of a run: with 0 it fills the derivative columns and the value column,
// with 1 the derivative columns stay as they were.
constexpr double valuesAndDerivatives = 0;
constexpr double valuesOnly = 1;
// The same sums formed through another path (other abscissa origin, the log of an exp): a few
// units in the last place, grown by the filter's cancellations.
constexpr double roundingTolerance = 1e-12;

// The state with p filled from the model, as the inversion fills it.
std::unique_ptr<SoundingState> stateWithParameters(const std::vector<Layer> &model, engine::ArrayType array)
{
    // The half-space has a resistivity but no thickness to vary, so nl layers give 2·nl − 1
    // parameters. Three layers give five: p(1) and p(2) are thicknesses, p(3) to p(5)
    // resistivities. The columns of q follow the same numbering.
    auto state = openedState(model, array);
    const int nl = state->layers.upperBound();
    state->p.resize(2 * nl - 1);
    for (int k = 1; k <= nl - 1; ++k)
        state->p(k) = state->layers(k).thickness;
    // Resistivities follow the nl − 1 thicknesses: with three layers, layer 1 goes to p(3) and the
    // half-space to p(5).
    for (int L = 1; L <= nl; ++L)
        state->p(nl - 1 + L) = state->layers(L).resistivity;
    return state;
}

void sensitivityRun(SoundingState &state, double v)
{
    // Any array other than Schlumberger takes the Wenbip path, so a further array type would need
    // its own branch here.
    if (state.whichArray == Schlumberger)
        engine::Schlum(state, v);
    else
        engine::Wenbip(state, v);
}

// Two layers over a half-space, hence M = 5 parameters in the tests that use this model, and the
// value in column 6.
const std::vector<Layer> threeLayers = {{5, 50}, {20, 500}, {halfSpaceOnly, 20}};

// A half-space alone has one parameter, its resistivity, so column 1 is the derivative and column
// 2 the value. The transform is then the resistivity at every depth: filtering gives 250 times the
// sum of the coefficients, and its derivative is the sum itself.
TEST(Sensitivities, HalfSpaceGivesTheFilterSums)
{
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = stateWithParameters({{halfSpaceOnly, 250}}, array);
        sensitivityRun(*state, valuesAndDerivatives);
        double filterSum = 0;
        if (array == Wenner)
            for (int j = 1; j <= 34; ++j)
                filterSum += state->WennerFilter()[j];
        else
            for (int j = 1; j <= 29; ++j)
                filterSum += state->SchlumbergerFilter()[j];
        for (int i = 1; i <= 19; ++i) {
            // Compared bit for bit, so the coefficients above are added in ascending index order;
            // another order could round differently.
            EXPECT_EQ(state->q[i][1], filterSum) << i;
            EXPECT_NEAR(state->q[i][2], 250 * filterSum, roundingTolerance * 250) << i;
        }
    }
}

TEST(Sensitivities, TwoLayerReferenceRows)
{
    // Two layers give three parameters, so the value stands in column 4. Six rows make a decade:
    // rows 1, 7, 13 and 19 are spacings of 1, 10, 100 and 1000 m. The numbers stay text because
    // about derives both the value and its tolerance from it.
    struct Case {
        const char *name;
        engine::ArrayType array;
        int row;
        const char *columns[4]; // ∂/∂h1, ∂/∂ρ1, ∂/∂ρ2, value
    } const cases[] = {
        {"Wenner 1 m", Wenner, 1, {"-0.0210134", "1.00056", "2.48891e-06", "100.059"}},
        {"Wenner 10 m", Wenner, 7, {"-7.90521", "1.28003", "0.010022", "138.025"}},
        {"Wenner 100 m", Wenner, 13, {"-28.5455", "2.89911", "0.340343", "630.253"}},
        {"Wenner 1000 m", Wenner, 19, {"-2.94735", "0.297845", "0.954278", "984.062"}},
        {"Schlumberger 1 m", Schlumberger, 1, {"-0.00760613", "1.00023", "1.0484e-05", "100.034"}},
        {"Schlumberger 10 m", Schlumberger, 7, {"-4.28817", "1.12996", "0.00436574", "117.362"}},
        {"Schlumberger 100 m", Schlumberger, 13, {"-29.2507", "2.97643", "0.243756", "541.399"}},
        {"Schlumberger 1000 m", Schlumberger, 19, {"-4.71292", "0.476245", "0.926082", "973.707"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = stateWithParameters({{10, 100}, {halfSpaceOnly, 1000}}, c.array);
        sensitivityRun(*state, valuesAndDerivatives);
        // Columns of q count from 1 and the array of texts from 0, hence k − 1.
        for (int k = 1; k <= 4; ++k) {
            const About expected = about(c.columns[k - 1]);
            EXPECT_NEAR(state->q[c.row][k], expected.value, expected.tolerance) << "column " << k;
        }
    }
}

TEST(Sensitivities, ValuesEqualTheForwardCurveAndTheSamplesBeyond)
{
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = stateWithParameters(threeLayers, array);
        // The forward run supplies both things compared below: the filtered curve in sounding and
        // the unfiltered samples in resCalcArray.
        engine::Calculations(*state);
        sensitivityRun(*state, valuesAndDerivatives);
        const int M = 5;
        for (int i = 1; i <= 19; ++i)
            EXPECT_NEAR(state->q[i][M + 1], state->sounding(i).appResistivity,
                        roundingTolerance * state->sounding(i).appResistivity) << i;
        // Rows beyond the spacings hold the unfiltered samples, up to the last row of q for
        // the Wenner array.
        const int lastRow = array == Wenner ? 52 : 47;
        // A filter of n coefficients moved over 19 spacings needs 19 + n − 1 samples: 52 for the
        // 34 Wenner coefficients, 47 for the 29 Schlumberger ones. The absolute value keeps the
        // tolerance from going negative with a sample.
        for (int j = 20; j <= lastRow; ++j)
            EXPECT_NEAR(state->q[j][M + 1], state->resCalcArray[j], roundingTolerance * std::fabs(state->resCalcArray[j]))
                << j;
    }
}

// By Euler's theorem the sum of ρ·∂/∂ρ over all layers then equals the value. The Wenner reference
// row at 1000 m shows it: 100 · 0.297845 + 1000 · 0.954278 = 984.062.
TEST(Sensitivities, ResistivityDerivativesSumToTheValue)
{
    // The transform is homogeneous of degree one in the resistivities.
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = stateWithParameters(threeLayers, array);
        sensitivityRun(*state, valuesAndDerivatives);
        for (int i = 1; i <= 19; ++i) {
            double sum = 0;
            // The offset 2 skips the two thicknesses in p and in the columns of q alike.
            for (int L = 1; L <= 3; ++L)
                sum += state->p(2 + L) * state->q[i][2 + L];
            EXPECT_NEAR(sum, state->q[i][6], roundingTolerance * state->q[i][6]) << i;
        }
    }
}

TEST(Sensitivities, DerivativesMatchCentralDifferencesOfTheForwardCurve)
{
    // Central differences with relative step 1e-5 are good to about 1e-8 of the curve.
    constexpr double relativeStep = 1e-5;
    // Ten times the expected error of the differences, taken relative to the value in column M +
    // 1.
    constexpr double differenceTolerance = 1e-7;
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        auto state = stateWithParameters(threeLayers, array);
        sensitivityRun(*state, valuesAndDerivatives);
        const int M = 5;
        for (int k = 1; k <= M; ++k) {
            SCOPED_TRACE("array " + engine::to_string(array) + ", parameter " + std::to_string(k));
            // Builds a fresh model with only parameter k scaled and runs the forward curve on it,
            // so the shifts of one parameter never carry over to the next. Parameters 3 to 5
            // belong to layers 1 to 3, hence k − 2.
            auto curveWith = [&](double factor) {
                auto shifted = openedState(threeLayers, array);
                const double value = state->p(k) * factor;
                if (k <= 2)
                    shifted->layers(k).thickness = value;
                else
                    shifted->layers(k - 2).resistivity = value;
                engine::Calculations(*shifted);
                return shifted;
            };
            const auto up = curveWith(1 + relativeStep);
            const auto down = curveWith(1 - relativeStep);
            // The full distance between the two shifted parameters: for p(1) = 5 it is 2 · 1e-5 ·
            // 5 = 1e-4.
            const double h = 2 * relativeStep * state->p(k);
            for (int i = 1; i <= 19; ++i) {
                const double difference = (up->sounding(i).appResistivity - down->sounding(i).appResistivity) / h;
                // Both sides are multiplied by the parameter, which turns thickness and
                // resistivity derivatives alike into resistivities, comparable with a tolerance
                // taken from the curve.
                EXPECT_NEAR(state->q[i][k] * state->p(k), difference * state->p(k),
                            differenceTolerance * state->q[i][M + 1]) << i;
            }
        }
    }
}

TEST(Sensitivities, ValuesOnlyLeavesTheDerivativeColumnsUntouched)
{
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = stateWithParameters(threeLayers, array);
        sensitivityRun(*state, valuesAndDerivatives);
        const auto full = state->q;
        const int M = 5;
        for (int i = 1; i <= 52; ++i)
            for (int k = 1; k <= M + 1; ++k)
                state->q[i][k] = 1000 * i + k; // a pattern no run writes
        // The pattern differs in each cell (row 7, column 3 holds 7003), so a write to a
        // derivative column shows up, even one that only moves values between cells.
        sensitivityRun(*state, valuesOnly);
        for (int i = 1; i <= 52; ++i)
            for (int k = 1; k <= M; ++k)
                ASSERT_EQ(state->q[i][k], 1000 * i + k) << i << "," << k;
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(state->q[i][M + 1], full[i][M + 1]) << i;
    }
}

TEST(TransformInv, HomogeneousModelHasTheClosedFormDerivatives)
{
    // With every resistivity ρ0, T = ρ0 at every depth and r = 1: thickness derivatives vanish,
    // layer L's resistivity derivative is 2·t(L)/(1 + t(L)) times (1 − t)/(1 + t) of every layer
    // above, and the half-space's is the product of those factors of all layers.
    constexpr double rho0 = 70;
    const std::vector<Layer> model = {{3, rho0}, {8, rho0}, {20, rho0}, {halfSpaceOnly, rho0}};
    auto state = stateWithParameters(model, Wenner);
    const double x = std::log(12.0);
    const int M = 7;
    // Fills row 1 of q for one abscissa x, the logarithm of a length; lambda below is exp(−x).
    // Four layers give M = 7 parameters: three thicknesses, then four resistivities.
    engine::TransformInv(*state, x, valuesAndDerivatives, 1, M);
    const double lambda = 1 / 12.0;
    double above = 1; // Π (1 − t)/(1 + t) of the layers above
    for (int L = 1; L <= 3; ++L) {
        SCOPED_TRACE(L);
        // For the first layer t = tanh(3/12) = 0.2449, so its resistivity derivative is 0.3935 and
        // the factor it passes down is 0.6065. The two add up to 1.
        const double t = std::tanh(lambda * model[L - 1].thickness);
        EXPECT_NEAR(state->q[1][L], 0, 1e-13);
        EXPECT_NEAR(state->q[1][3 + L], 2 * t / (1 + t) * above, 1e-13);
        // Updated only after the layer's own check, because a layer is damped by those above it
        // and not by itself.
        above *= (1 - t) / (1 + t);
    }
    // After the loop the product covers all three layers, exp(−2 · 31/12) = 0.0057, which is what
    // remains for the half-space.
    EXPECT_NEAR(state->q[1][M], above, 1e-13);
    EXPECT_NEAR(state->q[1][M + 1], rho0, 1e-12);
}

} // namespace
