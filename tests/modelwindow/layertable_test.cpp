#include "files_window.h"
#include "modeltableuser.h"

#include "label.h"
#include "listbox.h"
#include "textfield.h"
#include "unixbutton.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString NotYetCalculated = QStringLiteral("Model not yet calculated");

// The colour near the right end of a cell, away from its text.
QColor cellColour(Listbox *list, int row, int column)
{
    auto *view = static_cast<QTreeWidget *>(list->widget());
    const QImage shot = view->viewport()->grab().toImage();
    const QRect rowRect = view->visualItemRect(view->topLevelItem(row));
    const int x = view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column) - 4;
    return shot.pixelColor(x * shot.devicePixelRatio(), rowRect.center().y() * shot.devicePixelRatio());
}

// A model of three layers set up by the program: 5 m of 40 ohm-m, 20000 m of 80 ohm-m and a
// half-space of 200 ohm-m; no row selected.
void threeLayerModel(const ModelTableUser &user)
{
    ModelTable &mt = user.window();
    user.addLayersUpTo(3);
    mt.state.layers(1) = {5, 40};
    mt.state.layers(2) = {20000, 80};
    mt.state.layers(3).resistivity = 200;
    mt.updateLayers();
    mt.ListBox1()->setListIndex(-1);
}

} // namespace

