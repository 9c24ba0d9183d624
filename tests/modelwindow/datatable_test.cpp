/*
 * Types into the table of spacings, observed and calculated values as a user would, and compares
 * cells, stored observations, status line and plot. Table rows count from 0 and observations from
 * 1, so row 4 belongs to observation 5. Many tests write the state directly and then have to call
 * refreshAllValues or updateTimes, since the cells do not follow the state by themselves. Tests
 * with a plot install a factory before the menu command and clear it at the end, because it
 * outlives the test.
 */
#include "modeltableuser.h"

#include "label.h"
#include "listbox.h"
#include "plotwindowbase.h"
#include "textfield.h"
#include "unixbutton.h"

#include "engineutilities.h"
#include "numbertext.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const QString ForwardRunStatus = QStringLiteral("Model shown produced times and curves\nRMS");
constexpr double rmsTolerance = 1e-6; // percent; the filter's curve of a half-space is 100 to ~1e-7
constexpr double rmsTextTolerance = 5e-7; // relative: the status line shows 7 significant digits

// The RMS misfit in percent of the half-space's flat curve of 100 ohm-m against one observed
// value at one of 19 spacings.
double rmsAgainstFlatCurve(double observed)
{
    // A point without a positive observed value adds no misfit. Otherwise its relative misfit is
    // averaged over all 19 spacings: for 120 it is 1 - 100/120 = 0.1667, and 100 * sqrt(0.02778 /
    // 19) gives about 3.82 percent.
    if (observed <= 0)
        return 0;
    return 100 * std::sqrt(Utilities::sqr(1 - 100 / observed) / 19);
}

// A plot window that only records what the model window sends it.
class RecordingPlotWindow : public PlotWindowBase
{
public:
    RecordingPlotWindow() { Open(); }
    bool loadModelData(ModelTable &mt) override
    {
        ++loads;
        // The observations are kept as they were at the load, so a test can tell what the plot was
        // given from what the state holds later.
        observedAtLastLoad = mt.state.observations;
        return true;
    }
    int loads = 0;
    engine::OneBasedList<engine::a_sounding> observedAtLastLoad;
};

} // namespace

TEST(DataTable, AnObservedValueIsStoredAsTheCellShowsItOrCleared)
{
    struct Case {
        const char *name;
        double before;      // stored observed value of point 1 before the edit
        bool type;          // false: click into the cell and leave it without typing
        const char *typed;
        const char *cell;   // afterwards
        double stored;
        bool dataChanged;
    };
    // Both -1 and -999 show as an empty cell, but leaving such a cell stores -999 and counts as a
    // change even when it held -1. Refused values keep what was stored before, whether that was 40
    // or -1.
    const Case cases[] = {
        {"a value", -1, true, "120", "120", 120, true},
        {"a letter typed last", -1, true, "12x", "12", 12, true}, // stored: the cell shows 12
        {"zero", 40, true, "0", "", -999, true},
        {"negative", 40, true, "-3", "", -999, true},
        {"letters", 40, true, "abc", "", -999, true},
        {"an empty cell left empty", -1, false, "", "", -999, true},
        {"the stored value again", 25, true, "25", "25", 25, false},
        {"a value shown rounded, not edited", 123.456, false, "", "123", 123.456, false},
        {"the rounded text typed again", 123.456, true, "123", "123", 123, true}, // taken as typed
        {"too large to compute with", 40, true, "1e60", "40.0", 40, false}, // refused with a beep
        {"too small to compute with", -1, true, "1e-60", "", -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        Listbox *lb = mt.TimesListBox();
        // The value goes past the table straight into the state, so the table has to be refreshed
        // before the cell shows it.
        mt.state.observations(1).appResistivity = c.before;
        mt.refreshAllValues();
        user.clickCell(lb, 0, 1);
        // Disabled only after the click, since selecting a row can enable the button too. If it is
        // enabled at the end, the edit did it.
        mt.FromPlotButton()->setEnabled(false);
        if (c.type)
            user.typeIntoEditor(lb, c.typed);
        // Leaving the cell is what makes the window take the text, so the checks have to come
        // after it.
        user.leaveFocus();
        EXPECT_EQ(lb->Cell(0, 1), c.cell);
        EXPECT_EQ(mt.state.observations(1).appResistivity, c.stored);
        // The expected beep hangs on the word "compute" in the case name: the two refused values
        // beep once, the others not at all. Renaming a case can change what is expected of it.
        EXPECT_EQ(user.services().beeps, std::string(c.name).find("compute") != std::string::npos);
        EXPECT_EQ(mt.state.dataChanged, c.dataChanged);
        EXPECT_EQ(mt.FromPlotButton()->Enabled(), c.dataChanged);
        EXPECT_TRUE(mt.isModified());
        EXPECT_FALSE(mt.numType);
        const QString status = mt.StatusText()->Text();
        const QString head = ForwardRunStatus + " = ";
        ASSERT_TRUE(status.startsWith(head)) << status.toStdString();
        const QString rms = status.mid(head.size());
        // The text has to match the window's own RMS exactly, while the next check compares it
        // with a figure worked out independently.
        EXPECT_EQ(rms, QString::fromStdString(Str(mt.calcRMS()))); // the default number text
        const double expected = rmsAgainstFlatCurve(c.stored);
        // The allowance has a fixed part for the curve and one that grows with the value for the
        // rounded text. For 120 the expected 3.82 allows about 1e-6 + 1.9e-6.
        EXPECT_NEAR(rms.toDouble(), expected, rmsTolerance + rmsTextTolerance * expected);
    }
}

TEST(DataTable, AnEditLeavesAStatusWithoutRmsAlone)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    // Adding a layer makes the last result out of date, so the status has no RMS that an edit
    // could bring up to date. The value must still be stored.
    user.click(mt.AddLayerButton());
    user.typeIntoCell(mt.TimesListBox(), 3, 1, "80");
    EXPECT_EQ(mt.StatusText()->Text(), "Model not yet calculated");
    EXPECT_EQ(mt.state.observations(4).appResistivity, 80);
}

