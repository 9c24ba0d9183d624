/*
 * Checks the help window itself: the controls it is built with, how they follow a resize, the menu
 * and key events it answers, and the geometry it leaves behind. Some tests construct a bare
 * PagoraViewer, others let tree.engine().Run open one on a copied book and take it from
 * helpWindows(). Deactivating or closing a window writes its place and size to the statics of
 * PagoraGlobals, so these are read after the event.
 */
#include "helptree.h"
#include "application.h"
#include "canvas.h"
#include "htmlview.h"
#include "label.h"
#include "listbox.h"
#include "menubar.h"
#include "menuitem.h"
#include "pagepanel.h"

#include "qtprinters.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

TEST(PagoraViewer, HasItsTwentySixControlsInPlace)
{
    struct Case
    {
        const char *name;
        QRect bounds;
        const char *helpTag;
        int page; // of HelpTabs; -1: on the window
    };
    // Rows are matched to controls by position, so a control added to the window needs its row at
    // the same place. SearchList and IndexList share an area because they lie on different pages.
    const Case cases[] = {
        {"TopNavSpacer", {0, 0, 240, 4}, "", -1},
        {"TopNavBar", {108, 4, 132, 32}, "", -1},
        {"BtnBack", {117, 5, 21, 27}, "Go Back in the History", -1},
        {"BtnNext", {138, 5, 21, 27}, "Go Forward in the History", -1},
        {"BtnHome", {175, 5, 27, 27}, "Go to the Home Page", -1},
        {"BtnPrint", {203, 5, 27, 27}, "Print the Selected Page", -1},
        {"BtnHistory", {159, 18, 15, 14}, "History List", -1},
        {"HelpTabs", {-1, 44, 232, 331}, "", -1},
        {"SearchField", {5, 44, 190, 22}, "", 2},
        {"HelpList", {-1, 44, 231, 326}, "", 0},
        {"SearchList", {-1, 72, 231, 298}, "", 2},
        {"SearchBtn", {200, 44, 30, 22}, "Find", 2},
        {"IndexField", {5, 44, 225, 22}, "", 1},
        {"IndexList", {-1, 72, 231, 298}, "", 1},
        {"VertGrabber", {233, 200, 3, 24}, "", -1},
        {"StatusLabel", {243, 375, 442, 20}, "", -1},
        {"HelpView", {240, 0, 460, 370}, "", -1},
        {"BtnContents", {0, 4, 37, 32}, "Contents", -1},
        {"BtnIndex", {36, 4, 37, 32}, "Index", -1},
        {"BtnSearch", {72, 4, 37, 32}, "Search", -1},
        {"BtnSmaller", {53, 376, 16, 18}, "Make List Text Smaller", -1},
        {"BtnLarger", {69, 376, 17, 18}, "Make List Text Bigger", -1},
        {"BtnUp", {10, 376, 16, 18}, "Select the Previous Topic", -1},
        {"BtnDown", {26, 376, 17, 18}, "Select the Next Topic", -1},
        {"BtnCollapse", {96, 376, 16, 18}, "Collapse Contents List", -1},
        {"BtnExpand", {112, 376, 17, 18}, "Expand Contents List", -1},
    };
    HelpTree tree;
    QPointer<PagoraViewer> viewer = new PagoraViewer;
    EXPECT_FALSE(viewer->Visible());
    EXPECT_EQ(viewer->Title(), QStringLiteral("Help"));
    EXPECT_EQ(viewer->Width(), 700);
    EXPECT_EQ(viewer->Height(), 400);
    ASSERT_EQ(viewer->ControlCount(), 26);
    for (int i = 0; i < 26; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const RectControl *control = viewer->ControlAt(i);
        EXPECT_EQ(control->Name(), QString::fromLatin1(c.name)); // in creation order
        EXPECT_EQ(QRect(control->Left(), control->Top(), control->Width(), control->Height()), c.bounds);
        EXPECT_EQ(control->HelpTag(), QString::fromLatin1(c.helpTag));
        // Both -1, on the window itself, and 0, the page shown at first, count as visible;
        // SearchField on page 2 does not. BtnPrint is the exception: it sits on the window but
        // starts hidden.
        const bool onShownPage = c.page <= 0;
        EXPECT_EQ(control->Visible(), onShownPage && control != viewer->controls().BtnPrint);
    }
    EXPECT_EQ(viewer->controls().HelpTabs->Value(), 0);
    EXPECT_FALSE(viewer->controls().BtnPrint->Enabled());
    viewer->Close();
}

