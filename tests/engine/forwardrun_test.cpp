/*
 * Tests engine::Calculations, the forward run that writes the calculated curve into the state and
 * returns its texts. Most tests open a state with a model, run it and read appResistivity at
 * points 1 to 19. Besides quoted values, the curves are measured against imageSeries(), an
 * independent two-layer solution that is itself checked first against quoted values. Other tests
 * cover odd models, reuse of one state and the texts.
 */
#include "enginetestsupport.h"

#include "engineutilities.h"
#include "forwardrun.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace enginetest;
using engine::SoundingState;


// Runs the model in a fresh state, so nothing carries over between curves. The array has 20
// elements to let the index be the point's number; element 0 stays 0, which lets tests compare
// whole arrays with ==.
std::array<double, 20> curveOf(const std::vector<Layer> &model, engine::ArrayType array)
{
    auto state = openedState(model, array);
    engine::Calculations(*state);
    std::array<double, 20> curve{};
    for (int i = 1; i <= 19; ++i)
        curve[i] = state->sounding(i).appResistivity;
    return curve;
}

TEST(ForwardRun, MatchesTheReferenceCurves)
{
    struct Case {
        const char *name;
        engine::ArrayType array;
        std::vector<Layer> model;
        const char *at1m, *at10m, *at100m, *at1000m;
    } const cases[] = {
        {"two layers, Wenner", Wenner, {{10, 100}, {halfSpaceOnly, 1000}}, "100.059", "138.025", "630.253", "984.062"},
        {"two layers, Schlumberger", Schlumberger, {{10, 100}, {halfSpaceOnly, 1000}}, "100.034", "117.362", "541.399", "973.707"},
        {"three layers, Wenner", Wenner, {{5, 50}, {20, 500}, {halfSpaceOnly, 20}}, "50.2686", "109.506", "84.4406", "20.0788"},
        {"three layers, Schlumberger", Schlumberger, {{5, 50}, {20, 500}, {halfSpaceOnly, 20}}, "50.0925", "86.763", "129.154", "20.1498"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto curve = curveOf(c.model, c.array);
        const char *quoted[] = {c.at1m, c.at10m, c.at100m, c.at1000m};
        for (int d = 0; d < 4; ++d) {
            const About expected = about(quoted[d]);
            // decadeSpacings turns 0 to 3 into points 1, 7, 13 and 19, the spacings of 1, 10, 100
            // and 1000 m.
            EXPECT_NEAR(curve[decadeSpacings[d]], expected.value, expected.tolerance) << quoted[d];
        }
    }
}

TEST(ForwardRun, HalfSpaceGivesTheFilterSumTimesItsResistivity)
{
    const auto wenner = curveOf({{halfSpaceOnly, 100}}, Wenner);
    const auto schlumberger = curveOf({{halfSpaceOnly, 100}}, Schlumberger);
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        // Over a uniform ground each filter sample is the resistivity itself, so the result is 100
        // times the sum of the coefficients. The comparison is exact: adding the products in
        // another order may change the last bits and fail here.
        EXPECT_EQ(wenner[i], 99.99999999999999);       // the 34 products summed in order
        EXPECT_NEAR(schlumberger[i], 100.00003, 1e-9);   // the coefficients sum to 1.0000003
    }
}

TEST(ForwardRun, LayerOfZeroThicknessChangesNothing)
{
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        // A layer without thickness is tried on top and in between. Whole curves are compared for
        // equality, so not even the rounding may change.
        EXPECT_EQ(curveOf({{0, 30}, {10, 100}, {halfSpaceOnly, 1000}}, array),
                  curveOf({{10, 100}, {halfSpaceOnly, 1000}}, array));
        EXPECT_EQ(curveOf({{10, 100}, {0, 7}, {halfSpaceOnly, 1000}}, array),
                  curveOf({{10, 100}, {halfSpaceOnly, 1000}}, array));
    }
}

TEST(ForwardRun, ComputesAll19PointsWhateverTheSpacingsInUse)
{
    auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
    // The step between spacings stays, so points 6 to 19 keep their positions and can be compared
    // with the full run's.
    ASSERT_TRUE(setNumSpacings(*state, 5));
    engine::Calculations(*state);
    const auto full = curveOf({{10, 100}, {halfSpaceOnly, 1000}}, Wenner);
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(state->sounding(i).appResistivity, full[i]) << i;
}

TEST(ForwardRun, SchlumbergerLeavesTheLastWennerSamples)
{
    auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
    engine::Calculations(*state);
    // A copy, since the next run works on the same array in the state.
    const auto wennerSamples = state->resCalcArray;
    state->whichArray = Schlumberger;
    engine::Calculations(*state);
    // The Schlumberger run writes none of the samples 48 to 52, so the Wenner values remain in
    // them.
    for (int i = 48; i <= 52; ++i)
        EXPECT_EQ(state->resCalcArray[i], wennerSamples[i]) << i;
    // Equal to the value from a fresh state, so the remaining samples do not reach this result.
    EXPECT_EQ(state->sounding(19).appResistivity, curveOf({{10, 100}, {halfSpaceOnly, 1000}}, Schlumberger)[19]);
}

TEST(ForwardRun, GivesTheTextsOfItsResult)
{
    auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
    const engine::ForwardRun run = engine::Calculations(*state);
    EXPECT_TRUE(run.ran());
    EXPECT_EQ(run.refusal, "");
    // 100 ohm-m is 1000 / 100 = 10 mS/m and 1000 ohm-m is 1 mS/m. The result lies between the two,
    // closer to the upper layer.
    EXPECT_EQ(run.EM31Text, "EM31 style apparent conductivity: 8.31 mS/m");
    // The RMS is 0 because the opened state has no observed values to differ from.
    EXPECT_EQ(run.statusText, "Model shown produced times and curves\nRMS: 0");
    EXPECT_TRUE(state->changed);
}