TEST(LayerTable, EntriesAreReadInTheDisplayUnitAndValuesTheEngineCannotUseAreRefused)
{
    struct Case {
        const char *name;
        double distanceUnit;
        int column;
        const char *typed;
        double stored;      // thickness (m) or resistivity (ohm-m) of layer 1 afterwards
        const char *cell;   // the cell's text afterwards
        int beeps;
    };
    const Case cases[] = {
        {"negative thickness in km", 1000, 1, "-1", 2000, "2.00", 1}, // written as a refresh would
        {"negative resistivity", 1, 2, "-5", 40, "40.0", 1},
        {"zero resistivity", 1, 2, "0", 40, "40.0", 1},          // every value would be NaN
        {"letters as resistivity", 1, 2, "abc", 40, "40.0", 1},   // read as 0
        {"a typo that reads as 0", 1, 2, "l00", 40, "40.0", 1},
        {"resistivity whose square overflows", 1, 2, "1e200", 40, "40.0", 1},
        {"thickness that overflows in metres", 1000, 1, "1e306", 2000, "2.00", 1},
        {"large resistivity", 1, 2, "1e6", 1e6, "1e6", 0},
        {"thickness typed in km", 1000, 1, "2", 2000, "2", 0},
        {"thickness in m", 1, 1, "12.5", 12.5, "12.5", 0},
        {"zero thickness", 1, 1, "0", 0, "0", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        user.addLayersUpTo(2);
        mt.state.layers(1) = {2000, 40};
        mt.state.distanceUnit = c.distanceUnit;
        mt.updateLayers();
        user.click(mt.CalcButton());
        const QString status = mt.StatusText()->Text();
        user.typeIntoCell(mt.ListBox1(), 0, c.column, c.typed);
        const engine::layer &l = mt.state.layers(1);
        EXPECT_EQ(c.column == 1 ? l.thickness : l.resistivity, c.stored);
        EXPECT_EQ(mt.ListBox1()->Cell(0, c.column), c.cell);
        EXPECT_EQ(user.services().beeps, c.beeps);
        const bool accepted = c.beeps == 0;
        EXPECT_EQ(mt.CalcButton()->Enabled(), accepted);
        EXPECT_EQ(mt.StatusText()->Text(), accepted ? NotYetCalculated : status);
        EXPECT_TRUE(mt.FromPlotButton()->Enabled());
    }
}

// A typed layer value says that the model is not yet calculated while Calculate from model is
// off, as it is once the user has pressed it; when the button is on, as it is at the start and
// after a model file was read, the status line stays and the button is the cue.
TEST(LayerTable, ATypedValueSaysNotYetCalculatedOnlyWhileCalculateIsOff)
{
    struct Case {
        const char *name;
        std::function<void(ModelTableUser &)> before;
        bool saysNotYetCalculated;
    };
    const Case cases[] = {
        {"right after the start", [](ModelTableUser &) {}, false},
        {"after a model file", [](ModelTableUser &user) {
             ASSERT_TRUE(user.window().OpenModel(fixture(QStringLiteral("files_model_twolayers.txt"))));
         }, false},
        {"after Calculate from model", [](ModelTableUser &user) { user.click(user.window().CalcButton()); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        c.before(user);
        const QString status = mt.StatusText()->Text();
        ASSERT_TRUE(status.startsWith(QStringLiteral("Model shown produced times and curves")));
        user.typeIntoCell(mt.ListBox1(), 0, 2, QStringLiteral("55"));
        ASSERT_EQ(mt.state.layers(1).resistivity, 55);
        EXPECT_EQ(mt.StatusText()->Text(), c.saysNotYetCalculated ? NotYetCalculated : status);
        EXPECT_TRUE(mt.CalcButton()->Enabled());
    }
}

TEST(LayerTable, TabAndShiftTabWalkTheEditableCells)
{
    struct Case {
        const char *name;
        int layers;
        int row, column;
        bool shift;
        int toRow, toColumn;
    };
    const Case cases[] = {
        {"half-space alone, Tab", 1, 0, 2, false, 0, 2},
        {"half-space alone, Shift-Tab", 1, 0, 2, true, 0, 2},
        {"thickness to resistivity", 3, 0, 1, false, 0, 2},
        {"resistivity to next thickness", 3, 0, 2, false, 1, 1},
        {"above the half-space to its resistivity", 3, 1, 2, false, 2, 2},
        {"half-space wraps to the top", 3, 2, 2, false, 0, 1},
        {"first thickness back to the half-space", 3, 0, 1, true, 2, 2},
        {"resistivity back to thickness", 3, 1, 2, true, 1, 1},
        {"thickness back to the row above", 3, 1, 1, true, 0, 2},
        {"half-space back over its thickness", 3, 2, 2, true, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        user.addLayersUpTo(c.layers);
        Listbox *lb = mt.ListBox1();
        user.clickCell(lb, c.row, c.column);
        user.pressTab(lb, c.shift);
        ASSERT_TRUE(lb->ActiveCell());
        EXPECT_EQ(lb->editedRow(), c.toRow);
        EXPECT_EQ(lb->editedColumn(), c.toColumn);
        EXPECT_EQ(lb->ActiveCell()->SelStart(), 0);
        EXPECT_EQ(lb->ActiveCell()->SelLength(), lb->ActiveCell()->Text().size());
    }
}

TEST(LayerTable, FixAndFreeMarkTheCellBoldOnGrey)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.addLayersUpTo(2);
    Listbox *lb = mt.ListBox1();
    EXPECT_FALSE(mt.FixValueButton()->Enabled());
    user.clickCell(lb, 0, 1);
    EXPECT_TRUE(mt.FixValueButton()->Enabled());
    EXPECT_EQ(mt.FixValueButton()->Caption(), "Fix");
    const QColor plain = cellColour(lb, 0, 1);

    user.click(mt.FixValueButton()); // the cell stays in editing
    EXPECT_TRUE(mt.state.layers(1).fixedThickness);
    EXPECT_FALSE(mt.state.layers(1).fixedResistivity);
    EXPECT_EQ(mt.FixValueButton()->Caption(), "Free");
    EXPECT_TRUE(lb->CellBold(0, 1));
    ASSERT_TRUE(lb->ActiveCell());
    EXPECT_TRUE(lb->ActiveCell()->Bold());
    user.leaveFocus();
    lb->setListIndex(1); // the selection's highlight would hide the cell's own background
    EXPECT_EQ(cellColour(lb, 0, 1), QColor(0xB0, 0xB0, 0xB0));
    EXPECT_NE(cellColour(lb, 0, 2), QColor(0xB0, 0xB0, 0xB0));

    user.clickCell(lb, 0, 1);
    EXPECT_EQ(mt.FixValueButton()->Caption(), "Free");
    user.click(mt.FixValueButton());
    EXPECT_FALSE(mt.state.layers(1).fixedThickness);
    EXPECT_EQ(mt.FixValueButton()->Caption(), "Fix");
    EXPECT_FALSE(lb->CellBold(0, 1));
    ASSERT_TRUE(lb->ActiveCell());
    EXPECT_FALSE(lb->ActiveCell()->Bold());
    user.leaveFocus();
    lb->setListIndex(1);
    EXPECT_EQ(cellColour(lb, 0, 1), plain);

    user.typeIntoField(mt.EditFirstSpacing(), "1");
    EXPECT_FALSE(mt.FixValueButton()->Enabled());
}

TEST(LayerTable, FixAfterTheEditedRowWasDeletedDisablesItselfAndChangesNothing)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.addLayersUpTo(3);
    Listbox *lb = mt.ListBox1();
    user.clickCell(lb, 2, 2);
    user.click(mt.DeleteLayerButton()); // the selected half-space row goes
    ASSERT_EQ(lb->ListCount(), 2);
    user.click(mt.FixValueButton());
    EXPECT_FALSE(mt.FixValueButton()->Enabled());
    for (int row = 0; row < 2; ++row) {
        EXPECT_FALSE(mt.state.layers(row + 1).fixedResistivity);
        EXPECT_FALSE(lb->CellBold(row, 2));
    }
}

TEST(LayerTable, AddLayerInsertsAboveTheSelectedRow)
{
    struct Case {
        const char *name;
        int selected;       // -1: no row selected
        int newRow;
        double thickness;   // m
        double resistivity; // ohm-m
    };
    const Case cases[] = {
        {"no selection: above the half-space", -1, 2, 10, 140}, // placeholder thickness > 10000 m
        {"the half-space selected: the same", 2, 2, 10, 140},
        {"the top row: half its resistivity", 0, 0, 5, 20},
        {"a middle row: the mean of its neighbours", 1, 1, 10, 60}, // 20000 m > 10000 m
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        threeLayerModel(user);
        Listbox *lb = mt.ListBox1();
        if (c.selected >= 0)
            user.clickCell(lb, c.selected, 0);
        user.click(mt.CalcButton());
        user.click(mt.AddLayerButton());
        ASSERT_EQ(mt.state.layers.upperBound(), 4);
        EXPECT_EQ(mt.state.layers(c.newRow + 1).thickness, c.thickness);
        EXPECT_EQ(mt.state.layers(c.newRow + 1).resistivity, c.resistivity);
        EXPECT_EQ(lb->Cell(c.newRow, 1), mt.formattedString(c.thickness));
        EXPECT_EQ(lb->Cell(c.newRow, 2), mt.formattedString(c.resistivity));
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(lb->Cell(row, 0), QString::number(row + 1));
        EXPECT_EQ(lb->Cell(3, 1), "Infinite") << "the half-space row moved down";
        EXPECT_TRUE(mt.DeleteLayerButton()->Enabled());
        EXPECT_TRUE(mt.CalcButton()->Enabled());
        EXPECT_EQ(mt.StatusText()->Text(), NotYetCalculated);
    }
}

TEST(LayerTable, AddLayerStopsAtTenLayersAndDeleteLayerAllowsMoreAgain)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.addLayersUpTo(9);
    EXPECT_TRUE(mt.AddLayerButton()->Enabled());
    user.click(mt.AddLayerButton());
    EXPECT_EQ(mt.state.layers.upperBound(), 10); // the tenth is still added
    EXPECT_EQ(mt.ListBox1()->ListCount(), 10);
    EXPECT_FALSE(mt.AddLayerButton()->Enabled());
    user.click(mt.DeleteLayerButton());
    EXPECT_TRUE(mt.AddLayerButton()->Enabled());
}

TEST(LayerTable, DeleteLayerGoesDownToOneRowAndNamesTheNewHalfSpaceInfinite)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    threeLayerModel(user);
    Listbox *lb = mt.ListBox1();
    user.click(mt.CalcButton());

    user.clickCell(lb, 0, 0);
    user.click(mt.DeleteLayerButton()); // the top layer
    ASSERT_EQ(lb->ListCount(), 2);
    EXPECT_EQ(lb->Cell(0, 0), "1");
    EXPECT_EQ(lb->Cell(1, 0), "2");
    EXPECT_EQ(mt.state.layers(1).resistivity, 80);
    EXPECT_EQ(mt.StatusText()->Text(), NotYetCalculated);
    EXPECT_TRUE(mt.CalcButton()->Enabled());

    lb->setListIndex(-1);
    user.click(mt.DeleteLayerButton()); // no selection: the half-space
    ASSERT_EQ(lb->ListCount(), 1);
    EXPECT_EQ(lb->Cell(0, 1), "infinite");
    EXPECT_EQ(mt.state.layers(1).thickness, 20000); // keeps its own thickness
    EXPECT_FALSE(mt.DeleteLayerButton()->Enabled());
    user.clickCell(lb, 0, 1);
    EXPECT_EQ(lb->ActiveCell(), nullptr) << "the half-space's thickness cannot be edited";

    mt.deleteLayer();
    EXPECT_EQ(lb->ListCount(), 1);
    EXPECT_EQ(mt.state.layers.upperBound(), 1);
}

