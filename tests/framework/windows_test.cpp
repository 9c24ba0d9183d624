/*
 * Drives windows through opening, hiding, closing and quitting, and compares what they report with
 * the expected order, count and geometry. Two Window subclasses write their close events into a
 * QStringList that belongs to the test, so one list shows the order of events across several
 * windows. The scripted services come first in each test, then the Application where a quit is
 * tested, and only then the windows. Windows are made with new and are destroyed after their close
 * by a posted event, so tests that go on using a window hold it in a QPointer.
 */
#include "application.h"
#include "scriptedservices.h"
#include "window.h"

#include <QPointer>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// A window that answers its close check as told and records its events in a shared log.
class CheckedWindow : public Window
{
public:
    // The window keeps a reference to the log, not a copy, so the list must outlive it. The tests
    // declare the list before the first window and close their windows before it goes out of
    // scope.
    CheckedWindow(const QString &name, QStringList &log, bool cancel = false)
        : m_name(name), m_log(log), cancelClose(cancel)
    {
        setTitle(name);
        // Opening here enters the window in the list before new returns, so the order of
        // construction is the order of opening, and the window made last is in front.
        Open();
    }

    bool Event_CancelClose(bool appQuitting) override
    {
        // The line is written before the answer is given, so a refused close leaves its trace too.
        m_log << m_name + (appQuitting ? " check quitting" : " check");
        return cancelClose;
    }
    void Event_Close() override { m_log << m_name + " closed"; }

private:
    const QString m_name;
    QStringList &m_log;

public:
    // Public and not const, so that a test can refuse one close and allow the next. A test that
    // starts with true sets it to false before it ends, or the window would stay open with its log
    // gone.
    bool cancelClose;
};

} // namespace

TEST(Windows, OpenWindowsAreListedFrontToBackWithHiddenOnes)
{
    ScopedScriptedServices services;
    QStringList log;
    QPointer<Window> a = new CheckedWindow("a", log);
    QPointer<Window> b = new CheckedWindow("b", log);
    QPointer<Window> c = new CheckedWindow("c", log);
    // After the three openings the order is c, b, a. Hiding b puts it behind the shown windows and
    // showing a brings it to the front, which gives a, c, b.
    b->Hide();
    a->Show();
    ASSERT_EQ(WindowCount(), 3);
    EXPECT_EQ(WindowAt(0), a.data());
    EXPECT_EQ(WindowAt(1), c.data());
    EXPECT_EQ(WindowAt(2), b.data()); // hidden, still open
    EXPECT_EQ(FrontWindow(), a.data());
    for (Window *w : {a.data(), b.data(), c.data()})
        w->Close();
    EXPECT_EQ(WindowCount(), 0);
}

TEST(Windows, CloseCheckTrueKeepsTheWindowOpen)
{
    ScopedScriptedServices services;
    QStringList log;
    QPointer<CheckedWindow> w = new CheckedWindow("w", log, true);
    w->Close();
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(WindowCount(), 1);
    w->cancelClose = false;
    w->Close();
    // Two checks but one "closed": a refused close stops before Event_Close.
    EXPECT_EQ(log, (QStringList{"w check", "w check", "w closed"}));
    EXPECT_EQ(WindowCount(), 0);
    // No event loop runs in the test, so the deferred deletion is delivered by hand. Without this
    // call the QPointer would still hold the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()); // deleted once its handlers have returned
}

TEST(Windows, QuitRaisesEveryCloseCheckWithTheQuittingFlag)
{
    ScopedScriptedServices services;
    Application app;
    QStringList log;
    new CheckedWindow("back", log);
    new CheckedWindow("front", log);
    app.Quit();
    // The quit goes through the windows twice, front to back: first it asks all of them, then it
    // closes them. A refusal can thus come before any window is gone.
    EXPECT_EQ(log, (QStringList{"front check quitting", "back check quitting", "front closed",
                                "back closed"}));
    EXPECT_EQ(WindowCount(), 0);
}

