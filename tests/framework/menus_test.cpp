/*
 * Builds a small menu bar and drives it as a user would, by triggering actions, opening a menu and
 * pressing a shortcut, then checks which handlers ran and in what order. TestApp and CommandWindow
 * register handlers under the same item name and write to one list, owned by the application and
 * lent to the window by reference, so the order of its entries shows the order of dispatch. The
 * scripted services come first in each test that has an application, then the application, then
 * the window, whose constructor takes its menu bar from Application::instance().
 */
#include "application.h"
#include "menubar.h"
#include "menuitem.h"
#include "scriptedservices.h"
#include "window.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A bar with one menu: "DoIt" (Cmd+D, AutoEnable off), "Other" (AutoEnable on), "Quit".
MenuBar *makeBar()
{
    // Names, not texts, are the keys that Child and AddMenuHandler use. Child also reaches down
    // into menus: the tests ask the bar itself for "DoIt", which is an item of "TheMenu".
    auto *bar = new MenuBar;
    auto *menu = new MenuItem;
    menu->setName(QStringLiteral("TheMenu"));
    menu->setText(QStringLiteral("&Menu"));
    bar->Append(menu);
    auto *doIt = new MenuItem;
    doIt->setName(QStringLiteral("DoIt"));
    doIt->setAutoEnable(false);
    doIt->setText(QStringLiteral("&Do It"));
    doIt->setKeyboardShortcut(QStringLiteral("Cmd+D"));
    menu->Append(doIt);
    auto *other = new MenuItem;
    other->setName(QStringLiteral("Other"));
    other->setText(QStringLiteral("Other"));
    menu->Append(other);
    auto *quit = new QuitMenuItem;
    quit->setName(QStringLiteral("Quit"));
    quit->setText(QStringLiteral("Quit"));
    menu->Append(quit);
    return bar;
}

// The application: a handler for DoIt that records; its enabling handler enables DoIt when told.
class TestApp : public Application
{
public:
    TestApp()
    {
        setMenuBar(makeBar());
        AddMenuHandler(QStringLiteral("DoIt"), &TestApp::DoIt_Action);
    }
    bool DoIt_Action()
    {
        log << QStringLiteral("app DoIt");
        return true;
    }
    void Event_EnableMenuItems() override
    {
        // Logged before the flag is looked at, so an enabling pass leaves its mark even when it
        // enables nothing.
        log << QStringLiteral("app enabling");
        if (enableDoIt)
            menuBar()->Child(QStringLiteral("DoIt"))->setEnabled(true);
    }
    QStringList log;
    bool enableDoIt = true;
};

// A window whose DoIt handler answers as told.
class CommandWindow : public Window
{
public:
    // Both members are set before the body runs, so AddMenuHandlers and the enabling event find
    // them ready however early the window calls them.
    CommandWindow(QStringList &log, std::optional<bool> answer) : m_log(log), m_answer(answer)
    {
        setMenuBar(Application::instance()->menuBar());
        Open();
    }
    void AddMenuHandlers(Window *) override
    {
        // No answer means no handler at all, which is a different case from a handler that returns
        // false.
        if (m_answer)
            AddMenuHandler(QStringLiteral("DoIt"), &CommandWindow::DoIt_Action);
    }
    bool DoIt_Action()
    {
        m_log << QStringLiteral("window DoIt");
        // The handler is registered only when there is an answer, so there is a value to read
        // here.
        return *m_answer;
    }
    void Event_EnableMenuItems() override { m_log << QStringLiteral("window enabling"); }

private:
    QStringList &m_log;
    const std::optional<bool> m_answer;
};

} // namespace

