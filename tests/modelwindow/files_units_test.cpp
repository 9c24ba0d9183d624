// Units > meters (m) and Units > kilometers: what the model window shows in each unit, and that
// the model and the survey keep their values in metres.

#include "files_window.h"

#include "label.h"
#include "listbox.h"
#include "menuitem.h"
#include "textfield.h"
#include "unixbutton.h"

class DistanceUnits : public FilesWindowTest {
protected:
    void SetUp() override
    {
        // The second layer is the bottom one; its huge thickness is shown as "Infinite" in either
        // unit instead of being converted.
        ASSERT_TRUE(mt->OpenModel(fileWith(QStringLiteral("m.txt"), "Layer,1,250,100\nLayer,2,90000000000,1000\n")));
        // More digits than the window shows after a switch, 1.23 or 0.00123, so a switch that read
        // the rounded text back into the survey would be noticed.
        mt->EditFirstSpacing()->setText(QStringLiteral("1.2345")); // as typed
        // Calculating first gives a status that any later change to the model or survey would
        // replace, as the last test shows.
        mt->Calculations();
        m_status = mt->StatusText()->Text();
    }

    QString m_status;
};

TEST_F(DistanceUnits, ShowDistancesInTheChosenUnit)
{
    struct Case {
        const char *command;
        // Metres in one unit: 250 m divided by 1000 is shown as 0.250.
        double distanceUnit;
        QString thicknessHeading;
        QString firstSpacingLabel;
        QString spacingHeading;
        bool metresChecked;
        QString thicknessCell;
        QString firstSpacingField;
        QString firstSpacingCell;
    } const cases[] = {
        {"Unitskilometers", 1000, "Thickness (km)", "First Spacing (km)", "Spacing Distance (km)", false, "0.250",
         "0.00123", "0.00123"},
        {"Unitskilometers", 1000, "Thickness (km)", "First Spacing (km)", "Spacing Distance (km)", false, "0.250",
         "0.00123", "0.00123"}, // a second time changes nothing
        {"Unitsmetersm", 1, "Thickness (m)", "First spacing (m)", "Spacing Distance (m)", true, "250", "1.23",
         "1.23"},
    };
    // The order matters, as all cases act on one window: kilometres, kilometres again, then back
    // to metres, where the texts must not have lost digits on the way.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        choose(c.command);
        EXPECT_EQ(mt->state.distanceUnit, c.distanceUnit);
        EXPECT_EQ(mt->ListBox1()->Heading(1), c.thicknessHeading);
        EXPECT_EQ(mt->StaticText2()->Text(), c.firstSpacingLabel);
        EXPECT_EQ(mt->TimesListBox()->Heading(0), c.spacingHeading);
        EXPECT_EQ(mt->Unitsmetersm()->Checked(), c.metresChecked);
        EXPECT_EQ(mt->Unitskilometers()->Checked(), !c.metresChecked);
        EXPECT_EQ(mt->ListBox1()->Cell(0, 1), c.thicknessCell);
        EXPECT_EQ(mt->ListBox1()->Cell(1, 1), "Infinite");
        EXPECT_EQ(mt->EditFirstSpacing()->Text(), c.firstSpacingField);
        EXPECT_EQ(mt->TimesListBox()->Cell(0, 0), c.firstSpacingCell);
        // the model and the survey keep their metres, and nothing needs calculating again
        EXPECT_EQ(mt->state.layers(1).thickness, 250);
        EXPECT_EQ(mt->state.firstSpacing(), 1.2345);
        // The spacing is a calculated number, so a difference in the last binary digits is
        // allowed; the first spacing above must match exactly.
        EXPECT_DOUBLE_EQ(mt->state.sounding(1).x, 1.2345);
        EXPECT_EQ(mt->StatusText()->Text(), m_status);
    }
}

// Each command is called twice, so that choosing the unit already in use also counts as handled.
TEST_F(DistanceUnits, HandlersReportTheCommandHandled)
{
    EXPECT_TRUE(mt->Unitskilometers_Action());
    EXPECT_TRUE(mt->Unitskilometers_Action());
    EXPECT_TRUE(mt->Unitsmetersm_Action());
    EXPECT_TRUE(mt->Unitsmetersm_Action());
}

TEST_F(DistanceUnits, EntriesAfterTheSwitchAreInTheNewUnit)
{
    choose("Unitskilometers");
    mt->EditFirstSpacing()->setText(QStringLiteral("0.002")); // as typed
    // The typed 0.002 km is stored as 0.002 * 1000 = 2 m.
    EXPECT_EQ(mt->state.firstSpacing(), 2);
    // A new spacing makes the calculated curve out of date, unlike the switch of unit itself.
    EXPECT_EQ(mt->StatusText()->Text(), "Model not yet calculated");
}