TEST(ForwardRun, ImpossibleModelsRunThroughAsIeeeValues)
{
    struct Case {
        const char *name;
        std::vector<Layer> model;
        double firstSpacing;
        bool notANumber; // every calculated value is NaN
    } const cases[] = {
        {"zero resistivity above the half-space", {{10, 0}, {halfSpaceOnly, 1000}}, 1, true},
        {"negative first spacing", {{10, 100}, {halfSpaceOnly, 1000}}, -1, true},
        {"zero first spacing", {{10, 100}, {halfSpaceOnly, 1000}}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = openedState(c.model);
        // The geometry is accepted even with a first spacing of 0 or -1; the effect shows only in
        // the calculated values.
        ASSERT_TRUE(setFirstSpacing(*state, c.firstSpacing));
        const engine::ForwardRun run = engine::Calculations(*state);
        // Holds in both directions: where notANumber is false, a single NaN fails the test, though
        // an infinite value would pass.
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(std::isnan(state->sounding(i).appResistivity), c.notANumber) << i;
        EXPECT_TRUE(run.ran());
        EXPECT_TRUE(state->changed);
    }
}

// Two-layer apparent resistivity by the method of images (Telford, Geldart & Sheriff, "Applied
// Geophysics", 2nd ed., 1990, the two-layer solutions for the Wenner and the Schlumberger array):
// with the reflection coefficient k = (ρ2 − ρ1)/(ρ2 + ρ1) and u = 2·n·h/x,
//   Wenner (spacing a = x):       ρa/ρ1 = 1 + 4·Σ k^n·(1/√(1 + u²) − 1/√(4 + u²))
//   Schlumberger (x = AB/2):      ρa/ρ1 = 1 + 2·Σ k^n·(1 + u²)^(−3/2)
double imageSeries(engine::ArrayType array, double rho1, double h, double rho2, double x)
{
    // For 100 over 1000 ohm-m, k = 900 / 1100 = 0.818. It is negative when the lower layer has the
    // smaller resistivity, and the terms then alternate in sign. Both resistivities must be
    // positive and finite: at |k| = 1 the weights never shrink and the loop would not end.
    const double k = (rho2 - rho1) / (rho2 + rho1);
    constexpr double negligibleWeight = 1e-18;
    double sum = 0;
    double weight = 1; // k^n
    // The number of terms depends on the contrast: about 207 for k = 0.818, some 2070 for a
    // contrast of 100. With equal resistivities k is 0, and the loop ends after one term.
    for (int n = 1; std::fabs(weight) > negligibleWeight; ++n) {
        weight *= k;
        const double u = 2 * n * h / x;
        // At very large spacings u tends to 0 and both forms to 2. The sum is then 2k / (1 - k),
        // which makes the result rho1 · (1 + k) / (1 - k) = rho2, as it must be.
        const double term = array == Wenner ? 4 * (1 / std::sqrt(1 + u * u) - 1 / std::sqrt(4 + u * u))
                                            : 2 / std::pow(1 + u * u, 1.5);
        sum += weight * term;
    }
    return rho1 * (1 + sum);
}

TEST(ImageSeries, AgreesWithTheQuotedClassicalValues)
{
    const char *wenner[] = {"100.07", "138.033", "630.267", "984.081"};
    const char *schlumberger[] = {"100.023", "117.353", "541.403", "973.716"};
    const double spacings[] = {1, 10, 100, 1000};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(spacings[d]);
        // These values differ slightly from those quoted for the forward run, 100.07 against
        // 100.059 at 1 m, because the engine's filters approximate what the series gives.
        EXPECT_NEAR(imageSeries(Wenner, 100, 10, 1000, spacings[d]), about(wenner[d]).value, about(wenner[d]).tolerance);
        EXPECT_NEAR(imageSeries(Schlumberger, 100, 10, 1000, spacings[d]), about(schlumberger[d]).value,
                    about(schlumberger[d]).tolerance);
    }
}

TEST(ForwardRun, TwoLayerCurvesFollowTheImageSeries)
{
    // Accuracy of the two linear filters over contrasts 1:100 to 100:1.
    constexpr double WennerTolerance = 0.007;
    constexpr double SchlumbergerTolerance = 0.002;
    const double contrasts[] = {0.01, 0.1, 1.0 / 3, 3, 10, 100};
    const double thicknesses[] = {10, 1}; // with spacings 1..1000 m: 0.1 h .. 100 h and h .. 1000 h
    constexpr double rho1 = 100;
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        const double tolerance = array == Wenner ? WennerTolerance : SchlumbergerTolerance;
        for (double contrast : contrasts) {
            for (double h : thicknesses) {
                SCOPED_TRACE("array " + engine::to_string(array) + ", contrast " + Str(contrast) + ", h " + Str(h));
                auto state = openedState({{h, rho1}, {halfSpaceOnly, rho1 * contrast}}, array);
                engine::Calculations(*state);
                for (int i = 1; i <= 19; ++i) {
                    // Taken from the state, so the series is evaluated at the very spacing the run
                    // used.
                    const double x = state->sounding(i).x;
                    const double exact = imageSeries(array, rho1, h, rho1 * contrast, x);
                    // The ratio makes the tolerance relative: 0.007 allows 0.7 % whether the curve
                    // is near 1 or near 10000 ohm-m.
                    EXPECT_NEAR(state->sounding(i).appResistivity / exact, 1, tolerance) << "x = " << x;
                }
            }
        }
    }
}

} // namespace
