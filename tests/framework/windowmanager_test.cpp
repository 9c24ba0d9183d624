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

// The place of the window's content on the screen, as the X server has it.
QPoint placeOnScreen(const Window &window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.widget()->winId())});
    if (!xwininfo.waitForFinished())
        return {};
    const QString info = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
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

bool shownAndManaged(const Window &window)
{
    const QWindow *handle = window.widget()->windowHandle();
    return window.Visible() && handle && handle->isExposed() && handle->frameMargins().top() > 0;
}

} // namespace

TEST(UnderAWindowManager, AWindowShownAgainIsWhereItWasHidden)
{
    Window window;
    window.setWidth(300);
    window.setHeight(200);
    window.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAndManaged(window); }, kSettleMs));
    const QPoint place(540, 393);
    moveAsTheUserDoes(window, place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(window) == place; }, kSettleMs));

    window.Hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.widget()->windowHandle()->isExposed(); }, kSettleMs));
    window.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownAndManaged(window); }, kSettleMs));
    EXPECT_EQ(placeOnScreen(window), place);
}
