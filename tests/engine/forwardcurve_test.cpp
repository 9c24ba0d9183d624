/*
 * Checks engine::forwardCurve, which computes an apparent resistivity curve from a sounding state
 * into an array of the caller's. Its results are held against quoted values, against what
 * engine::Calculations stores in the state, against the curve that comes with the sensitivities,
 * and against the separate code in enginereference. Points count from 1 to 19 throughout, and the
 * state must stay as it was.
 */
#include "enginetestsupport.h"
#include "referenceforward.h"

#include "forwardrun.h"
#include "sensitivities.h"
#include "soundingstate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <sstream>

namespace {

using namespace enginetest;
using engine::Curve;
using engine::SoundingState;

// Stricter than ==, which takes 0.0 and -0.0 as equal, and more lenient in one way: a NaN matches
// a NaN of the same bits, where == would report a difference.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(ForwardCurve, ReadyStateGivesTheReferenceCurvesWithoutAWindow)
{
    struct Case {
        const char *name;
        engine::ArrayType array;
        std::vector<engine::layer> model;
        const char *at1m, *at10m, *at100m, *at1000m;
    } const cases[] = {
        {"two layers, Wenner", Wenner, {{10, 100}, {0, 1000}}, "100.059", "138.025", "630.253", "984.062"},
        {"two layers, Schlumberger", Schlumberger, {{10, 100}, {0, 1000}}, "100.034", "117.362", "541.399", "973.707"},
        {"three layers, Wenner", Wenner, {{5, 50}, {20, 500}, {0, 20}}, "50.2686", "109.506", "84.4406", "20.0788"},
        {"three layers, Schlumberger", Schlumberger, {{5, 50}, {20, 500}, {0, 20}}, "50.0925", "86.763", "129.154", "20.1498"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<SoundingState>(SoundingState::ready());
        state->whichArray = c.array;
        // The layers go in as written, so the half-space keeps its thickness of 0 here, while
        // openedState() would replace it by halfSpaceThickness. The quoted curves must come out
        // either way.
        state->layers = {};
        for (const engine::layer &l : c.model)
            state->layers.append(l);
        Curve curve{};
        ASSERT_TRUE(engine::forwardCurve(*state, curve));
        const char *quoted[] = {c.at1m, c.at10m, c.at100m, c.at1000m};
        for (int d = 0; d < 4; ++d) {
            const About expected = about(quoted[d]);
            EXPECT_NEAR(curve[decadeSpacings[d]], expected.value, expected.tolerance) << quoted[d];
        }
        // A result written into the state would replace the -1 that stands for no value yet.
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(state->sounding(i).appResistivity, -1) << i; // the state is only read
    }
}

TEST(ForwardCurve, IsWhatTheForwardRunWritesIntoTheState)
{
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = openedState({{5, 50}, {20, 500}, {halfSpaceOnly, 20}}, array);
        Curve curve{};
        // Has to come before Calculations, which writes into the state: the curve is then computed
        // from the state as opened.
        ASSERT_TRUE(engine::forwardCurve(*state, curve));
        ASSERT_TRUE(engine::Calculations(*state).ran());
        for (int i = 1; i <= 19; ++i)
            EXPECT_TRUE(sameBits(curve[i], state->sounding(i).appResistivity)) << i;
    }
}

TEST(ForwardCurve, OneGeometryChangeReachesTheCurveAndTheSensitivities)
{
    // The forward curve samples from firstSpacing, the sensitivities from the first calculated
    // point's spacing: after setGeometry both stand on the same spacings.
    constexpr double roundingTolerance = 1e-12;
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = openedState({{5, 50}, {20, 500}, {halfSpaceOnly, 20}}, array);
        // First spacing 2.5 m, 12 spacings. Six steps make a decade, so point 7 lies at 2.5 · 10 =
        // 25 m.
        ASSERT_TRUE(engine::setGeometry(*state, {2.5, 12}));
        EXPECT_DOUBLE_EQ(state->sounding(7).x, 25);
        Curve curve{};
        ASSERT_TRUE(engine::forwardCurve(*state, curve));
        state->p.resize(5);
        // Thicknesses first, then resistivities. Three layers give 2 + 3 = 5 parameters, as the
        // half-space has no thickness to vary. The values must repeat the model above, or the two
        // curves would differ.
        const double parameters[] = {5, 20, 50, 500, 20};
        for (int k = 1; k <= 5; ++k)
            state->p(k) = parameters[k - 1];
        ASSERT_TRUE(array == Wenner ? engine::Wenbip(*state, 1) : engine::Schlum(*state, 1));
        // Columns 1 to 5 of q belong to the parameters; the column after them, 6, holds the
        // calculated curve. Only the 12 spacings in use are compared.
        for (int i = 1; i <= 12; ++i)
            EXPECT_NEAR(state->q[i][6], curve[i], roundingTolerance * curve[i]) << i;
    }
}

TEST(ForwardCurve, MatchesTheReferenceBitForBitOnRandomModels)
{
    constexpr int models = 10000;
    constexpr int mostLayers = 15;
    // The fixed seed makes a failing model come up again under the same number in the next run
    // with the same library.
    std::mt19937_64 random(18);
    int mismatches = 0;
    std::ostringstream first;
    // 17 digits tell any two doubles apart, so values that differ only in the last bit do not
    // print alike.
    first << std::setprecision(17);
    for (int n = 0; n < models; ++n) {
        auto state = std::make_unique<SoundingState>(SoundingState::ready());
        const int nl = std::uniform_int_distribution<int>(1, mostLayers)(random);
        state->layers = {};
        for (int L = 1; L <= nl; ++L)
            state->layers.append({decades(random, -2, 4), decades(random, -1, 5), false, false}); // 1 cm..10 km, 0.1 ohm-m..100 kohm-m
        ASSERT_TRUE(setFirstSpacing(*state, decades(random, -2, 2)));
        const double x = std::log(decades(random, -3, 5));
        // 2·nl - 1 is the number of parameters: nl resistivities and nl - 1 thicknesses, so 5 for
        // three layers.
        const double reference = enginereference::Transform(*state, x, 2 * nl - 1);
        const double single = engine::Transform(*state, x, 0, 2 * nl - 1);
        // The order of the two conditions matters: the counter rises only on a mismatch, and the
        // text is written only for the first one, while counting goes on.
        if (!sameBits(reference, single) && mismatches++ == 0)
            first << "model " << n << ", Transform at " << x << ": " << single << " != " << reference;
        for (engine::ArrayType array : {Wenner, Schlumberger}) {
            state->whichArray = array;
            const Curve expected = enginereference::forwardCurve(*state);
            Curve curve{};
            ASSERT_TRUE(engine::forwardCurve(*state, curve));
            for (int i = 1; i <= 19; ++i)
                if (!sameBits(curve[i], expected[i]) && mismatches++ == 0)
                    first << "model " << n << ", array " << array << ", point " << i << ": " << curve[i]
                          << " != " << expected[i];
        }
    }
    EXPECT_EQ(mismatches, 0) << first.str();
}

} // namespace