TEST(Windows, AWindowThatCancelsStopsTheQuit)
{
    ScopedScriptedServices services;
    Application app;
    QStringList log;
    QPointer<Window> back = new CheckedWindow("back", log);
    QPointer<Window> front = new CheckedWindow("front", log, true);
    app.Quit();
    // The front window's refusal ends the quit at once: the one behind it is not asked, and
    // neither is closed.
    EXPECT_EQ(log, (QStringList{"front check quitting"}));
    EXPECT_EQ(WindowCount(), 2);
    static_cast<CheckedWindow *>(front.data())->cancelClose = false;
    front->Close();
    back->Close();
}

namespace {

// A window whose own close check quits the program, as a last window does: at once, or once
// the check has returned (keeping the window open for that quit).
class QuittingWindow : public Window
{
public:
    explicit QuittingWindow(QStringList &log, bool later = false) : m_log(log), m_later(later)
    {
        Open();
    }
    bool Event_CancelClose(bool appQuitting) override
    {
        m_log << (appQuitting ? "check quitting" : "check");
        // The quit below raises this check again with the flag set. Answering here, before that
        // code is reached, keeps the check from starting one quit inside another without end.
        if (appQuitting)
            return false;
        if (m_later)
            Application::instance()->QuitLater();
        else
            Application::instance()->Quit();
        // False lets the close that raised this check go on after an immediate quit, true refuses
        // it and leaves the closing to the later quit.
        return m_later;
    }
    void Event_Close() override { m_log << "closed"; }

private:
    QStringList &m_log;
    const bool m_later;
};

} // namespace

TEST(Windows, QuitFromInsideACloseCheckChecksThatWindowAgainAndClosesItOnce)
{
    ScopedScriptedServices services;
    Application app;
    QStringList log;
    QPointer<Window> w = new QuittingWindow(log);
    w->Close();
    // The window is closed once although two closes are under way, the outer one and that of the
    // quit inside its check.
    EXPECT_EQ(log, (QStringList{"check", "check quitting", "closed"}));
    EXPECT_EQ(WindowCount(), 0);
}

TEST(Windows, AQuitAskedForLaterRunsOnceTheEventIsHandled)
{
    ScopedScriptedServices services;
    Application app;
    QStringList log;
    QPointer<Window> w = new QuittingWindow(log, true);
    w->Close();
    EXPECT_EQ(log, QStringList{"check"});
    EXPECT_EQ(WindowCount(), 1);
    // Delivers the posted quit. Until then the log holds the first check alone and the window is
    // still open.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log, (QStringList{"check", "check quitting", "closed"}));
    EXPECT_EQ(WindowCount(), 0);
}

TEST(Windows, ContentGeometryIsBelowTheMenuBarAndRoundTrips)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    w->setWidth(522);
    w->setHeight(449);
    w->setLeft(50);
    w->setTop(100);
    // Read back after all four are set, so moving the window must not have changed its size. The
    // values differ, so a mix-up of two of them would show.
    EXPECT_EQ(w->Width(), 522);
    EXPECT_EQ(w->Height(), 449);
    EXPECT_EQ(w->Left(), 50);
    EXPECT_EQ(w->Top(), 100);
    w->Close();
}

TEST(Windows, ModifiedMarkFollowsTheFlag)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    w->setTitle(QStringLiteral("Model Table"));
    EXPECT_FALSE(w->isModified());
    w->setModified(true);
    EXPECT_TRUE(w->isModified());
    // Qt puts its modified mark where "[*]" stands in a title. windowTitle() returns the text with
    // the placeholder, not the mark as shown.
    EXPECT_EQ(w->widget()->windowTitle(), QStringLiteral("Model Table[*]"));
    w->setModified(false);
    EXPECT_FALSE(w->isModified());
    w->Close();
}

TEST(Windows, SizeStaysWithinTheContentLimits)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    w->setMinimumSize(400, 360);
    w->setMaximumSize(32000, 32000);
    // Both requests lie below the minimum, so 100 by 100 becomes 400 by 360.
    w->setWidth(100);
    w->setHeight(100);
    EXPECT_EQ(w->Width(), 400);
    EXPECT_EQ(w->Height(), 360);
    w->Close();
}