// A handler that returns true ends the dispatch; false, or no handler in the window, passes the
// command on to the application.
TEST(MenuDispatch, FrontWindowFirstThenTheApplication)
{
    struct Case
    {
        const char *name;
        std::optional<bool> windowAnswer;
        QStringList expected;
    };
    const Case cases[] = {
        {"window takes it", true, {"window DoIt"}},
        {"window declines", false, {"window DoIt", "app DoIt"}},
        {"window has no handler", std::nullopt, {"app DoIt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        TestApp app;
        QPointer<Window> w = new CommandWindow(app.log, c.windowAnswer);
        // DoIt has AutoEnable off and a disabled QAction ignores trigger(), so a pass must enable
        // it first. Clearing the log then drops the two enabling entries, which are not part of
        // the dispatch.
        Application::EnableMenuItems();
        app.log.clear();
        app.menuBar()->Child(QStringLiteral("DoIt"))->action()->trigger();
        EXPECT_EQ(app.log, c.expected);
        w->Close();
    }
}

TEST(MenuDispatch, QuitItemWithoutHandlerQuits)
{
    ScopedScriptedServices services;
    TestApp app;
    QPointer<Window> w = new CommandWindow(app.log, std::nullopt);
    // Neither the window nor the application handles "Quit", so the item's own behaviour is what
    // closes the window and brings the count to 0.
    app.menuBar()->Child(QStringLiteral("Quit"))->action()->trigger();
    EXPECT_EQ(WindowCount(), 0);
}

TEST(MenuEnabling, AutoEnableThenApplicationThenFrontWindow)
{
    ScopedScriptedServices services;
    TestApp app;
    app.enableDoIt = false;
    QPointer<Window> w = new CommandWindow(app.log, true);
    MenuItem *doIt = app.menuBar()->Child(QStringLiteral("DoIt"));
    MenuItem *other = app.menuBar()->Child(QStringLiteral("Other"));
    // Both items start in the state opposite to the expected one, so each expectation holds only
    // if the pass really changed the item.
    doIt->setEnabled(true);
    other->setEnabled(false);
    Application::EnableMenuItems();
    EXPECT_FALSE(doIt->Enabled()); // AutoEnable off and no handler enabled it
    EXPECT_TRUE(other->Enabled()); // AutoEnable on
    EXPECT_EQ(app.log, (QStringList{"app enabling", "window enabling"}));
    w->Close();
}

TEST(MenuEnabling, RunsBeforeAMenuOpens)
{
    ScopedScriptedServices services;
    TestApp app;
    QPointer<Window> w = new CommandWindow(app.log, true);
    MenuItem *menu = app.menuBar()->Child(QStringLiteral("TheMenu"));
    // popup() returns at once, unlike exec(), so the test can look at the log while the menu is
    // open. Nothing here calls EnableMenuItems itself.
    menu->menu()->popup(QPoint(0, 0));
    EXPECT_EQ(app.log, (QStringList{"app enabling", "window enabling"}));
    EXPECT_TRUE(app.menuBar()->Child(QStringLiteral("DoIt"))->Enabled());
    menu->menu()->hide();
    w->Close();
}

TEST(MenuEnabling, RunsBeforeAShortcutFires)
{
    ScopedScriptedServices services;
    TestApp app;
    QPointer<Window> w = new CommandWindow(app.log, false);
    // Qt delivers shortcuts only to the active window, so the key press has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    // Disabled now; only the enabling that runs on the key press lets the shortcut through.
    app.menuBar()->Child(QStringLiteral("DoIt"))->setEnabled(false);
    QTest::keyClick(w->widget(), Qt::Key_D, Qt::ControlModifier);
    // The window's answer is false, so after the two enabling entries both handlers appear.
    EXPECT_EQ(app.log, (QStringList{"app enabling", "window enabling", "window DoIt", "app DoIt"}));
    w->Close();
}

TEST(MenuItems, CheckMarkIsTheProgramsNotTheClicks)
{
    ScopedScriptedServices services;
    TestApp app;
    MenuItem *other = app.menuBar()->Child(QStringLiteral("Other"));
    other->setChecked(true);
    // A checkable QAction flips when triggered, which would turn true into false here; item and
    // action must both still show what the program set.
    other->action()->trigger();
    EXPECT_TRUE(other->Checked());
    EXPECT_TRUE(other->action()->isChecked());
}

TEST(MenuItems, ShortcutsAreWrittenWithCmdAndMeanCtrl)
{
    MenuItem item;
    // The comma is the key itself here, although QKeySequence also uses commas to separate the
    // strokes of a sequence.
    item.setKeyboardShortcut(QStringLiteral("Cmd+,"));
    EXPECT_EQ(item.KeyboardShortcut(), QStringLiteral("Cmd+,"));
    EXPECT_EQ(item.action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}
