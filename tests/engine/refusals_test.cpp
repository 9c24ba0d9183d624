#include "enginetestsupport.h"

#include "engine/forwardrun.h"
#include "engine/householder.h"
#include "engine/inversion.h"
#include "engine/measures.h"
#include "engine/sensitivities.h"
#include "engine/soundingstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace enginetest;
using engine::SoundingState;

// Two layers observed at every spacing, the parameters in p, then broken one way.
std::unique_ptr<SoundingState> brokenState(const std::function<void(SoundingState &)> &breakIt)
{
    auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
    for (auto &point : state->observations)
        point.appResistivity = 150;
    state->p.resize(3);
    state->p1.resize(3);
    breakIt(*state);
    return state;
}

TEST(Refusals, WindowedEntryPointsSayWhyAndChangeNothing)
{
    struct Case {
        const char *name;
        std::function<void(SoundingState &)> breakIt;
        const char *message;          // of the forward run, and of the inversion unless below
        const char *inversionMessage; // nullptr: the same
    } const cases[] = {
        {"a new record", [](SoundingState &s) { s = SoundingState(); }, "The model has no layers.  Add a layer first", nullptr},
        {"more spacings than the curve", [](SoundingState &s) { s.numSpacings = 20; s.observations.resize(20); },
         "Cannot use 20 spacings.  Use 1 to 19 spacings", "Cannot invert more than 19 spacings"},
        {"no spacing", [](SoundingState &s) { s.numSpacings = 0; }, "Cannot use 0 spacings.  Use 1 to 19 spacings", nullptr},
        {"a negative count", [](SoundingState &s) { s.numSpacings = -4; }, "Cannot use -4 spacings.  Use 1 to 19 spacings", nullptr},
        {"fewer observed points than spacings", [](SoundingState &s) { s.observations.resize(3); },
         "Only 3 observed points for 19 spacings", nullptr},
        {"one observed point", [](SoundingState &s) { s.observations.resize(1); }, "Only 1 observed point for 19 spacings", nullptr},
        {"a curve cut short", [](SoundingState &s) { s.sounding.resize(5); }, "The calculated curve holds 5 points instead of 19", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = brokenState(c.breakIt);
        const auto curveBefore = state->sounding;
        const auto samplesBefore = state->resCalcArray;

        RecordingWindow forward;
        EXPECT_FALSE(engine::Calculations(*state, forward));
        EXPECT_EQ(forward.calls, std::vector<std::string>{"MsgBox: " + std::string(c.message)});
        EXPECT_TRUE(std::isnan(engine::calcRMS(*state)));

        RecordingWindow inversion;
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state, inversion);
        EXPECT_EQ(outcome.stop, engine::InversionStop::Refused);
        EXPECT_FALSE(outcome.written());
        EXPECT_EQ(inversion.calls,
                  std::vector<std::string>{"MsgBox: " + std::string(c.inversionMessage ? c.inversionMessage : c.message)});

        EXPECT_FALSE(state->changed);
        EXPECT_EQ(state->resCalcArray, samplesBefore);
        ASSERT_EQ(state->sounding.upperBound(), curveBefore.upperBound());
        for (int i = 1; i <= curveBefore.upperBound(); ++i)
            EXPECT_EQ(state->sounding(i).appResistivity, curveBefore(i).appResistivity) << i;
    }
}

TEST(Refusals, AModelWithoutLayersHasNoCurveAndNoConductivity)
{
    const SoundingState state;
    engine::Curve curve{};
    curve[1] = 7;
    EXPECT_FALSE(engine::forwardCurve(state, curve));
    EXPECT_EQ(curve[1], 7);
    EXPECT_TRUE(std::isnan(engine::Transform(state, 0.5, 1, 1)));
    RecordingWindow window;
    EXPECT_TRUE(std::isnan(engine::calcEM31(state, window)));
    EXPECT_EQ(window.calls, std::vector<std::string>{"MsgBox: The model has no layers.  Add a layer first"});
}

TEST(Refusals, RoutinesWithoutAWindowRefuseWhatReachesBeyondTheirLists)
{
    constexpr double valuesOnly = 1;
    struct Case {
        const char *name;
        std::function<void(SoundingState &)> breakIt;
        std::function<bool(SoundingState &)> refused; // runs the routine; true when it refused
    } const cases[] = {
        {"Transform with another parameter count", [](SoundingState &) {},
         [](SoundingState &s) { return std::isnan(engine::Transform(s, 0.5, 1, 2)); }},
        {"callFilter into a curve cut short", [](SoundingState &s) { s.sounding.resize(18); },
         [](SoundingState &s) { return !engine::callFilter(s); }},
        {"Wenbip with 20 spacings", [](SoundingState &s) { s.numSpacings = 20; }, // rows up to 53
         [](SoundingState &s) { return !engine::Wenbip(s, valuesOnly); }},
        {"Schlum with no spacing", [](SoundingState &s) { s.numSpacings = 0; },
         [](SoundingState &s) { return !engine::Schlum(s, valuesOnly); }},
        {"Wenbip with p not sized for the layers", [](SoundingState &s) { s.p.resize(1); },
         [](SoundingState &s) { return !engine::Wenbip(s, valuesOnly); }},
        {"Schlum without the first calculated point", [](SoundingState &s) { s.sounding = {}; },
         [](SoundingState &s) { return !engine::Schlum(s, valuesOnly); }},
        {"TransformInv beyond the last row", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::TransformInv(s, 0.5, valuesOnly, 53, 3); }},
        {"TransformInv with another parameter count", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::TransformInv(s, 0.5, valuesOnly, 1, 5); }},
        {"CallFilterInv beyond the last column", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::CallFilterInv(s, 53); }},
        {"CallFilterInv with 20 spacings", [](SoundingState &s) { s.numSpacings = 20; },
         [](SoundingState &s) { return !engine::CallFilterInv(s, 1); }},
        {"Orfac1 with more columns than rows", [](SoundingState &s) { s.numSpacings = 2; },
         [](SoundingState &s) { return engine::Orfac1(s, 3) == engine::refusedFactorisation; }},
        {"Orfac1 with 20 spacings", [](SoundingState &s) { s.numSpacings = 20; },
         [](SoundingState &s) { return engine::Orfac1(s, 3) == engine::refusedFactorisation; }},
        {"Orfac2 with no column", [](SoundingState &) {}, [](SoundingState &s) { return !engine::Orfac2(s, 0.5, 0); }},
        {"Backsub with p1 too short", [](SoundingState &s) { s.p1.resize(2); },
         [](SoundingState &s) { return !engine::Backsub(s, 3, 3); }},
        {"Backsub with more reflectors than columns", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::Backsub(s, 4, 3); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = brokenState(c.breakIt);
        const SoundingState::WorkMatrix q = state->q;
        const SoundingState::WorkMatrix q1 = state->q1;
        EXPECT_TRUE(c.refused(*state));
        EXPECT_EQ(state->q, q);
        EXPECT_EQ(state->q1, q1);
    }
}

} // namespace
