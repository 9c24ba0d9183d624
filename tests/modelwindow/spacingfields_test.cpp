/*
 * Types into the spacing fields of a model window and checks the state, the tables, the status
 * line and the Calculate button. The two editable fields act at different moments: the number of
 * spacings is taken when its field loses the focus or on Calculate, the first spacing at each
 * change of the text. Many tests calculate first, so that a later change, or its absence, shows in
 * the status line and the button.
 */
#include "modeltableuser.h"

#include "label.h"
#include "listbox.h"
#include "textfield.h"
#include "unixbutton.h"


#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString NotYetCalculated = QStringLiteral("Model not yet calculated");

} // namespace

TEST(SpacingFields, TheNumberOfSpacingsIsTakenWhenTheFieldLosesTheFocus)
{
    struct Case {
        const char *name;
        const char *typed;
        int numSpacings; // afterwards, from 19
        int beeps;
        const char *field; // the field's text afterwards
    };
    // An entry above 19 counts as accepted: the number stays at 19, but the field keeps "25" and
    // the model needs calculating again. Fractions are cut off, so 7.9 gives 7, while 0.5 would
    // give 0 and is refused.
    const Case cases[] = {
        {"more than 19", "25", 19, 0, "25"},
        {"a fraction", "7.9", 7, 0, "7.9"},
        {"zero", "0", 19, 1, "19"},
        {"between 0 and 1", "0.5", 19, 1, "19"}, // would leave no spacing at all
        {"negative", "-4", 19, 1, "19"},
        {"letters", "abc", 19, 1, "19"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        user.click(mt.CalcButton());
        // Kept from after the calculation, because a refused entry must leave this text and the
        // disabled button as they were.
        const QString status = mt.StatusText()->Text();
        user.typeIntoField(mt.EditNumSpacing(), c.typed);
        user.leaveFocus();
        EXPECT_EQ(mt.state.numSpacings(), c.numSpacings);
        EXPECT_EQ(mt.state.observations.upperBound(), c.numSpacings);
        EXPECT_EQ(mt.TimesListBox()->ListCount(), c.numSpacings);
        EXPECT_EQ(mt.EditNumSpacing()->Text(), c.field);
        EXPECT_EQ(user.services().beeps, c.beeps);
        const bool accepted = c.beeps == 0;
        EXPECT_EQ(mt.StatusText()->Text(), accepted ? NotYetCalculated : status);
        EXPECT_EQ(mt.CalcButton()->Enabled(), accepted);
    }
}

TEST(SpacingFields, FewerSpacingsDropTheObservedValuesBeyondThem)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // Rows count from 0 and observations from 1, so row 14 is observation 15, one of those dropped
    // when the number goes down to 10.
    user.typeIntoCell(mt.TimesListBox(), 14, 1, "120");
    ASSERT_EQ(mt.state.observations(15).appResistivity, 120);
    user.typeIntoField(mt.EditNumSpacing(), "10");
    user.leaveFocus();
    user.typeIntoField(mt.EditNumSpacing(), "19");
    user.leaveFocus();
    // Raising the number again brings back empty observations, marked by -1, and not the old 120.
    for (int i = 11; i <= 19; ++i)
        EXPECT_EQ(mt.state.observations(i).appResistivity, -1) << i;
    EXPECT_EQ(mt.TimesListBox()->Cell(14, 1), "");
    // The added spacings need their distances set again to match the calculated curve.
    EXPECT_DOUBLE_EQ(mt.state.observations(19).x, mt.state.sounding(19).x);
}

