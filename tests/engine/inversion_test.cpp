#include "enginetestsupport.h"

#include "engine/formattedstring.h"
#include "engine/inversion.h"
#include "engine/measures.h"
#include "engine/utilities.h"
#include "framework/text/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace enginetest;
using engine::SoundingState;


const std::vector<Layer> threeLayers = {{5, 50}, {20, 500}, {halfSpaceOnly, 20}};
const std::vector<Layer> perturbedThreeLayers = {{7, 40}, {15, 700}, {halfSpaceOnly, 30}};

// The state holding start, observing the forward curve of truth at every spacing.
std::unique_ptr<SoundingState> observing(const std::vector<Layer> &truth, const std::vector<Layer> &start,
                                         engine::ArrayType array = Wenner)
{
    auto observed = openedState(truth, array);
    RecordingWindow ignored;
    engine::Calculations(*observed, ignored);
    auto state = openedState(start, array);
    for (int i = 1; i <= 19; ++i)
        state->observations(i).appResistivity = observed->sounding(i).appResistivity;
    return state;
}

std::vector<Layer> modelOf(const SoundingState &state)
{
    std::vector<Layer> model;
    for (const engine::layer &l : state.layers)
        model.push_back({l.thickness, l.resistivity});
    return model;
}

// The messages and the status line give numbers to 7 significant digits.
constexpr double textTolerance = 5e-7; // relative

// The number after the last "=" or "rms " of a status or message text.
double rmsIn(const std::string &text)
{
    const auto at = text.rfind(text.find("RMS=") != std::string::npos ? "RMS=" : "rms ");
    return Val(text.substr(at + 4));
}

