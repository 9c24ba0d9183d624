/*
 * Puts sounding states into conditions the engine's routines cannot work with and checks that each
 * routine refuses and leaves the state as it was. Every case starts from the same two-layer state,
 * which a small function then breaks in one way. Routines that return texts must give the reason
 * in words, while the lower-level ones signal refusal through NaN, false or a special value.
 * Curves, samples and work matrices are copied after the breaking and compared after the call.
 */
#include "enginetestsupport.h"

#include "forwardrun.h"
#include "householder.h"
#include "inversion.h"
#include "measures.h"
#include "sensitivities.h"
#include "soundingstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace enginetest;
using engine::SoundingState;

// Two layers observed at every spacing, the parameters in p, then broken one way.
std::unique_ptr<SoundingState> brokenState(const std::function<void(SoundingState &)> &breakIt)
{
    auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
    for (auto &point : state->observations)
        point.appResistivity = 150;
    // Two layers have 2 * 2 - 1 = 3 parameters, so p and p1 fit the model until a case changes
    // them.
    state->p.resize(3);
    state->p1.resize(3);
    // Runs last, so that it can undo any of the setup above, even by replacing the whole state.
    breakIt(*state);
    return state;
}

// The state with its lists and parameters but without its filters, as a new record has them.
void unloadFilters(SoundingState &s)
{
    // Starts from a new record and copies over only the four members named here, so everything
    // else, the filters included, returns to its initial value.
    SoundingState unloaded;
    unloaded.layers = s.layers;
    unloaded.observations = s.observations;
    unloaded.p = s.p;
    unloaded.p1 = s.p1;
    s = unloaded;
}

constexpr char notReady[] = "The sounding is not ready: its filter coefficients are not loaded";