TEST(DataTable, TabMovesDownTheObservedColumnAndWraps)
{
    struct Case {
        const char *name;
        int row;
        bool shift;
        int toRow;
    };
    const Case cases[] = {
        {"down", 4, false, 5},
        {"last row to the first", 18, false, 0},
        {"up", 4, true, 3},
        {"first row to the last", 0, true, 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        Listbox *lb = mt.TimesListBox();
        // The cell that Tab should reach gets a value of its own, so that the selection checked
        // below has text to cover.
        mt.state.observations(c.toRow + 1).appResistivity = 55;
        mt.refreshAllValues();
        user.clickCell(lb, c.row, 1);
        // The value is typed but not confirmed, so the test also shows that Tab stores it before
        // moving on.
        user.typeIntoEditor(lb, "70");
        user.pressTab(lb, c.shift);
        EXPECT_EQ(mt.state.observations(c.row + 1).appResistivity, 70);
        ASSERT_TRUE(lb->ActiveCell());
        EXPECT_EQ(lb->editedRow(), c.toRow);
        EXPECT_EQ(lb->editedColumn(), 1);
        // Starting at 0 with the full length means the whole text is selected, so the next key
        // typed replaces it.
        EXPECT_EQ(lb->ActiveCell()->SelStart(), 0);
        EXPECT_EQ(lb->ActiveCell()->SelLength(), 4); // "55.0"
    }
}

TEST(DataTable, TheTableGrowsAndShrinksWithTheNumberOfSpacingsAndKeepsTheObservations)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.TimesListBox();
    // Observations 12 to 14 lie beyond the ten rows of the first change but within the fifteen of
    // the second, so they must outlast the time without a row.
    mt.state.observations(12).appResistivity = 64;
    mt.state.observations(13).appResistivity = 0;    // a data file can hold an exact 0
    mt.state.observations(14).appResistivity = -999; // cleared by the user
    ASSERT_TRUE(engine::setGeometry(mt.state, {.numSpacings = 10}));
    mt.updateTimes();
    EXPECT_EQ(lb->ListCount(), 10);
    // Only the table gets shorter; the list of observations keeps its 19 entries.
    EXPECT_EQ(mt.state.observations.upperBound(), 19);
    ASSERT_TRUE(engine::setGeometry(mt.state, {.numSpacings = 15}));
    mt.updateTimes();
    ASSERT_EQ(lb->ListCount(), 15);
    EXPECT_EQ(lb->Cell(11, 1), mt.formattedString(64));
    // A stored 0 is shown as a number, although a 0 typed into the cell would clear it. The
    // negative value in the next row stays blank.
    EXPECT_EQ(lb->Cell(12, 1), mt.formattedString(0));
    EXPECT_EQ(lb->Cell(13, 1), "");
    EXPECT_EQ(lb->Cell(14, 0), mt.formattedString(mt.state.sounding(15).x));
    EXPECT_EQ(lb->Cell(14, 2), mt.formattedString(mt.state.sounding(15).appResistivity));
}