TEST(CalculateInverse, RefusesWhatItCannotInvertBeforeAnythingChanges)
{
    struct Case {
        const char *name;
        std::vector<Layer> model;
        int numSpacings;
        bool allFixed;
        const char *message;
    } const cases[] = {
        {"sixteen layers", std::vector<Layer>(16, Layer{2, 100}), 19, false,
         "Cannot invert 31 layer parameters from 19 spacings.  Use more spacings or fewer layers"},
        {"fewer spacings than parameters", threeLayers, 4, false,
         "Cannot invert 5 layer parameters from 4 spacings.  Use more spacings or fewer layers"},
        {"more spacings than the curve has", threeLayers, 20, false, "Cannot invert more than 19 spacings"},
        {"every parameter fixed", threeLayers, 19, true, "Left nothing to invert.  Unfix at least one parameter"},
        {"too few spacings and all fixed", threeLayers, 3, true, // the work arrays are checked first
         "Cannot invert 5 layer parameters from 3 spacings.  Use more spacings or fewer layers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing(c.model, perturbedThreeLayers);
        state->layers = openedState(c.model)->layers;
        state->observations.resize(std::max(c.numSpacings, 19));
        state->numSpacings = c.numSpacings;
        for (engine::layer &l : state->layers)
            l.fixedThickness = l.fixedResistivity = c.allFixed;
        const auto layersBefore = modelOf(*state);
        const auto curveBefore = state->sounding;
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        EXPECT_EQ(window.calls, std::vector<std::string>{"MsgBox: " + std::string(c.message)});
        EXPECT_EQ(modelOf(*state), layersBefore);
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(state->sounding(i).appResistivity, curveBefore(i).appResistivity);
        EXPECT_FALSE(state->changed);
    }
}

TEST(CalculateInverse, StopsOnACalculatedValueThatIsNotPositive)
{
    struct Case {
        const char *name;
        std::vector<Layer> model;
    } const cases[] = {
        {"negative half-space", {{10, 100}, {halfSpaceOnly, -1000}}},
        {"zero resistivity on top", {{10, 0}, {halfSpaceOnly, 1000}}}, // NaN values
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing(threeLayers, c.model);
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        EXPECT_EQ(window.calls, std::vector<std::string>{
                                    "MsgBox: The calculated apparent resistivity at spacing 1 is not above 0.  "
                                    "The inversion stopped"});
        EXPECT_EQ(modelOf(*state), modelOf(*openedState(c.model)));
    }
}

TEST(CalculateInverse, StartBelowTheCutoffRewritesOnlyTheModelAndControls)
{
    struct Case {
        const char *name;
        bool em31Visible;
        double distanceUnit;
        const char *thicknessCell;
    } const cases[] = {
        {"metres, EM31 line hidden", false, 1, "10"},
        {"metres, EM31 line shown", true, 1, "10"},
        {"kilometres", false, 1000, "0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing({{10, 100}, {halfSpaceOnly, 1000}}, {{10, 100}, {halfSpaceOnly, 1000}});
        state->distanceUnit = c.distanceUnit;
        RecordingWindow window;
        window.em31Visible = c.em31Visible;
        engine::CalculateInverse(*state, window);
        ASSERT_FALSE(window.calls.empty());
        const std::string &message = window.calls.front();
        ASSERT_EQ(message.rfind("MsgBox: Solution took 0 iterations and produced rms ", 0), 0u) << message;
        const std::string rms = Str(rmsIn(message));
        std::vector<std::string> expected = {
            message,
            "setLayerCell(0,1): " + std::string(c.thicknessCell),
            "setLayerCell(0,2): 100",
            "setLayerCell(1,2): 1000", // the half-space's thickness cell is not touched
            "setFromPlotButtonEnabled: false",
            "setCalcButtonEnabled: false",
        };
        if (c.em31Visible)
            expected.push_back("setEM31Text: EM31 style apparent conductivity: 8.31 mS/m");
        expected.push_back("refreshPlotWindow");
        expected.push_back("setStatusText: Model inverted from data, RMS=" + rms);
        EXPECT_EQ(window.calls, expected);
        EXPECT_LT(rmsIn(message), 2.0);
        EXPECT_FALSE(state->changed);
        EXPECT_EQ(state->sounding(1).appResistivity, -1); // the curve is not rewritten
    }
}

TEST(CalculateInverse, RecoversAThreeLayerModelFromNoiseFreeData)
{
    constexpr double requiredRms = 0.1; // percent
    constexpr double parameterTolerance = 1e-3; // relative, far looser than what is reached
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = observing(threeLayers, perturbedThreeLayers, array);
        state->rmsCutoff = 0.05;
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        EXPECT_LT(rmsIn(window.calls.front()), requiredRms);
        const auto model = modelOf(*state);
        for (int L = 0; L < 3; ++L) {
            if (L < 2) {
                EXPECT_NEAR(model[L].thickness, threeLayers[L].thickness, parameterTolerance * threeLayers[L].thickness);
            }
            EXPECT_NEAR(model[L].resistivity, threeLayers[L].resistivity, parameterTolerance * threeLayers[L].resistivity);
        }
        // An accepted inversion writes the curve and marks the model unsaved, last.
        const auto cells = window.callsStartingWith("setTimesCell");
        ASSERT_EQ(cells.size(), 19u);
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(cells[i - 1], "setTimesCell(" + std::to_string(i - 1) + ",2): "
                                        + engine::formattedString(state->sounding(i).appResistivity, state->significantDigits));
        EXPECT_EQ(window.calls.back(), "setModifiedMark: true");
        EXPECT_TRUE(state->changed);
        EXPECT_EQ(window.calls[window.calls.size() - 2].rfind("setStatusText: Model inverted from data, RMS=", 0), 0u);
    }
}

TEST(CalculateInverse, CompletionFollowsTheDescribedOrder)
{
    auto state = observing(threeLayers, perturbedThreeLayers);
    RecordingWindow window;
    window.em31Visible = true;
    engine::CalculateInverse(*state, window);
    std::vector<std::string> kinds;
    for (const std::string &call : window.calls) {
        const std::string kind = call.substr(0, call.find_first_of("(:"));
        if (kinds.empty() || kinds.back() != kind)
            kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"MsgBox", "setLayerCell", "setFromPlotButtonEnabled", "setTimesCell",
                                               "setCalcButtonEnabled", "setEM31Text", "refreshPlotWindow",
                                               "setStatusText", "setModifiedMark"}));
}

