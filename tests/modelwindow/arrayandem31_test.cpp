/*
 * Drives the model window as a user would and checks two parts of it: the choice between two
 * electrode arrays and the text line above the data table. The array can be chosen in a popup or
 * in a menu, and both have to agree with the window's state after each step. A new choice marks
 * the model as not calculated but leaves the old results until the Calc button is clicked. Every
 * test, or case of a table, builds its own window, so no state carries over.
 */
#include "modeltableuser.h"

#include "application.h"
#include "label.h"
#include "listbox.h"
#include "menuitem.h"
#include "popupmenu.h"
#include "textfield.h"
#include "unixbutton.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An arrow key moves the choice by one row from where the popup stands, so the result depends on
// the row before. Pending events are handled before returning, so callers see the finished change.
void chooseInPopup(PopupMenu *popup, Qt::Key key)
{
    QTest::keyClick(popup->widget(), key);
    QApplication::processEvents();
}

void choose(MenuItem *item)
{
    item->action()->trigger();
    QApplication::processEvents();
}

// The array is held in four places: the state, two menu marks and the popup's row. Row 0 is Wenner
// and row 1 Schlumberger, and exactly one mark is set.
void expectArray(ModelTable &mt, int whichArray)
{
    EXPECT_EQ(int(mt.state.whichArray), whichArray);
    EXPECT_EQ(mt.ArrayWenner()->Checked(), whichArray == 0);
    EXPECT_EQ(mt.ArraySchlumberger()->Checked(), whichArray == 1);
    EXPECT_EQ(mt.ArrayPopup()->ListIndex(), whichArray);
}

} // namespace

TEST(ArraySwitch, ThePopupAndTheMenuSwitchTheArrayWithoutComputing)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    user.click(mt.AddLayerButton());
    // Results have to exist before the switch; otherwise an unchanged table cell would prove
    // nothing.
    user.click(mt.CalcButton());
    const QString wennerCurve = mt.TimesListBox()->Cell(10, 2);
    expectArray(mt, 0);

    chooseInPopup(mt.ArrayPopup(), Qt::Key_Down);
    expectArray(mt, 1);
    EXPECT_EQ(mt.StatusText()->Text(), "Model not yet calculated");
    EXPECT_TRUE(mt.CalcButton()->Enabled());
    // The cell still shows the curve of the former array, since switching computes nothing.
    EXPECT_EQ(mt.TimesListBox()->Cell(10, 2), wennerCurve);

    user.click(mt.CalcButton());
    EXPECT_NE(mt.TimesListBox()->Cell(10, 2), wennerCurve);
    const QString schlumbergerStatus = mt.StatusText()->Text();
    choose(mt.ArraySchlumberger()); // already chosen: nothing happens
    expectArray(mt, 1);
    EXPECT_EQ(mt.StatusText()->Text(), schlumbergerStatus);
    EXPECT_FALSE(mt.CalcButton()->Enabled());

    choose(mt.ArrayWenner());
    expectArray(mt, 0);
    EXPECT_EQ(mt.StatusText()->Text(), "Model not yet calculated");
    EXPECT_TRUE(mt.CalcButton()->Enabled());

    choose(mt.ArraySchlumberger());
    expectArray(mt, 1);
    // Up reaches row 0 only if the menu choice just made had moved the popup to row 1.
    chooseInPopup(mt.ArrayPopup(), Qt::Key_Up);
    expectArray(mt, 0);
}

TEST(ArraySwitch, TheArrayMenuIsEnabledWhileTheModelWindowIsInFront)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Application::EnableMenuItems();
    for (MenuItem *item : {mt.ArrayWenner(), mt.ArraySchlumberger(), mt.WindowPlot(), mt.FilePrint(),
                           mt.EditCopyModel(), mt.Unitsmetersm(), mt.Unitskilometers(), mt.FileSaveModel()})
        EXPECT_TRUE(item->Enabled()) << item->Name().toStdString();
    EXPECT_FALSE(mt.FileSaveData()->Enabled()); // no unsaved data
    EXPECT_EQ(mt.FileSaveModel()->Text(), "Save &Model...");
}

TEST(EM31Line, ShowingAndHidingGivesItsRoomToTheDataTable)
{
    struct Case {
        const char *name;
        int extraHeight;          // the window made taller first
        std::vector<bool> calls;  // showEM31 arguments in order
        bool visible;
        int top, height;          // of the data table afterwards
    };
    // The line takes 20 pixels from the table's top while the bottom edge stays put: 303 + 121 and
    // 283 + 141 are both 424. A repeated call must change nothing, so hiding twice gives 283 and
    // not 263.
    const Case cases[] = {
        {"hidden", 0, {false}, false, 283, 141},
        {"hidden twice moves once", 0, {false, false}, false, 283, 141},
        {"shown again", 0, {false, true}, true, 303, 121},
        {"shown while visible", 0, {true}, true, 303, 121},
        {"hidden in a taller window", 100, {false}, false, 283, 241},
        {"hidden and shown in a taller window", 100, {false, true}, true, 303, 221},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelTableUser user;
        ModelTable &mt = user.window();
        // The extra height goes to the table before the line is hidden: 121 + 100 = 221, and
        // hiding then makes it 241.
        mt.setHeight(mt.Height() + c.extraHeight);
        QApplication::processEvents();
        const QString text = mt.EM31text()->Text();
        for (bool show : c.calls)
            mt.showEM31(show);
        EXPECT_EQ(mt.EM31text()->Visible(), c.visible);
        EXPECT_EQ(mt.TimesListBox()->Top(), c.top);
        EXPECT_EQ(mt.TimesListBox()->Height(), c.height);
        EXPECT_EQ(mt.TimesListBox()->Top() + mt.TimesListBox()->Height(), 424 + c.extraHeight);
        EXPECT_EQ(mt.EM31text()->Text(), text);
    }
}
