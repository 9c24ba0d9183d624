/*
 * Checks the two measures taken of a sounding: the percentage misfit between observed and
 * calculated values, and the EM31 style conductivity of the layer model. The misfit tests place
 * both curves in the state by hand, so no forward run is involved. The conductivity tests need
 * only the layers and the coil separation, and look at both the number and the line of text made
 * from it.
 */
#include "enginetestsupport.h"

#include "engineutilities.h"
#include "measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace enginetest;

constexpr double none = -1; // an observed point without value
// Each observed point adds the square of 1 - calculated / observed, and points at or below 0 add
// nothing. For 100 against 110 and 200 against 180 the sum is 0.01 + 0.01 = 0.02. Over 2 spacings
// that gives 10 percent, over 4 about 7.07.
TEST(CalcRMS, DividesByTheSpacingsInUse)
{
    struct Case {
        const char *name;
        int numSpacings;
        std::vector<double> observed;
        std::vector<double> calculated;
        double rms;
    } const cases[] = {
        {"nothing observed", 4, {none, 0, none, -5}, {110, 180, 75, 50}, 0},
        {"one point unobserved", 4, {100, 200, none, 50}, {110, 180, 75, 50}, 7.0710678118654755}, // sqrt(0.02 / 4)
        {"points beyond the spacings in use", 2, {100, 200, 1, 1}, {110, 180, 75, 50}, 10},
        {"exact fit", 3, {10, 20, 30}, {10, 20, 30}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = openedState({{halfSpaceOnly, 100}});
        ASSERT_TRUE(setNumSpacings(*state, c.numSpacings));
        // Fills every listed point, even past the spacings in use, so that the case with 2
        // spacings shows the extra points being ignored.
        for (int i = 1; i <= static_cast<int>(c.observed.size()); ++i) {
            state->observations(i).appResistivity = c.observed[i - 1];
            state->setCalculated(i, c.calculated[i - 1]);
        }
        EXPECT_NEAR(engine::calcRMS(*state), c.rms, 1e-13);
    }
}

// The NaN has to carry through to the result and must not be skipped like an unobserved point,
// which would make a failed curve look like a perfect fit.
TEST(CalcRMS, NotANumberCalculatedValueGivesNotANumber)
{
    auto state = openedState({{halfSpaceOnly, 100}});
    state->observations(1).appResistivity = 100;
    state->setCalculated(1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(engine::calcRMS(*state)));
}

TEST(CalcEM31, MatchesTheReferenceConductivities)
{
    // Reference values are quoted to eight significant digits.
    constexpr double quotedTolerance = 6e-8;
    // A uniform half-space reads 1000 / resistivity whatever the coil separation, so 100 ohm-m
    // gives 10 mS/m. A top layer of no thickness leaves only the 1000 ohm-m below it, hence 1.
    struct Case {
        const char *name;
        std::vector<Layer> model;
        double coilSeparation;
        double conductivity; // mS/m
    } const cases[] = {
        {"half-space, default coils", {{halfSpaceOnly, 100}}, 3.67, 10},
        {"half-space, 1 m coils", {{halfSpaceOnly, 100}}, 1, 10},
        {"half-space, 12 m coils", {{halfSpaceOnly, 100}}, 12, 10},
        {"top layer of no thickness", {{0, 100}, {halfSpaceOnly, 1000}}, 3.67, 1},
        {"two layers, default coils", {{10, 100}, {halfSpaceOnly, 1000}}, 3.67, 8.3134768},
        {"two layers, 1 m coils", {{10, 100}, {halfSpaceOnly, 1000}}, 1, 9.0861885},
        {"three layers", {{5, 50}, {20, 500}, {halfSpaceOnly, 20}}, 3.67, 17.853244},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = openedState(c.model);
        state->EM31CoilSep = c.coilSeparation;
        const engine::EM31Reading reading = engine::calcEM31(*state);
        EXPECT_NEAR(reading.conductivity, c.conductivity, quotedTolerance * c.conductivity);
        EXPECT_EQ(reading.refusal, "");
    }
}

// The same reading of 8.3134768 is rounded to 3, 1 and 6 significant digits.
TEST(CalcEM31, WritesTheLineWithTheSignificantDigitsInForce)
{
    struct Case {
        int digits;
        const char *line;
    } const cases[] = {
        {3, "EM31 style apparent conductivity: 8.31 mS/m"},
        {1, "EM31 style apparent conductivity: 8 mS/m"},
        {6, "EM31 style apparent conductivity: 8.31348 mS/m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits);
        auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
        state->significantDigits = c.digits;
        EXPECT_EQ(engine::calcEM31(*state).text, c.line);
    }
}

TEST(CalcEM31, ImpossibleValuesStillWriteALine)
{
    // Zero resistivity means infinite conductivity. Without a coil separation the two-layer model
    // has no defined reading, whereas a half-space does not depend on the separation and still
    // gives its 1.00.
    struct Case {
        const char *name;
        std::vector<Layer> model;
        double coilSeparation;
        const char *line;
    } const cases[] = {
        {"zero resistivity on top", {{10, 0}, {halfSpaceOnly, 1000}}, 3.67, "EM31 style apparent conductivity: INF mS/m"},
        {"no coil separation", {{10, 100}, {halfSpaceOnly, 1000}}, 0, "EM31 style apparent conductivity: NaN mS/m"},
        {"no coil separation, half-space", {{halfSpaceOnly, 1000}}, 0, "EM31 style apparent conductivity: 1.00 mS/m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = openedState(c.model);
        state->EM31CoilSep = c.coilSeparation;
        EXPECT_EQ(engine::calcEM31(*state).text, c.line);
    }
}

} // namespace