TEST(SpacingFields, TheFirstSpacingFollowsEveryKeystroke)
{
    struct Case {
        const char *name;
        double distanceUnit;
        const char *typed;
        double firstSpacing; // m
    };
    const Case cases[] = {
        {"metres", 1, "2.5", 2.5},
        {"kilometres", 1000, "2", 2000},
        {"emptied", 1, "", 0},
        {"letters", 1, "x", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        mt.state.distanceUnit = c.distanceUnit;
        user.click(mt.CalcButton());
        // The focus stays in the field, so the value checked next was taken from the typing alone.
        // In kilometres 2 becomes 2 x 1000 = 2000 m; an empty or unreadable text counts as 0.
        user.typeIntoField(mt.EditFirstSpacing(), c.typed);
        EXPECT_EQ(mt.state.firstSpacing(), c.firstSpacing);
        EXPECT_DOUBLE_EQ(mt.state.sounding(1).x, c.firstSpacing);
        EXPECT_EQ(mt.StatusText()->Text(), NotYetCalculated);
        EXPECT_TRUE(mt.CalcButton()->Enabled());
    }
}

// A first spacing whose spacings leave the numbers beeps and the field shows the one in effect.
TEST(SpacingFields, AFirstSpacingTheEngineCannotUseIsRefused)
{
    struct Case {
        const char *name;
        double distanceUnit;
        const char *typed;
        const char *shown;
    };
    // The 19th spacing lies 18 steps of a sixth of a decade beyond the first, a factor of 1000.
    // From 1e306 m that is 1e309, above the largest double, about 1.8e308; 1e303 km is the same
    // 1e306 m.
    const Case cases[] = {
        {"last spacing overflows", 1, "1e306", "2"},
        {"overflows in kilometres", 1000, "1e303", "0.002"},
        {"below every sample", 1, "1e-306", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        mt.state.distanceUnit = c.distanceUnit;
        // Both texts mean 2 m, the value that must still be in effect after the refusal.
        user.typeIntoField(mt.EditFirstSpacing(), c.distanceUnit == 1 ? "2" : "0.002");
        user.click(mt.CalcButton());
        const QString status = mt.StatusText()->Text();
        const int beeps = user.services().beeps;
        // Set in one go and not typed, because the beginnings of the number would take effect on
        // the way and replace the 2 m. It also makes exactly one beep the right count.
        mt.EditFirstSpacing()->setText(c.typed);
        EXPECT_EQ(user.services().beeps, beeps + 1);
        EXPECT_EQ(mt.state.firstSpacing(), 2);
        EXPECT_EQ(mt.EditFirstSpacing()->Text(), c.shown);
        EXPECT_EQ(mt.StatusText()->Text(), status);
        EXPECT_TRUE(std::isfinite(mt.state.sounding(19).x));
    }
}

TEST(SpacingFields, ASpacingOfTwoAndAHalfMetresGivesSixSpacingsPerDecade)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.typeIntoField(mt.EditFirstSpacing(), "2.5");
    constexpr double tolerance = 1e-9; // exp and log round in the last bits
    // Six steps make a decade, so the 7th spacing is ten times the first and the 19th, after 18
    // steps, a thousand times.
    EXPECT_NEAR(mt.state.sounding(7).x, 25, tolerance);
    EXPECT_NEAR(mt.state.sounding(19).x, 2500, tolerance);
}

TEST(SpacingFields, RefreshingAllValuesShowsTheFirstSpacingRoundedButKeepsItsFullValue)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.typeIntoField(mt.EditFirstSpacing(), "1.2345");
    user.leaveFocus();
    user.click(mt.CalcButton());
    const QString status = mt.StatusText()->Text();
    mt.state.significantDigits = 3;
    // The refresh rewrites the field as "1.23", and a change of its text normally sets the first
    // spacing. This rewrite must not be taken as input, or the state would lose the digits after
    // 1.23.
    mt.refreshAllValues();
    EXPECT_EQ(mt.EditFirstSpacing()->Text(), "1.23");
    EXPECT_EQ(mt.state.firstSpacing(), 1.2345);
    EXPECT_EQ(mt.state.sounding(1).x, 1.2345);
    EXPECT_EQ(mt.StatusText()->Text(), status);
    EXPECT_FALSE(mt.CalcButton()->Enabled());
}

TEST(SpacingFields, OnlyCalculateTakesANumberOfSpacingsStillBeingTyped)
{
    struct Case {
        const char *name;
        bool calculate;      // else Invert Data
        int numSpacings;     // when the button's work is done
        const char *status;  // how the status line begins then
    };
    const Case cases[] = {
        {"Calculate from model", true, 12, "Model shown produced times and curves\nRMS: "},
        {"Invert Data", false, 19, "Model inverted from data, RMS="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        user.typeIntoField(mt.EditNumSpacing(), "12");
        // The field still has the focus when the button is clicked. Calculate takes the pending 12
        // first, while Invert Data works on the 19 spacings in effect.
        user.click(c.calculate ? mt.CalcButton() : mt.FromPlotButton());
        EXPECT_EQ(mt.state.numSpacings(), c.numSpacings);
        EXPECT_EQ(mt.TimesListBox()->ListCount(), c.numSpacings);
        EXPECT_TRUE(mt.StatusText()->Text().startsWith(c.status));
        EXPECT_FALSE(mt.CalcButton()->Enabled());
        // After Invert Data the 12 is still waiting in the field and is taken now; after Calculate
        // nothing changes any more.
        user.leaveFocus();
        EXPECT_EQ(mt.state.numSpacings(), 12);
    }
}

TEST(SpacingFields, TheSpacingsPerDecadeFieldStaysDisabledAtSix)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    EXPECT_FALSE(mt.EditGeophoneSpace()->Enabled());
    EXPECT_EQ(mt.EditGeophoneSpace()->Text(), "6");
    // Compared exactly, which works as long as the state computes the same expression, ln(10) / 6.
    EXPECT_EQ(mt.state.spacing(), std::log(10.0) / 6.0);
}