TEST(DataTable, TheSpacingColumnFollowsTheDistanceUnit)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.TimesListBox();
    EXPECT_EQ(lb->Heading(0), "Spacing Distance (m)");
    // Only the unit changes, not the spacings in the state: the cells show the stored distance
    // divided by 1000.
    mt.state.distanceUnit = 1000;
    mt.updateTimes();
    EXPECT_EQ(lb->Heading(0), "Spacing Distance (km)");
    EXPECT_EQ(lb->Cell(18, 0), mt.formattedString(mt.state.sounding(19).x / 1000));
    EXPECT_EQ(lb->Heading(1), "Observed (ohm-m)");
    EXPECT_EQ(lb->Heading(2), "Calculated (ohm-m)");
}

// The spacing column is written again only when what it shows changes: whatever changed it,
// every row shows its point's spacing after the next rebuild.
TEST(DataTable, EverySpacingCellShowsItsPointAfterARebuild)
{
    struct Case {
        const char *name;
        std::function<void(ModelTable &)> change;
    };
    // The changes reach the column by different ways: the spacings themselves, their format, their
    // unit or the rows of the table. The step per decade is given as a natural logarithm, so ln 10
    // / 4, about 0.576, puts four steps in a decade.
    const Case cases[] = {
        {"a new curve only", [](ModelTable &mt) { mt.Calculations(); }},
        {"first spacing", [](ModelTable &mt) { engine::setGeometry(mt.state, {.firstSpacing = 2.5}); }},
        {"spacings per decade", [](ModelTable &mt) { engine::setGeometry(mt.state, {.spacing = std::log(10.0) / 4}); }},
        {"digits", [](ModelTable &mt) { mt.state.significantDigits = 6; }},
        {"unit", [](ModelTable &mt) { mt.state.distanceUnit = 1000; }},
        {"a row taken out of the table", [](ModelTable &mt) { mt.TimesListBox()->RemoveRow(4); }},  // not by the window
        {"fewer spacings, then all again", [](ModelTable &mt) {
             engine::setGeometry(mt.state, {.numSpacings = 7});
             // This rebuild in between really takes the rows away. Without it the two changes of
             // geometry would cancel out before the table saw either.
             mt.updateTimes();
             engine::setGeometry(mt.state, {.numSpacings = 19});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        c.change(mt);
        mt.updateTimes();
        Listbox *lb = mt.TimesListBox();
        ASSERT_EQ(lb->ListCount(), mt.state.numSpacings());
        for (int row = 0; row < lb->ListCount(); ++row)
            EXPECT_EQ(lb->Cell(row, 0), mt.formattedString(mt.state.sounding(row + 1).x / mt.state.distanceUnit)) << row;
    }
}

TEST(DataTable, ClickingAHeadingNeverReordersTheRows)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.TimesListBox();
    // With 30 above 9, a sort by number would swap the rows in one direction, and so would a sort
    // by text.
    user.typeIntoCell(lb, 0, 1, "30");
    user.typeIntoCell(lb, 1, 1, "9");
    for (int column = 0; column < 3; ++column) {
        user.clickHeading(lb, column);
        // The second click covers a sort that turns its direction round when the same heading is
        // clicked again.
        user.clickHeading(lb, column);
    }
    EXPECT_EQ(lb->Cell(0, 1), "30");
    EXPECT_EQ(lb->Cell(1, 1), "9");
    EXPECT_EQ(lb->Cell(0, 0), mt.formattedString(mt.state.sounding(1).x));
    // An edit after the clicks shows that the second row still writes to the second observation.
    user.typeIntoCell(lb, 1, 1, "11");
    EXPECT_EQ(mt.state.observations(2).appResistivity, 11);
    EXPECT_EQ(mt.state.observations(1).appResistivity, 30);
}

TEST(DataTable, RowsCompareAsNumbers)
{
    struct Case {
        const char *name;
        const char *first, *second;
        int result;
    };
    // As text "10" would come before "9", so the first case fails unless numbers are compared. An
    // empty cell counts as 0.
    const Case cases[] = {
        {"9 below 10", "9", "10", -1},
        {"empty with zero", "", "0", 0},
        {"greater", "2.5", "2", 1},
    };
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.TimesListBox();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lb->setCell(0, 1, c.first);
        lb->setCell(1, 1, c.second);
        // No comparison gives 99, so a result left unwritten fails the check.
        int result = 99;
        EXPECT_TRUE(mt.TimesListBox_CompareRows(lb, 0, 1, 1, result));
        EXPECT_EQ(result, c.result);
    }
}

