/*
 * Runs engine::CalculateInverse on small sounding models and checks the outcome it returns
 * together with the state it leaves behind. Most cases compute a forward curve from a true model,
 * hand it as observations to a state holding a different starting model, and invert that state in
 * place. From there they check the refusals, the ways a run can end, the texts and cells meant for
 * the window, and the layers written back. The last test repeats the run on random surveys and
 * holds each accepted step to a lower misfit. Observations, cutoff, limits and fixed flags must be
 * set before the call, since the inversion reads them from the state.
 */
#include "enginetestsupport.h"

#include "engineutilities.h"
#include "formattedstring.h"
#include "inversion.h"
#include "measures.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace enginetest;
using engine::SoundingState;


// Three layers give five parameters, two thicknesses and three resistivities, because the
// half-space has no thickness to solve for. The perturbed model moves each of the five by half its
// value or less, for example 5 to 7 m and 50 to 40 ohm-m.
const std::vector<Layer> threeLayers = {{5, 50}, {20, 500}, {halfSpaceOnly, 20}};
const std::vector<Layer> perturbedThreeLayers = {{7, 40}, {15, 700}, {halfSpaceOnly, 30}};

// The state holding start, observing the forward curve of truth at every spacing.
std::unique_ptr<SoundingState> observing(const std::vector<Layer> &truth, const std::vector<Layer> &start,
                                         engine::ArrayType array = Wenner)
{
    // A separate state computes the true curve and is then dropped, so the returned state has
    // observations but no calculated curve of its own. Tests rely on this to see whether the
    // inversion wrote one.
    auto observed = openedState(truth, array);
    engine::Calculations(*observed);
    auto state = openedState(start, array);
    // All 19 points are filled whatever number of spacings a test later puts in use. A test that
    // shortens the survey therefore does so after this call.
    for (int i = 1; i <= 19; ++i)
        state->observations(i).appResistivity = observed->sounding(i).appResistivity;
    return state;
}

// The calculated values of sounding(1..19).
std::vector<double> curveOf(const SoundingState &state)
{
    // The result is a copy, so it can be compared after the state has changed. Spacing i lands at
    // index i - 1.
    std::vector<double> curve;
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        curve.push_back(state.sounding(i).appResistivity);
    return curve;
}

// An outcome that shows its messages and nothing of a written model.
void expectMessagesOnly(const engine::InversionOutcome &outcome, const std::vector<std::string> &messages)
{
    // EXPECT rather than ASSERT lets one case report all the parts that were wrongly filled in,
    // not just the first.
    EXPECT_EQ(outcome.messages, messages);
    EXPECT_FALSE(outcome.written());
    EXPECT_TRUE(outcome.layerCells.empty());
    EXPECT_TRUE(outcome.calculatedCells.empty());
    EXPECT_EQ(outcome.EM31Text, "");
    EXPECT_EQ(outcome.statusText, "");
}

// Takes thickness and resistivity of each layer but not the fixed flags. Comparing two results is
// exact, with no tolerance, so it detects even a change in the last bit.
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
    // Both marks are four characters long, so at + 4 is the first character of the number in
    // either case: "... produced rms 1.25" yields 1.25. The text must contain one of the two
    // marks.
    const auto at = text.rfind(text.find("RMS=") != std::string::npos ? "RMS=" : "rms ");
    return Val(text.substr(at + 4));
}

// The refusal has to come before any write, so the layers, the curve and the changed mark are all
// compared with their values from just before the call.
TEST(CalculateInverse, RefusesWhatItCannotInvertBeforeAnythingChanges)
{
    // The counts in the messages are 2n - 1 for n layers: 16 layers give 31 parameters, more than
    // the 19 spacings, and 3 layers give 5, more than 4 or 3 spacings.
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
        {"every parameter fixed", threeLayers, 19, true, "Left nothing to invert.  Unfix at least one parameter"},
        {"too few spacings and all fixed", threeLayers, 3, true, // the work arrays are checked first
         "Cannot invert 5 layer parameters from 3 spacings.  Use more spacings or fewer layers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing(c.model, perturbedThreeLayers);
        // The layers are replaced by those of the case, so the data fit the model exactly and a
        // refusal cannot be put down to a bad fit.
        state->layers = openedState(c.model)->layers;
        ASSERT_TRUE(setNumSpacings(*state, c.numSpacings));
        // Sets both flags on every layer to the same value, the half-space included.
        for (engine::layer &l : state->layers)
            l.fixedThickness = l.fixedResistivity = c.allFixed;
        // Taken after all the setup, so that any difference found later comes from
        // CalculateInverse alone.
        const auto layersBefore = modelOf(*state);
        const auto curveBefore = curveOf(*state);
        expectMessagesOnly(engine::CalculateInverse(*state), {c.message});
        EXPECT_EQ(modelOf(*state), layersBefore);
        EXPECT_EQ(curveOf(*state), curveBefore);
        EXPECT_FALSE(state->changed);
    }
}

