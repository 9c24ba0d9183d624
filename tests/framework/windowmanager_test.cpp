// Windows on an X display with a window manager (run by under-window-manager): what only a
// real window manager does to a window, such as placing it anew when it is mapped again.

#include "window.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QPoint &point, std::ostream *out)
{
    *out << point.x() << "," << point.y();
}

namespace {

// The window manager answers a map or a move well within this, also on a busy machine.
constexpr int kSettleMs = 10000;

// What an X tool prints about the window, read afresh from the X server on each call (Qt keeps
// the frame it last read until the next configure event).
QString askTheServer(const QString &tool, const Window &window, const QStringList &arguments = {})
{
    QProcess process;
    process.start(tool, QStringList{QStringLiteral("-id"), QString::number(window.widget()->winId())} + arguments);
    if (!process.waitForFinished())
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The place of the window's content on the screen, as the X server has it.
QPoint placeOnScreen(const Window &window)
{
    const QString info = askTheServer(QStringLiteral("xwininfo"), window);
    const auto absolute = [&info](const char *axis) {
        const QRegularExpression line(QStringLiteral("Absolute upper-left %1:\\s+(-?\\d+)").arg(QLatin1String(axis)));
        return line.match(info).captured(1).toInt();
    };
    return {absolute("X"), absolute("Y")};
}

// Moves the window as a user's drag does: the window manager moves it, not the program.
void moveAsTheUserDoes(const Window &window, QPoint to)
{
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window.widget()->winId()),
                                                  QString::number(to.x()), QString::number(to.y())});
}

// The window's frame as the window manager gives it, and whether the manager holds the window.
QString managedState(const Window &window)
{
    return askTheServer(QStringLiteral("xprop"), window, {QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("WM_STATE")});
}

// The window manager has framed the window: its frame's top edge.
int frameTop(const Window &window)
{
    static const QRegularExpression extents(QStringLiteral("_NET_FRAME_EXTENTS\\(CARDINAL\\) = \\d+, \\d+, (\\d+)"));
    return extents.match(managedState(window)).captured(1).toInt();
}

bool shownAndManaged(const Window &window)
{
    const QWindow *handle = window.widget()->windowHandle();
    return window.Visible() && handle && handle->isExposed() && frameTop(window) > 0;
}

// Waits until the window manager has framed the shown window; says what the server holds if not.
::testing::AssertionResult becomesManaged(const Window &window)
{
    if (QTest::qWaitFor([&] { return shownAndManaged(window); }, kSettleMs))
        return ::testing::AssertionSuccess();
    const QWindow *handle = window.widget()->windowHandle();
    return ::testing::AssertionFailure() << "visible " << window.Visible() << ", exposed "
                                         << (handle && handle->isExposed()) << "\n"
                                         << managedState(window).toStdString()
                                         << askTheServer(QStringLiteral("xwininfo"), window, {QStringLiteral("-children")}).toStdString();
}

} // namespace

TEST(UnderAWindowManager, AWindowShownAgainIsWhereItWasHidden)
{
    Window window;
    window.setWidth(300);
    window.setHeight(200);
    window.Show();
    ASSERT_TRUE(becomesManaged(window));
    const QPoint place(540, 393);
    moveAsTheUserDoes(window, place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(window) == place; }, kSettleMs));

    window.Hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.widget()->windowHandle()->isExposed(); }, kSettleMs));
    window.Show();
    ASSERT_TRUE(becomesManaged(window));
    EXPECT_EQ(placeOnScreen(window), place);
}