TEST(LayerTable, TheHalfSpaceCellShowsItsThreeWords)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.ListBox1();
    EXPECT_EQ(lb->Cell(0, 1), "Infinity"); // the first layer
    user.addLayersUpTo(2);
    lb->setListIndex(-1);
    user.click(mt.DeleteLayerButton());
    EXPECT_EQ(lb->Cell(0, 1), "infinite"); // the bottom layer deleted
    mt.refreshAllValues();
    EXPECT_EQ(lb->Cell(0, 1), "Infinite"); // every refresh
}

TEST(LayerTable, ARefreshRemovesSurplusRowsFromTheBottom)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    threeLayerModel(user);
    mt.state.layers.remove(3);
    mt.updateLayers();
    ASSERT_EQ(mt.ListBox1()->ListCount(), 2);
    EXPECT_EQ(mt.ListBox1()->Cell(1, 1), "Infinite");
    EXPECT_EQ(mt.ListBox1()->Cell(1, 2), mt.formattedString(80));
}

TEST(LayerTable, LeavingACellWithoutTypingKeepsTheStoredValueWhole)
{
    struct Case {
        const char *name;
        int column;
        const char *typed;  // nullptr: the cell is entered and left with Tab, nothing typed
        double stored;      // thickness (m) or resistivity (ohm-m) of layer 1 afterwards
    };
    const Case cases[] = {
        {"thickness tabbed through", 1, nullptr, 1234.5},    // shown as 1.23e+03 or 1230
        {"resistivity tabbed through", 2, nullptr, 40.06},   // shown as 40.1
        {"the shown text typed again is taken", 2, "40.1", 40.1},
        {"the shown text of a longer value typed again", 1, "1230", 1230},
        {"another value typed", 2, "40.2", 40.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        user.addLayersUpTo(2);
        mt.state.layers(1) = {1234.5, 40.06};
        mt.updateLayers();
        if (c.typed) {
            user.typeIntoCell(mt.ListBox1(), 0, c.column, c.typed);
        } else {
            user.clickCell(mt.ListBox1(), 0, c.column);
            user.pressTab(mt.ListBox1());
        }
        const engine::layer &l = mt.state.layers(1);
        EXPECT_EQ(c.column == 1 ? l.thickness : l.resistivity, c.stored);
    }
}

// With a table focused by a click on a plain cell, Return or F2 edits the row's first editable
// cell, and what is typed is taken as from a click into the cell.
TEST(LayerTable, BothTablesCanBeEnteredFromTheKeyboard)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    threeLayerModel(user);
    user.clickCell(mt.ListBox1(), 1, 0);
    QTest::keyClick(mt.ListBox1()->widget(), Qt::Key_Return);
    ASSERT_EQ(mt.ListBox1()->editedRow(), 1);
    EXPECT_EQ(mt.ListBox1()->editedColumn(), 1);
    QTest::keyClicks(mt.ListBox1()->ActiveCell()->widget(), QStringLiteral("25"));
    QTest::keyClick(mt.ListBox1()->ActiveCell()->widget(), Qt::Key_Return);
    EXPECT_EQ(mt.state.layers(2).thickness, 25);

    user.clickCell(mt.TimesListBox(), 2, 0);
    QTest::keyClick(mt.TimesListBox()->widget(), Qt::Key_F2);
    ASSERT_EQ(mt.TimesListBox()->editedRow(), 2);
    EXPECT_EQ(mt.TimesListBox()->editedColumn(), 1);
    QTest::keyClicks(mt.TimesListBox()->ActiveCell()->widget(), QStringLiteral("40"));
    QTest::keyClick(mt.TimesListBox()->ActiveCell()->widget(), Qt::Key_Return);
    EXPECT_EQ(mt.state.observations(3).appResistivity, 40);
    EXPECT_TRUE(mt.state.dataChanged);
}