TEST(DataTable, ThePlotFollowsTheTableWhileItIsOpen)
{
    PlotWindowBase::setFactory([] { return new RecordingPlotWindow; });
    ModelTableUser user;
    ModelTable &mt = user.window();
    // The values are top, left, height and width. A height of 101 is just past the 100 at which
    // the stored bounds are not applied.
    mt.plotWinLimits = {40, 60, 101, 300};
    ASSERT_TRUE(mt.HandleMenuCommand("WindowPlot"));
    auto *plot = dynamic_cast<RecordingPlotWindow *>(mt.myPlotWindow.data());
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->loads, 1);
    EXPECT_EQ(plot->Height(), 101);
    EXPECT_EQ(plot->Width(), 300);

    EXPECT_TRUE(mt.HandleMenuCommand("WindowPlot")); // brought forward, not reloaded
    EXPECT_EQ(plot->loads, 1);
    user.click(mt.CalcButton());                     // the rebuild
    EXPECT_EQ(plot->loads, 2);
    // Disabled by hand, so that the row selection below has to be what enables it again.
    mt.FromPlotButton()->setEnabled(false);
    mt.TimesListBox()->setListIndex(4);              // a change outside a rebuild
    EXPECT_EQ(plot->loads, 3);
    EXPECT_TRUE(mt.FromPlotButton()->Enabled());
    plot->Close();
    PlotWindowBase::setFactory({});
}

// Values are typed down the Observed column with Tab, which selects no row anew: the plot is
// given each value as the window takes it, a cleared one too.
TEST(DataTable, ThePlotShowsEachObservedValueAsTheWindowTakesIt)
{
    PlotWindowBase::setFactory([] { return new RecordingPlotWindow; });
    ModelTableUser user;
    ModelTable &mt = user.window();
    ASSERT_TRUE(mt.HandleMenuCommand("WindowPlot"));
    auto *plot = dynamic_cast<RecordingPlotWindow *>(mt.myPlotWindow.data());
    ASSERT_TRUE(plot);
    Listbox *lb = mt.TimesListBox();
    user.clickCell(lb, 4, 1);
    user.typeIntoEditor(lb, "70");
    // Tab stores the value for observation 5 and opens the editor one row down, so the next text
    // typed goes to observation 6.
    user.pressTab(lb);
    EXPECT_EQ(plot->observedAtLastLoad(5).appResistivity, 70);
    user.typeIntoEditor(lb, "85.5");
    user.pressTab(lb);
    EXPECT_EQ(plot->observedAtLastLoad(6).appResistivity, 85.5);

    user.clickCell(lb, 4, 1);
    user.typeIntoEditor(lb, "");
    QTest::keyClick(lb->ActiveCell()->widget(), Qt::Key_Return);
    // The check accepts whatever value stands for no observation, as long as it is not positive.
    // The neighbouring observation must come through the clearing unchanged.
    EXPECT_LE(plot->observedAtLastLoad(5).appResistivity, 0); // cleared: no point shows
    EXPECT_EQ(plot->observedAtLastLoad(6).appResistivity, 85.5);
    plot->Close();
    PlotWindowBase::setFactory({});
}

TEST(DataTable, AStoredPlotHeightOf100LeavesThePlotWindowWhereItOpens)
{
    PlotWindowBase::setFactory([] { return new RecordingPlotWindow; });
    ModelTableUser user;
    ModelTable &mt = user.window();
    mt.plotWinLimits = {40, 60, 100, 300};
    ASSERT_TRUE(mt.HandleMenuCommand("WindowPlot"));
    // The stored width of 300 is not taken over either, so the height decides for all the bounds.
    EXPECT_NE(mt.myPlotWindow->Width(), 300);
    mt.myPlotWindow->Close();
    // This plot window does not unlink itself when it closes. Its pending deletion has to run
    // first, or the menu command below could still find the old window instead of asking for a new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlotWindowBase::setFactory({});
    EXPECT_FALSE(mt.HandleMenuCommand("WindowPlot")) << "no plot window without a factory";
}
