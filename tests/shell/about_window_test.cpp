/*
 * Checks the About box through simulated clicks: what it shows, that a click closes it, and
 * whether that close ends the program. Each test builds its own CloseSession, which supplies the
 * model window, the application and scripted answers, and records the questions asked and the
 * dialogs shown.
 */
#include "aboutwindow.h"

#include "close_session.h"

#include "label.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void clickIn(AboutWindow *about)
{
    QTest::mouseClick(about->contentArea(), Qt::LeftButton, {}, QPoint(200, 60));
}

TEST(AboutWindow, ShowsTheVersionAndClosesOnAClick)
{
    CloseSession session;
    // Set before instance() first creates the window, so the label can take its text from it.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.7"));
    AboutWindow *about = AboutWindow::instance();
    EXPECT_EQ(AboutWindow::instance(), about);
    EXPECT_EQ(about->Title(), "About Durnix");
    EXPECT_EQ(about->StaticText2()->Text(), "1.0.7");
    EXPECT_FALSE(about->StaticText1()->Text().isEmpty());
    clickIn(about);
    // The pointer is still used after the click, so closing must not destroy the window at once.
    EXPECT_TRUE(about->isClosed());
    EXPECT_TRUE(session.mt().Visible());  // the program runs on
    EXPECT_EQ(WindowCount(), 1);
}

// The About box's close asks the model window whether the program ends; without one it ends.
TEST(AboutWindow, ClosingEndsTheProgramWhenNothingElseKeepsItRunning)
{
    struct Case { const char *name; bool modelWindow; bool plotOpen; bool ends; QStringList asked; };
    // A help window is open in every case and never keeps the program running, while an open plot
    // window does, without a question. Only the hidden model window alone with help is asked
    // before the end.
    const Case cases[] = {
        {"no model window, a help window open", false, false, true, {}},
        {"hidden model window and a help window", true, false, true, {"model"}},
        {"hidden model window and the plot window", true, true, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        session.openHelpWindow();
        if (c.plotOpen)
            session.openPlotWindow();
        if (c.modelWindow)
            session.mt().Hide();
        else
            delete &session.mt();
        // From here on session.mt() must not be used, since the first case has deleted that
        // window.
        AboutWindow *about = AboutWindow::instance();
        session.services().messageAnswers = {Services::Answer::Alternate};
        clickIn(about);
        // The end of the program can be queued rather than immediate, so the queue runs before
        // ended() is read.
        session.runQueued();
        EXPECT_EQ(session.ended(), c.ends);
        EXPECT_EQ(session.questions(), c.asked);
    }
}

} // namespace

namespace {

TEST(AboutWindow, AppCommandsShowTheAboutBoxModallyAndThePreferencesNot)
{
    CloseSession session;
    session.app().AddMenuHandlers();
    EXPECT_TRUE(session.app().HandleMenuCommand("AppleDurnix"));
    EXPECT_EQ(session.services().modalWindows, QStringList({"About Durnix"}));
    EXPECT_TRUE(session.app().HandleMenuCommand("EditPreferences"));
    // Still the one entry from the About box: the preferences are counted by prefsDialogsShown()
    // instead.
    EXPECT_EQ(session.services().modalWindows.size(), 1);
    EXPECT_EQ(session.prefsDialogsShown(), 1);
}

} // namespace