// The observations come from a sound model and only the starting model is impossible, so the stop
// must be caused by the calculated value.
TEST(CalculateInverse, StopsOnACalculatedValueThatIsNotPositive)
{
    // The two cases reach the same message by different routes. A NaN compares false with
    // everything, so a plain test for values at or below 0 would let the second case through; the
    // check has to ask whether the value is above 0 and stop if it is not.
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
        expectMessagesOnly(engine::CalculateInverse(*state),
                           {"The calculated apparent resistivity at spacing 1 is not above 0.  The inversion stopped"});
        // The expected layers come from a freshly opened state, which shows that the impossible
        // model is left as it was entered.
        EXPECT_EQ(modelOf(*state), modelOf(*openedState(c.model)));
    }
}

// Truth and start are the same model, so the misfit is already under the default cutoff and the
// run ends without a step. The model cells are still rewritten, but the curve is not.
TEST(CalculateInverse, StartBelowTheCutoffRewritesOnlyTheModelAndControls)
{
    // The cell shows the thickness divided by distanceUnit: 10 / 1000 gives 0.01 for kilometres.
    // Resistivities are not scaled.
    struct Case {
        const char *name;
        double distanceUnit;
        const char *thicknessCell;
    } const cases[] = {
        {"metres", 1, "10"},
        {"kilometres", 1000, "0.01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = observing({{10, 100}, {halfSpaceOnly, 1000}}, {{10, 100}, {halfSpaceOnly, 1000}});
        state->distanceUnit = c.distanceUnit;
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        ASSERT_EQ(outcome.messages.size(), 1u);
        const std::string &message = outcome.messages.front();
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with this prefix.
        ASSERT_EQ(message.rfind("Solution took 0 iterations and produced rms ", 0), 0u) << message;
        EXPECT_TRUE(outcome.written()); // both buttons are disabled and the plot reloaded
        // Each cell is given as row, column and text, with rows counted from 0. Column 1 holds the
        // thickness and column 2 the resistivity.
        EXPECT_EQ(outcome.layerCells, (std::vector<engine::CellText>{
                                          {0, 1, c.thicknessCell},
                                          {0, 2, "100"},
                                          {1, 2, "1000"}, // the half-space's thickness cell is not touched
                                      }));
        EXPECT_TRUE(outcome.calculatedCells.empty());
        EXPECT_EQ(outcome.EM31Text, "EM31 style apparent conductivity: 8.31 mS/m");
        // The rms is read from the message and formatted again with Str, so the status line has to
        // show the same digits as the message.
        EXPECT_EQ(outcome.statusText, "Model inverted from data, RMS=" + Str(rmsIn(message)));
        EXPECT_EQ(outcome.steps, 0); // the modified mark stays
        EXPECT_LT(rmsIn(message), 2.0);
        EXPECT_FALSE(state->changed);
        EXPECT_EQ(state->sounding(1).appResistivity, -1); // the curve is not rewritten
    }
}

// With exact data the true model fits perfectly, so the inversion has to come back to it from the
// perturbed start, for both arrays and hence both filters.
TEST(CalculateInverse, RecoversAThreeLayerModelFromNoiseFreeData)
{
    constexpr double requiredRms = 0.1; // percent
    constexpr double parameterTolerance = 1e-3; // relative, far looser than what is reached
    for (engine::ArrayType array : {Wenner, Schlumberger}) {
        SCOPED_TRACE(array);
        auto state = observing(threeLayers, perturbedThreeLayers, array);
        // The cutoff lies below requiredRms, so a run that stops on reaching it also meets the
        // check on the message.
        state->rmsCutoff = 0.05;
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_LT(rmsIn(outcome.messages.front()), requiredRms);
        const auto model = modelOf(*state);
        for (int L = 0; L < 3; ++L) {
            // The last layer is the half-space, whose thickness is not a parameter and is not
            // compared.
            if (L < 2) {
                EXPECT_NEAR(model[L].thickness, threeLayers[L].thickness, parameterTolerance * threeLayers[L].thickness);
            }
            EXPECT_NEAR(model[L].resistivity, threeLayers[L].resistivity, parameterTolerance * threeLayers[L].resistivity);
        }
        // An accepted inversion writes the curve and marks the model unsaved.
        ASSERT_EQ(outcome.calculatedCells.size(), 19u);
        // Spacing i belongs to row i - 1, and its text is formatted from the value now in the
        // state. The cells and the stored curve therefore cannot drift apart.
        for (int i = 1; i <= 19; ++i)
            EXPECT_EQ(outcome.calculatedCells[i - 1],
                      (engine::CellText{i - 1, 2, engine::formattedString(state->sounding(i).appResistivity,
                                                                          state->significantDigits)}));
        EXPECT_GT(outcome.steps, 0);
        EXPECT_TRUE(state->changed);
        EXPECT_EQ(outcome.statusText.rfind("Model inverted from data, RMS=", 0), 0u);
    }
}

// Rebuilds each expected text from the state after the run, so the texts must describe the final
// model and not the starting one or a rejected try.
TEST(CalculateInverse, CompletionGivesEveryTextOfTheModelWrittenBack)
{
    auto state = observing(threeLayers, perturbedThreeLayers);
    const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
    ASSERT_GT(outcome.steps, 0);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{"Solution took " + Str(outcome.steps)
                                                         + " iterations and produced rms " + Str(outcome.rms)});
    // The order matters, since the lists are compared whole: thickness then resistivity for each
    // upper layer, and last the half-space's resistivity, five cells in all.
    std::vector<engine::CellText> layerCells;
    // Layers count from 1 and rows from 0. The thickness is written without division, which holds
    // only while distanceUnit is 1.
    for (int L = 1; L <= 2; ++L) {
        layerCells.push_back({L - 1, 1, Str(state->layers(L).thickness)});
        layerCells.push_back({L - 1, 2, Str(state->layers(L).resistivity)});
    }
    layerCells.push_back({2, 2, Str(state->layers(3).resistivity)});
    EXPECT_EQ(outcome.layerCells, layerCells);
    EXPECT_EQ(outcome.calculatedCells.size(), 19u);
    EXPECT_EQ(outcome.EM31Text, engine::calcEM31(*state).text) << "the EM31 line of the inverted model";
    EXPECT_EQ(outcome.statusText, "Model inverted from data, RMS=" + Str(outcome.rms));
}