// With a row focused by a click on a plain cell, typing starts editing the row's first
// editable cell with the key typed, as the platform's tables do, and the edit is taken as any
// other.
TEST(LayerTable, TypingIntoEitherTableStartsEditingTheFocusedRow)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    threeLayerModel(user);
    user.clickCell(mt.ListBox1(), 1, 0);
    user.typeAtTheKeyboard(QStringLiteral("25"));
    EXPECT_EQ(mt.state.layers(2).thickness, 25);
    EXPECT_EQ(mt.ListBox1()->Cell(1, 1), "25");
    EXPECT_EQ(mt.FixValueButton()->Caption(), "Fix"); // the cell got the focus as from a click

    user.clickCell(mt.TimesListBox(), 2, 0);
    user.typeAtTheKeyboard(QStringLiteral("40"));
    EXPECT_EQ(mt.state.observations(3).appResistivity, 40);
    EXPECT_EQ(mt.TimesListBox()->Cell(2, 1), "40");
    EXPECT_TRUE(mt.state.dataChanged);
}

// Escape in a cell being edited cancels the edit, in every editable cell of both tables: the
// cell shows its old text, the stored value, the data's unsaved mark and the status line stay
// as they were, nothing beeps, and leaving the cell afterwards takes nothing either.
TEST(LayerTable, EscapeInEitherTableCancelsTheEdit)
{
    struct Case {
        const char *name;
        bool layers;      // the layer table, else the data table
        int row;
        int column;
        const char *typed; // before Escape; empty: the editor is opened and Escape pressed
        bool byTyping;     // the edit starts with the first key typed at the focused row
    };
    const Case cases[] = {
        {"a layer's thickness", true, 0, 1, "77", false},
        {"a layer's resistivity", true, 1, 2, "9", false},
        {"the half-space's resistivity", true, 2, 2, "1", false},
        {"a layer's thickness, the edit started by typing", true, 1, 1, "3", true},
        {"an observed value", false, 2, 1, "12", false},
        {"an empty observed cell, nothing typed", false, 3, 1, "", false},
        {"an empty observed cell", false, 3, 1, "0", false},
        {"an observed value, the edit started by typing", false, 2, 1, "8", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        threeLayerModel(user);
        user.typeIntoCell(mt.TimesListBox(), 2, 1, QStringLiteral("40"));
        mt.state.dataChanged = false;
        Listbox *list = c.layers ? mt.ListBox1() : mt.TimesListBox();
        const auto stored = [&] {
            return c.layers ? (c.column == 1 ? mt.state.layers(c.row + 1).thickness
                                             : mt.state.layers(c.row + 1).resistivity)
                            : mt.state.observations(c.row + 1).appResistivity;
        };
        const QString cellBefore = list->Cell(c.row, c.column);
        const double storedBefore = stored();
        const QString statusBefore = mt.StatusText()->Text();

        if (c.byTyping) {
            user.clickCell(list, c.row, 0);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        } else {
            user.clickCell(list, c.row, c.column);
            user.typeIntoEditor(list, QString::fromLatin1(c.typed));
        }
        ASSERT_NE(list->ActiveCell(), nullptr);
        QTest::keyClick(list->ActiveCell()->widget(), Qt::Key_Escape);
        EXPECT_EQ(list->ActiveCell(), nullptr);
        user.leaveFocus();

        EXPECT_EQ(list->Cell(c.row, c.column), cellBefore);
        EXPECT_EQ(stored(), storedBefore);
        EXPECT_FALSE(mt.state.dataChanged);
        EXPECT_EQ(mt.StatusText()->Text(), statusBefore);
        EXPECT_EQ(user.services().beeps, 0);
    }
}