// The forward run and the inversion must refuse with the same text. The inversion runs on the
// state the refused forward run left, so the final comparison covers both.
TEST(Refusals, OperationsWithTextsSayWhyAndChangeNothing)
{
    struct Case {
        const char *name;
        std::function<void(SoundingState &)> breakIt;
        const char *message; // of the forward run and the inversion
        // calcRMS needs only observed and calculated values. It therefore still works without
        // filters, but returns NaN when there are fewer observed points than spacings.
        bool rmsRefused;     // the misfit has nothing to read either
    } const cases[] = {
        {"a new record", [](SoundingState &s) { s = SoundingState(); }, "The model has no layers.  Add a layer first", true},
        {"a model on a new record", unloadFilters, notReady, false}, // no longer an all-zero curve
        {"fewer observed points than spacings", [](SoundingState &s) { s.observations.resize(3); },
         "Only 3 observed points for 19 spacings", true},
        {"one observed point", [](SoundingState &s) { s.observations.resize(1); }, "Only 1 observed point for 19 spacings", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = brokenState(c.breakIt);
        std::vector<double> curveBefore;
        for (int i = 1; i <= SoundingState::soundingPoints; ++i)
            curveBefore.push_back(state->sounding(i).appResistivity);
        // Copied separately because the samples are an intermediate result: a refusal that came
        // too late could alter them and still leave the curve untouched.
        const auto samplesBefore = state->resCalcArray;

        const engine::ForwardRun run = engine::Calculations(*state);
        EXPECT_FALSE(run.ran());
        EXPECT_EQ(run.refusal, c.message);
        EXPECT_EQ(run.EM31Text, "");
        EXPECT_EQ(run.statusText, "");
        EXPECT_EQ(std::isnan(engine::calcRMS(*state)), c.rmsRefused);

        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        EXPECT_EQ(outcome.stop, engine::InversionStop::Refused);
        EXPECT_FALSE(outcome.written());
        EXPECT_EQ(outcome.messages, std::vector<std::string>{c.message});

        EXPECT_FALSE(state->changed);
        EXPECT_EQ(state->resCalcArray, samplesBefore);
        for (int i = 1; i <= SoundingState::soundingPoints; ++i)
            EXPECT_EQ(state->sounding(i).appResistivity, curveBefore[i - 1]) << i;
    }
}

TEST(Refusals, AModelWithoutLayersHasNoCurveAndNoConductivity)
{
    const SoundingState state;
    engine::Curve curve{};
    // The 7 is a marker. If it is still there after the refusal, the caller's curve was not even
    // cleared.
    curve[1] = 7;
    EXPECT_FALSE(engine::forwardCurve(state, curve));
    EXPECT_EQ(curve[1], 7);
    EXPECT_TRUE(std::isnan(engine::Transform(state, 0.5, 1, 1)));
    const engine::EM31Reading reading = engine::calcEM31(state);
    EXPECT_TRUE(std::isnan(reading.conductivity));
    EXPECT_EQ(reading.text, "");
    EXPECT_EQ(reading.refusal, "The model has no layers.  Add a layer first");
}

// Layers alone are not enough for a curve, since the samples are turned into one by the filters.
TEST(Refusals, AModelWithoutItsFiltersHasNoCurve)
{
    auto state = brokenState(unloadFilters);
    engine::Curve curve{};
    curve[1] = 7;
    EXPECT_FALSE(engine::forwardCurve(*state, curve));
    EXPECT_EQ(curve[1], 7);
    // What needs no filter still computes.
    EXPECT_NEAR(engine::calcEM31(*state).conductivity, 8.3134768, 1e-6);
}

// Each case pairs one way of breaking the state with one call. The valid parameter count is 3, so
// 2 and 5 must both be turned down, and with 2 spacings in use a factorisation of 3 columns lacks
// rows.
TEST(Refusals, RoutinesWithoutTextsRefuseWhatReachesBeyondTheirLists)
{
    constexpr double valuesOnly = 1;
    struct Case {
        const char *name;
        std::function<void(SoundingState &)> breakIt;
        // The lambda turns the routine's own signal, be it NaN, false or refusedFactorisation,
        // into one bool, so that a single loop can check them all.
        std::function<bool(SoundingState &)> refused; // runs the routine; true when it refused
    } const cases[] = {
        {"Transform with another parameter count", [](SoundingState &) {},
         [](SoundingState &s) { return std::isnan(engine::Transform(s, 0.5, 1, 2)); }},
        {"callFilter without the filters", unloadFilters, [](SoundingState &s) { return !engine::callFilter(s); }},
        {"Wenbip without the filters", unloadFilters, [](SoundingState &s) { return !engine::Wenbip(s, valuesOnly); }},
        {"Schlum without the filters", unloadFilters, [](SoundingState &s) { return !engine::Schlum(s, valuesOnly); }},
        {"Wenbip with p not sized for the layers", [](SoundingState &s) { s.p.resize(1); },
         [](SoundingState &s) { return !engine::Wenbip(s, valuesOnly); }},
        {"TransformInv beyond the last row", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::TransformInv(s, 0.5, valuesOnly, 53, 3); }},
        {"TransformInv with another parameter count", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::TransformInv(s, 0.5, valuesOnly, 1, 5); }},
        {"CallFilterInv beyond the last column", [](SoundingState &) {},
         [](SoundingState &s) { return !engine::CallFilterInv(s, 53); }},
        {"CallFilterInv without the filters", unloadFilters, [](SoundingState &s) { return !engine::CallFilterInv(s, 1); }},
        {"Orfac1 with more columns than rows", [](SoundingState &s) { setNumSpacings(s, 2); },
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
        // Copied after the state was broken, because unloadFilters replaces the whole state. Both
        // matrices are compared in every case, whichever of them the routine works on.
        const SoundingState::WorkMatrix q = state->q;
        const SoundingState::WorkMatrix q1 = state->q1;
        std::vector<double> curveBefore;
        for (int i = 1; i <= SoundingState::soundingPoints; ++i)
            curveBefore.push_back(state->sounding(i).appResistivity);
        EXPECT_TRUE(c.refused(*state));
        EXPECT_EQ(state->q, q);
        EXPECT_EQ(state->q1, q1);
        for (int i = 1; i <= SoundingState::soundingPoints; ++i)
            EXPECT_EQ(state->sounding(i).appResistivity, curveBefore[i - 1]) << i;
    }
}

} // namespace