// Checks the two controls a user can set on the search: the cap on iterations and the flag that
// holds a parameter.
TEST(CalculateInverse, LimitsAndFixedParametersHold)
{
    struct Case {
        const char *name;
        int iterations;
        bool fixFirstThickness;
        const char *completion; // the start of the completion message
    } const cases[] = {
        {"one iteration at most", 1, false, "Solution took 1 iterations and produced rms "},
        {"a fixed thickness", 20, true, "Solution took "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first thickness starts at its true value of 5, so holding it does not conflict with
        // the data while the other four parameters are off.
        auto state = observing(threeLayers, {{5, 40}, {15, 700}, {halfSpaceOnly, 30}});
        state->iterations = c.iterations;
        state->layers(1).fixedThickness = c.fixFirstThickness;
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        ASSERT_FALSE(outcome.messages.empty());
        EXPECT_EQ(outcome.messages.front().rfind(c.completion, 0), 0u) << outcome.messages.front();
        if (c.fixFirstThickness) {
            // The comparison is exact because a fixed parameter must not be moved at all, not even
            // by rounding. Its cell is still written with the rest of the model.
            EXPECT_EQ(state->layers(1).thickness, 5);
            ASSERT_FALSE(outcome.layerCells.empty());
            EXPECT_EQ(outcome.layerCells.front(), (engine::CellText{0, 1, "5"}));
        }
    }
}

// Pins the boundary of the first check: a start counts as good enough only when its rms is
// strictly below the cutoff. The first run finds the starting rms, and the second uses exactly
// that number as its cutoff.
TEST(CalculateInverse, StartingRmsEqualToTheCutoffTakesAStep)
{
    auto state = observing(threeLayers, perturbedThreeLayers);
    // A cutoff this large ends the run before any step, so q still belongs to the starting model
    // when it is read below.
    state->rmsCutoff = 1e9;
    const engine::InversionOutcome first = engine::CalculateInverse(*state);
    // The message shows the rms to 7 digits; the values of the starting model's sensitivity
    // run, still in the last column of q, give it whole.
    const int M = 2 * state->layers.upperBound() - 1;
    // Three layers make M = 5, so the calculated values stand in column 6. The rms has to be
    // recomputed from them because the 7 digits of the message would not give a cutoff that is
    // equal to the last bit.
    const double startingRms = engine::rmsMisfit(*state, [&](int i) { return state->q[i][M + 1]; });
    ASSERT_NEAR(startingRms, rmsIn(first.messages.front()), textTolerance * startingRms);

    // A second, identical state repeats the same arithmetic and so arrives at the same starting
    // rms.
    auto again = observing(threeLayers, perturbedThreeLayers);
    again->rmsCutoff = startingRms;
    const engine::InversionOutcome outcome = engine::CalculateInverse(*again);
    EXPECT_EQ(outcome.messages.front().rfind("Solution took 1 iterations", 0), 0u) << outcome.messages.front();
}

TEST(CalculateInverse, StepBelowZeroThicknessKeepsAThousandthOfAMetre)
{
    // Data of a uniform half-space: the best top layer has no thickness at all.
    auto state = observing({{halfSpaceOnly, 1000}}, {{5, 100}, {halfSpaceOnly, 1000}});
    // With both resistivities held, the thickness is the only free parameter, and the data pull it
    // towards 0.
    state->layers(1).fixedResistivity = true;
    state->layers(2).fixedResistivity = true;
    engine::CalculateInverse(*state);
    // The value is compared exactly because it is the lower limit itself, not a number the search
    // merely comes close to.
    EXPECT_EQ(state->layers(1).thickness, 0.001);
}

// Observed values 2c and c/2 in turn around the calculated value c of a half-space of 100 ohm-m:
// the log misfit is smallest at 100 ohm-m, and no step from there lowers it.
std::unique_ptr<SoundingState> alternatingAround100(double start)
{
    auto state = observing({{halfSpaceOnly, 100}}, {{halfSpaceOnly, start}});
    // An even count gives nine doubled and nine halved values, whose logarithms cancel around 100.
    // With 19 there would be ten doubled ones and the minimum would lie higher. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(setNumSpacings(*state, 18));
    for (int i = 1; i <= 18; ++i)
        state->observations(i).appResistivity *= (i % 2 == 1 ? 2 : 0.5);
    return state;
}

// Starting at 100 the model is already at the minimum and no try is accepted; starting at 50 it
// first steps to 100 and then gets stuck. Either way the run ends as a completed inversion, with
// the divergence message ahead of the usual one.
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
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        ASSERT_EQ(outcome.messages.size(), 2u);
        EXPECT_EQ(outcome.messages[0], "Kept diverging over 40 tries in one iteration");
        const std::string &completion = outcome.messages[1];
        // A nonzero rfind result means that the message does not start with 0 iterations, so this
        // comparison is true exactly when steps were expected and taken, or neither.
        EXPECT_EQ(completion.rfind("Solution took 0 iterations", 0) != 0, c.stepsAccepted) << completion;
        EXPECT_NEAR(state->layers(1).resistivity, 100, 1e-9);
        // An observed 200 against 100 contributes 0.25 and an observed 50 contributes 1. Their
        // mean is 0.625, whose root gives about 79.06 percent.
        const double expectedRms = 100 * std::sqrt((0.25 + 1) / 2); // (1 − 1/2)², (1 − 2)²
        EXPECT_NEAR(rmsIn(completion), expectedRms, textTolerance * expectedRms);
        EXPECT_EQ(state->changed, c.stepsAccepted);
        if (c.stepsAccepted) {
            // The curve written back is that of the last accepted model.
            auto model = openedState({{halfSpaceOnly, state->layers(1).resistivity}});
            engine::Calculations(*model);
            EXPECT_NEAR(state->sounding(1).appResistivity, model->sounding(1).appResistivity, 1e-12);
        }
    }
}

