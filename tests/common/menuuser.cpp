#include "menuuser.h"

#include "menubar.h"
#include "menuitem.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The menu of the window's menu bar that holds the item, opened with a click on its title; none
// (and a failure) when the item is in no menu of the bar.
QMenu *openMenuOf(const Window &window, const MenuItem *item)
{
    auto *bar = window.widget()->findChild<QMenuBar *>();
    if (!item || !bar) {
        ADD_FAILURE() << "no menu bar or no such item";
        return nullptr;
    }
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        if (!menu || !menu->actions().contains(item->action()))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
            ADD_FAILURE() << item->Name().toStdString() << ": its menu does not open";
            return nullptr;
        }
        return menu;
    }
    ADD_FAILURE() << item->Name().toStdString() << " is in no menu of the bar";
    return nullptr;
}

// The menu closes and the window is active again, unless a command hid or closed it. The
// offscreen platform leaves the activation with the closed menu: the test gives it back as a
// window manager would.
void waitForTheMenuToClose(const Window &window, QMenu *menu)
{
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    QApplication::processEvents();
    if (window.Visible() && QApplication::activeWindow() != window.widget())
        QApplication::setActiveWindow(window.widget());
    QApplication::processEvents();
}

const MenuItem *itemOf(const Window &window, const QString &itemName)
{
    return window.menuBar() ? window.menuBar()->Child(itemName) : nullptr;
}

} // namespace

void chooseFromMenuBar(const Window &window, const QString &itemName)
{
    const MenuItem *item = itemOf(window, itemName);
    QMenu *menu = openMenuOf(window, item);
    if (!menu)
        return;
    ASSERT_TRUE(item->Enabled()) << itemName.toStdString() << " is disabled";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
    waitForTheMenuToClose(window, menu);
}

bool enabledInMenuBar(const Window &window, const QString &itemName)
{
    const MenuItem *item = itemOf(window, itemName);
    QMenu *menu = openMenuOf(window, item);
    if (!menu)
        return false;
    const bool enabled = item->action()->isEnabled();
    QTest::keyClick(menu, Qt::Key_Escape);
    waitForTheMenuToClose(window, menu);
    return enabled;
}
