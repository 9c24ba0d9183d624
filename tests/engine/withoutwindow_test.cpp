#include "enginetestsupport.h"

#include "forwardrun.h"
#include "inversion.h"
#include "measures.h"
#include "numbertext.h"
#include "soundingstate.h"
#include "textfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enginetest;

// A survey from its geometry to an inverted model, as a program without a window would run it:
// each operation gives its results and the texts a window would show.
TEST(EngineWithoutAWindow, RunsASurveyFromTheForwardCurveToTheInvertedModel)
{
    const std::vector<Layer> truth = {{5, 50}, {20, 500}, {halfSpaceOnly, 20}};
    const engine::SurveyGeometry geometry{2.5, 15};
    auto observed = openedState(truth, Schlumberger);
    ASSERT_TRUE(engine::setGeometry(*observed, geometry));
    ASSERT_TRUE(engine::Calculations(*observed).ran());

    auto state = openedState({{7, 40}, {15, 700}, {halfSpaceOnly, 30}}, Schlumberger);
    ASSERT_TRUE(engine::setGeometry(*state, geometry));
    for (int i = 1; i <= geometry.numSpacings; ++i)
        state->observations(i).appResistivity = observed->sounding(i).appResistivity;

    const engine::ForwardRun start = engine::Calculations(*state);
    ASSERT_TRUE(start.ran());
    const double startingRms = engine::calcRMS(*state);
    EXPECT_GT(startingRms, 10);
    EXPECT_EQ(start.statusText, "Model shown produced times and curves" + std::string(EndOfLine) + "RMS: " + Str(startingRms));
    const engine::EM31Reading startingEM31 = engine::calcEM31(*state);
    EXPECT_EQ(start.EM31Text, startingEM31.text);

    state->rmsCutoff = 0.05;
    const engine::InversionOutcome inversion = engine::CalculateInverse(*state);
    EXPECT_EQ(inversion.stop, engine::InversionStop::ReachedCutoff);
    ASSERT_GT(inversion.steps, 0);
    EXPECT_LT(inversion.rms, state->rmsCutoff);
    EXPECT_EQ(inversion.statusText, "Model inverted from data, RMS=" + Str(inversion.rms));
    constexpr double recovered = 1e-3; // relative, far looser than what noise-free data give
    for (int L = 1; L <= 3; ++L) {
        if (L < 3) {
            EXPECT_NEAR(state->layers(L).thickness, truth[L - 1].thickness, recovered * truth[L - 1].thickness) << L;
        }
        EXPECT_NEAR(state->layers(L).resistivity, truth[L - 1].resistivity, recovered * truth[L - 1].resistivity) << L;
    }

    // The model written back has the RMS and the EM31 line that the inversion gave.
    const engine::ForwardRun after = engine::Calculations(*state);
    ASSERT_TRUE(after.ran());
    EXPECT_NEAR(engine::calcRMS(*state), inversion.rms, 1e-9);
    const engine::EM31Reading inverted = engine::calcEM31(*state);
    EXPECT_EQ(inverted.text, inversion.EM31Text);
    EXPECT_EQ(after.EM31Text, inversion.EM31Text);
    EXPECT_NEAR(inverted.conductivity, 17.853244, 1e-3) << "the true model's conductivity";
}

} // namespace
