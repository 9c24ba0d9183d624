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

void chooseFromMenuBar(const Window &window, const QString &itemName)
{
    const MenuItem *item = window.menuBar() ? window.menuBar()->Child(itemName) : nullptr;
    auto *bar = window.widget()->findChild<QMenuBar *>();
    ASSERT_TRUE(item && bar) << itemName.toStdString();
    for (QAction *title : bar->actions()) {
        QMenu *menu = title->menu();
        if (!menu || !menu->actions().contains(item->action()))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << itemName.toStdString();
        ASSERT_TRUE(item->Enabled()) << itemName.toStdString() << " is disabled";
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item->action()).center());
        // The menu closes and the window is active again, unless the command hid or closed it.
        // The offscreen platform leaves the activation with the closed menu: the test gives it
        // back as a window manager would.
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        QApplication::processEvents();
        if (window.Visible() && QApplication::activeWindow() != window.widget())
            QApplication::setActiveWindow(window.widget());
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << itemName.toStdString() << " is in no menu of the bar";
}