TEST(CalculateInverse, UnobservedSpacingsStillDivideTheRms)
{
    auto state = observing({{10, 100}, {halfSpaceOnly, 1000}}, {{10, 100}, {halfSpaceOnly, 1000}});
    // The value -1 marks a point as unobserved, so it adds nothing to the sum, yet its spacing
    // remains in use.
    for (int i = 2; i <= 19; ++i)
        state->observations(i).appResistivity = -1;
    state->observations(1).appResistivity *= 1.1;
    state->rmsCutoff = 5; // the starting model is reported
    const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
    // Only spacing 1 misfits, by 1 − 1/1.1, but the sum is divided by all 19 spacings.
    const double expectedRms = 100 * std::sqrt(Utilities::sqr(1 - 1 / 1.1) / 19);
    EXPECT_NEAR(rmsIn(outcome.messages.front()), expectedRms, textTolerance * expectedRms);
}

// Covers each way of ending with the fields that go with it. Outcomes that wrote a model carry an
// rms and texts, while the others carry one message and a NaN rms.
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
        // A function rather than a finished state, so each case builds its own state when its turn
        // comes.
        std::function<std::unique_ptr<SoundingState>()> make;
        InversionStop stop;
        bool written;
        bool stepsTaken;
        // The number of the spacing whose calculated value stopped the run, or 0 when the run
        // ended in some other way.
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
        {"too few spacings", [] { auto s = observing(threeLayers, perturbedThreeLayers); setNumSpacings(*s, 4); return s; },
         InversionStop::Refused, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = c.make();
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        EXPECT_EQ(outcome.stop, c.stop);
        EXPECT_EQ(outcome.written(), c.written);
        EXPECT_EQ(outcome.steps > 0, c.stepsTaken);
        EXPECT_EQ(outcome.notPositiveAt, c.notPositiveAt);
        // One rms for each accepted step, with the starting rms left out, so the list is empty
        // after 0 steps. ASSERT is needed because back() is called on it below.
        ASSERT_EQ(outcome.stepRms.size(), static_cast<size_t>(outcome.steps));
        if (!c.written) {
            EXPECT_TRUE(std::isnan(outcome.rms));
            EXPECT_EQ(outcome.messages.size(), 1u); // the message alone
            EXPECT_TRUE(outcome.layerCells.empty());
            continue;
        }
        if (c.stepsTaken) {
            // The last accepted step is the model that is kept, so its rms must be the one
            // reported.
            EXPECT_EQ(outcome.stepRms.back(), outcome.rms);
        }
        // The outcome is what the window is told.
        EXPECT_EQ(outcome.messages.back(), "Solution took " + Str(outcome.steps) + " iterations and produced rms " + Str(outcome.rms));
        EXPECT_EQ(outcome.statusText, "Model inverted from data, RMS=" + Str(outcome.rms));
        // Stopping at the limit counts as such only if the cutoff was still not reached.
        if (c.stop == InversionStop::IterationLimit) {
            EXPECT_GT(outcome.rms, state->rmsCutoff);
        }
        if (c.stop == InversionStop::ReachedCutoff) {
            EXPECT_LE(outcome.rms, state->rmsCutoff);
        }
    }
}