TEST(PagoraViewer, ControlsFollowTheirEdgesAndTheWindowKeepsItsMinimumSize)
{
    HelpTree tree;
    tree.copyBook();
    tree.engine().Run(FolderItem());
    PagoraViewer *viewer = helpWindows().value(0);
    ASSERT_NE(viewer, nullptr);
    viewer->setWidth(900);
    viewer->setHeight(500);
    // Pending resize events are handled first, so that the positions read below are the new ones.
    QCoreApplication::processEvents();
    // The expected values come from the 700 by 400 layout: 200 more in width makes HelpView 460 +
    // 200 = 660, and 100 more in height makes it 370 + 100 = 470. BtnUp moves down by the same
    // 100, while BtnBack stays at 117.
    EXPECT_EQ(viewer->controls().HelpView->Width(), 660);
    EXPECT_EQ(viewer->controls().HelpView->Height(), 470);
    EXPECT_EQ(viewer->controls().StatusLabel->Top(), 475);
    EXPECT_EQ(viewer->controls().StatusLabel->Width(), 642);
    EXPECT_EQ(viewer->controls().HelpList->Height(), 426);
    EXPECT_EQ(viewer->controls().BtnUp->Top(), 476);
    EXPECT_EQ(viewer->controls().BtnBack->Left(), 117);
    viewer->setWidth(100);
    viewer->setHeight(50);
    // Requests below the minimum are raised to it, so 100 by 50 ends as 400 by 200.
    EXPECT_EQ(viewer->Width(), 400);
    EXPECT_EQ(viewer->Height(), 200);
}

TEST(PagoraViewer, ShowsTheProgramsMenuBarAndDeclinesTheEditCommands)
{
    HelpTree tree;
    Application app;
    auto *bar = new MenuBar;
    auto *edit = new MenuItem;
    edit->setName(QStringLiteral("EditMenu"));
    bar->Append(edit);
    app.setMenuBar(bar);
    auto *viewer = new PagoraViewer;
    EXPECT_EQ(viewer->menuBar(), bar);
    for (const char *name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(viewer->hasMenuHandler(QString::fromLatin1(name)));
        // Having a handler and handling the command are separate: the window has one for each of
        // these names, but the result is false, so the command counts as not dealt with.
        EXPECT_FALSE(viewer->HandleMenuCommand(QString::fromLatin1(name)));
    }
    EXPECT_FALSE(viewer->hasMenuHandler(QStringLiteral("FileOpenModel")));
    viewer->Close();
}

TEST(PagoraViewer, CommandWClosesItAndNoKeyCountsAsHandled)
{
    struct Case
    {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        {"Command-W", Qt::ControlModifier, true},
        {"Command-Shift-W: the capital letter", Qt::ControlModifier | Qt::ShiftModifier, true},
        {"W alone", Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.copyBook();
        tree.engine().Run(FolderItem());
        QPointer<PagoraViewer> viewer = helpWindows().value(0);
        ASSERT_FALSE(viewer.isNull());
        QTest::keyClick(viewer->widget(), Qt::Key_W, c.modifiers);
        EXPECT_EQ(viewer.isNull() || viewer->isClosed(), c.closes);
        // The window object must still exist here, even in the rows that close it: a null pointer
        // would make the condition true and fail the check.
        EXPECT_FALSE(viewer.isNull() || viewer->Event_KeyDown(QStringLiteral("x")));
    }
}

TEST(PagoraViewer, GoingToTheBackOrClosingLeavesItsPlaceForTheNextWindow)
{
    HelpTree tree;
    tree.copyBook();
    tree.engine().Run(FolderItem());
    PagoraViewer *viewer = helpWindows().value(0);
    ASSERT_NE(viewer, nullptr);
    viewer->setLeft(120);
    viewer->setTop(70);
    viewer->setWidth(720);
    viewer->setHeight(420);
    // The handler is called directly, so the test does not depend on the window system changing
    // the active window.
    viewer->Event_Deactivate();
    EXPECT_EQ(PagoraGlobals::PHelpLeft, 120);
    EXPECT_EQ(PagoraGlobals::PHelpTop, 70);
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 720);
    EXPECT_EQ(PagoraGlobals::PHelpHeight, 420);
    // A new width after the deactivation shows that closing stores the geometry too: 720 has to
    // become 650.
    viewer->setWidth(650);
    int closed = 0;
    PagoraGlobals::PGClosed = [&closed] { ++closed; };
    viewer->Close();
    // The hook captured a local counter by reference, so it is replaced before that counter goes
    // out of scope.
    PagoraGlobals::PGClosed = [] {};
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 650);
    EXPECT_EQ(closed, 1);
}