TEST(CalculateInverse, LimitsAndFixedParametersHold)
{
    struct Case {
        const char *name;
        int iterations;
        bool fixFirstThickness;
        const char *completion; // the start of the completion message
    } const cases[] = {
        {"one iteration at most", 1, false, "MsgBox: Solution took 1 iterations and produced rms "},
        {"a fixed thickness", 20, true, "MsgBox: Solution took "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing(threeLayers, {{5, 40}, {15, 700}, {halfSpaceOnly, 30}});
        state->iterations = c.iterations;
        state->layers(1).fixedThickness = c.fixFirstThickness;
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        EXPECT_EQ(window.calls.front().rfind(c.completion, 0), 0u) << window.calls.front();
        if (c.fixFirstThickness) {
            EXPECT_EQ(state->layers(1).thickness, 5);
            EXPECT_EQ(window.callsStartingWith("setLayerCell(0,1)"), std::vector<std::string>{"setLayerCell(0,1): 5"});
        }
    }
}

TEST(CalculateInverse, StartingRmsEqualToTheCutoffTakesAStep)
{
    auto state = observing(threeLayers, perturbedThreeLayers);
    state->rmsCutoff = 1e9;
    RecordingWindow first;
    engine::CalculateInverse(*state, first);
    // The message shows the rms to 7 digits; the values of the starting model's sensitivity
    // run, still in the last column of q, give it whole.
    const int M = 2 * state->layers.upperBound() - 1;
    const double startingRms = engine::rmsMisfit(*state, [&](int i) { return state->q[i][M + 1]; });
    ASSERT_NEAR(startingRms, rmsIn(first.calls.front()), textTolerance * startingRms);

    auto again = observing(threeLayers, perturbedThreeLayers);
    again->rmsCutoff = startingRms;
    RecordingWindow window;
    engine::CalculateInverse(*again, window);
    EXPECT_EQ(window.calls.front().rfind("MsgBox: Solution took 1 iterations", 0), 0u) << window.calls.front();
}

TEST(CalculateInverse, StepBelowZeroThicknessKeepsAThousandthOfAMetre)
{
    // Data of a uniform half-space: the best top layer has no thickness at all.
    auto state = observing({{halfSpaceOnly, 1000}}, {{5, 100}, {halfSpaceOnly, 1000}});
    state->layers(1).fixedResistivity = true;
    state->layers(2).fixedResistivity = true;
    RecordingWindow window;
    engine::CalculateInverse(*state, window);
    EXPECT_EQ(state->layers(1).thickness, 0.001);
}

// Observed values 2c and c/2 in turn around the calculated value c of a half-space of 100 ohm-m:
// the log misfit is smallest at 100 ohm-m, and no step from there lowers it.
std::unique_ptr<SoundingState> alternatingAround100(double start)
{
    auto state = observing({{halfSpaceOnly, 100}}, {{halfSpaceOnly, start}});
    state->numSpacings = 18;
    for (int i = 1; i <= 18; ++i)
        state->observations(i).appResistivity *= (i % 2 == 1 ? 2 : 0.5);
    return state;
}

TEST(CalculateInverse, FortyRejectedTriesEndWithTheLastAcceptedModel)
{
    struct Case {
        const char *name;
        double start;
        bool stepsAccepted;
    } const cases[] = {
        {"in the first iteration", 100, false},
        {"in a later iteration", 50, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = alternatingAround100(c.start);
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        ASSERT_GE(window.calls.size(), 2u);
        EXPECT_EQ(window.calls[0], "MsgBox: Kept diverging over 40 tries in one iteration");
        const std::string &completion = window.calls[1];
        EXPECT_EQ(completion.rfind("MsgBox: Solution took 0 iterations", 0) != 0, c.stepsAccepted) << completion;
        EXPECT_NEAR(state->layers(1).resistivity, 100, 1e-9);
        const double expectedRms = 100 * std::sqrt((0.25 + 1) / 2); // (1 − 1/2)², (1 − 2)²
        EXPECT_NEAR(rmsIn(completion), expectedRms, textTolerance * expectedRms);
        EXPECT_EQ(state->changed, c.stepsAccepted);
        if (c.stepsAccepted) {
            // The curve written back is that of the last accepted model.
            auto model = openedState({{halfSpaceOnly, state->layers(1).resistivity}});
            RecordingWindow ignored;
            engine::Calculations(*model, ignored);
            EXPECT_NEAR(state->sounding(1).appResistivity, model->sounding(1).appResistivity, 1e-12);
        }
    }
}

TEST(CalculateInverse, UnobservedSpacingsStillDivideTheRms)
{
    auto state = observing({{10, 100}, {halfSpaceOnly, 1000}}, {{10, 100}, {halfSpaceOnly, 1000}});
    for (int i = 2; i <= 19; ++i)
        state->observations(i).appResistivity = -1;
    state->observations(1).appResistivity *= 1.1;
    state->rmsCutoff = 5; // the starting model is reported
    RecordingWindow window;
    engine::CalculateInverse(*state, window);
    // Only spacing 1 misfits, by 1 − 1/1.1, but the sum is divided by all 19 spacings.
    const double expectedRms = 100 * std::sqrt(Utilities::sqr(1 - 1 / 1.1) / 19);
    EXPECT_NEAR(rmsIn(window.calls.front()), expectedRms, textTolerance * expectedRms);
}

TEST(CalculateInverse, ReturnsHowItEndedAndTheRmsOfEachStep)
{
    using engine::InversionStop;
    const auto allFixed = [] {
        auto s = observing(threeLayers, perturbedThreeLayers);
        for (engine::layer &l : s->layers)
            l.fixedThickness = l.fixedResistivity = true;
        return s;
    };
    struct Case {
        const char *name;
        std::function<std::unique_ptr<SoundingState>()> make;
        InversionStop stop;
        bool written;
        bool stepsTaken;
        int notPositiveAt;
    } const cases[] = {
        {"reaches the cutoff", [] { auto s = observing(threeLayers, perturbedThreeLayers); s->rmsCutoff = 0.05; return s; },
         InversionStop::ReachedCutoff, true, true, 0},
        {"starts below the cutoff", [] { return observing(threeLayers, threeLayers); }, InversionStop::ReachedCutoff, true, false, 0},
        {"one iteration at most", [] { auto s = observing(threeLayers, perturbedThreeLayers); s->iterations = 1; s->rmsCutoff = 0.05; return s; },
         InversionStop::IterationLimit, true, true, 0},
        {"diverges at once", [] { return alternatingAround100(100); }, InversionStop::Diverged, true, false, 0},
        {"diverges after steps", [] { return alternatingAround100(50); }, InversionStop::Diverged, true, true, 0},
        {"every parameter fixed", allFixed, InversionStop::NothingToInvert, false, false, 0},
        {"a calculated value below 0", [] { return observing(threeLayers, {{10, 100}, {halfSpaceOnly, -1000}}); },
         InversionStop::NotPositive, false, false, 1},
        {"too few spacings", [] { auto s = observing(threeLayers, perturbedThreeLayers); s->numSpacings = 4; return s; },
         InversionStop::Refused, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = c.make();
        RecordingWindow window;
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state, window);
        EXPECT_EQ(outcome.stop, c.stop);
        EXPECT_EQ(outcome.written(), c.written);
        EXPECT_EQ(outcome.steps > 0, c.stepsTaken);
        EXPECT_EQ(outcome.notPositiveAt, c.notPositiveAt);
        ASSERT_EQ(outcome.stepRms.size(), static_cast<size_t>(outcome.steps));
        if (!c.written) {
            EXPECT_TRUE(std::isnan(outcome.rms));
            EXPECT_EQ(window.calls.size(), 1u); // the message alone
            continue;
        }
        if (c.stepsTaken) {
            EXPECT_EQ(outcome.stepRms.back(), outcome.rms);
        }
        // The outcome is what the window was told.
        const auto completion = window.callsStartingWith("MsgBox: Solution took ");
        ASSERT_EQ(completion.size(), 1u);
        EXPECT_EQ(completion[0], "MsgBox: Solution took " + Str(outcome.steps) + " iterations and produced rms " + Str(outcome.rms));
        EXPECT_EQ(window.callsStartingWith("setStatusText").back(), "setStatusText: Model inverted from data, RMS=" + Str(outcome.rms));
        if (c.stop == InversionStop::IterationLimit) {
            EXPECT_GT(outcome.rms, state->rmsCutoff);
        }
        if (c.stop == InversionStop::ReachedCutoff) {
            EXPECT_LE(outcome.rms, state->rmsCutoff);
        }
    }
}

TEST(CalculateInverse, CountsItsRefusalInWords)
{
    struct Case {
        int numSpacings;
        const char *message;
    } const cases[] = {
        {1, "Cannot invert 5 layer parameters from 1 spacing.  Use more spacings or fewer layers"},
        {2, "Cannot invert 5 layer parameters from 2 spacings.  Use more spacings or fewer layers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.numSpacings);
        auto state = observing(threeLayers, perturbedThreeLayers);
        state->numSpacings = c.numSpacings;
        RecordingWindow window;
        engine::CalculateInverse(*state, window);
        EXPECT_EQ(window.calls, std::vector<std::string>{"MsgBox: " + std::string(c.message)});
    }
}

} // namespace