// Only the spacing count can be 1 here, so it alone switches between singular and plural.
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
        ASSERT_TRUE(setNumSpacings(*state, c.numSpacings));
        expectMessagesOnly(engine::CalculateInverse(*state), {c.message});
    }
}

} // namespace

// Random surveys: 1 to 4 layers of 0.5 to 50 m and 1 to 10⁴ ohm-m, either array, a first
// spacing of 0.1 to 10 m, 8 to 19 spacings in use with a few left unobserved, observed values
// on the model's curve or off it by up to a quarter, a start off the model by up to three times
// in each parameter, and a parameter in five held fixed.
TEST(CalculateInverse, EveryAcceptedStepLowersTheMisfitOnRandomSurveys)
{
    // A step is accepted when it lowers S, the sum of the squared logarithms of observed over
    // calculated values. The percentage RMS of the messages measures the plain ratios and can
    // rise on an accepted step, so it is not what the steps are held to.
    constexpr int surveys = 300;
    constexpr double fixedShare = 0.2;
    constexpr double unobservedShare = 0.1;
    // The forward run and the sensitivities compute the same curve up to rounding.
    constexpr double rmsAgreement = 1e-9; // percent
    // The fixed seed makes the generator give the same sequence in every run, so a failing survey
    // number can be looked up again.
    std::mt19937_64 random(2024);
    std::bernoulli_distribution fixed(fixedShare);
    std::bernoulli_distribution unobserved(unobservedShare);
    std::bernoulli_distribution noisy(0.5);
    int steps = 0;
    for (int n = 0; n < surveys; ++n) {
        SCOPED_TRACE("survey " + std::to_string(n));
        // Even survey numbers use Wenner and odd ones Schlumberger, 150 of each.
        const engine::ArrayType array = n % 2 == 0 ? Wenner : Schlumberger;
        std::vector<Layer> truth(std::uniform_int_distribution<int>(1, 4)(random));
        // The values inside braces are evaluated from left to right, so thickness is drawn before
        // resistivity and the random sequence stays reproducible.
        for (Layer &l : truth)
            l = {decades(random, -0.3, 1.7), decades(random, 0, 4)};
        auto observed = openedState(truth, array);
        const int M = 2 * static_cast<int>(truth.size()) - 1;
        // The count must not fall below M, or the inversion would refuse the survey. Four layers
        // give M = 7, so the lower bound is 8 here; five layers would raise it to 9.
        const engine::SurveyGeometry geometry{decades(random, -1, 1), std::uniform_int_distribution<int>(std::max(M, 8), 19)(random)};
        // The geometry is set before the forward run because the curve depends on the first
        // spacing. The state to be inverted gets the same one, or its observations would belong to
        // other spacings.
        ASSERT_TRUE(engine::setGeometry(*observed, geometry));
        engine::Calculations(*observed);

        std::vector<Layer> start = truth;
        for (Layer &l : start)
            l = {l.thickness * decades(random, -0.5, 0.5), l.resistivity * decades(random, -0.5, 0.5)};
        auto state = openedState(start, array);
        ASSERT_TRUE(engine::setGeometry(*state, geometry));
        const double noise = noisy(random) ? 0.1 : 0; // decades: a quarter either way
        // With noise at 0 the factor is 10 to the power 0, which leaves the value on the curve.
        // With 0.1 it lies between about 0.79 and 1.26.
        for (int i = 1; i <= geometry.numSpacings; ++i)
            state->observations(i).appResistivity = unobserved(random) ? -1 : observed->sounding(i).appResistivity * decades(random, -noise, noise);
        for (engine::layer &l : state->layers) {
            l.fixedThickness = fixed(random);
            l.fixedResistivity = fixed(random);
        }

        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        // All parameters can happen to be fixed, most easily with one layer, where the resistivity
        // is the only one. Such a survey has no steps to check.
        if (outcome.stop == engine::InversionStop::NothingToInvert)
            continue;
        ASSERT_TRUE(outcome.written()) << outcome.messages.front();
        // Entry 0 is the misfit of the starting model, which is why there is one more entry than
        // there are steps and why step k can be compared with entry k - 1.
        ASSERT_EQ(outcome.acceptedMisfits.size(), static_cast<size_t>(outcome.steps) + 1);
        for (int k = 1; k <= outcome.steps; ++k)
            EXPECT_LT(outcome.acceptedMisfits[k], outcome.acceptedMisfits[k - 1]) << "step " << k;
        // What the inversion reports is the RMS of the model it wrote back.
        engine::Calculations(*state);
        // Calculations has just replaced the curve with that of the layers in the state, so a
        // model and an rms from different steps would show up here.
        EXPECT_NEAR(engine::calcRMS(*state), outcome.rms, rmsAgreement);
        steps += outcome.steps;
    }
    // Without this check the test would also pass if the inversion never took a step, since the
    // loop over the steps would then compare nothing.
    EXPECT_GT(steps, surveys); // most surveys take several steps
}
