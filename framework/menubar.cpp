/*
 * Holds the top menus in order, searches their trees depth first, and filters the whole
 * application's events so that a shortcut meets current enabled states. The filter flattens the
 * trees with allItems and has the states refreshed only when the pressed keys equal some item's
 * shortcut.
 */
#include "menubar.h"

#include "application.h"
#include "menuitem.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>

MenuBar::MenuBar()
{
    // Shortcuts fire from Qt's shortcut map after it has offered the key for overriding:
    // the moment to bring the enabled states up to date.
    QCoreApplication::instance()->installEventFilter(this);
}

MenuBar::~MenuBar()
{
    qDeleteAll(m_menus);
}

MenuItem *MenuBar::Item(int index) const
{
    // An index out of range gives a null pointer.
    return m_menus.value(index);
}

void MenuBar::Append(MenuItem *menu)
{
    menu->ensureMenu();
    // With no QObject parent, the menu is deleted by this bar alone; a parent that died earlier
    // would leave a dangling pointer in m_menus.
    menu->setParent(nullptr);
    m_menus.append(menu);
}

MenuItem *MenuBar::Child(const QString &name) const
{
    for (MenuItem *menu : m_menus)
        if (MenuItem *found = menu->Child(name))
            return found;
    return nullptr;
}

namespace {

void collect(const MenuItem *menu, QList<MenuItem *> &items)
{
    for (int i = 0; i < menu->Count(); ++i) {
        // An item goes in before its own subitems.
        items.append(menu->Item(i));
        collect(menu->Item(i), items);
    }
}

} // namespace

QList<MenuItem *> MenuBar::allItems() const
{
    QList<MenuItem *> items;
    for (const MenuItem *menu : m_menus)
        collect(menu, items);
    return items;
}

bool MenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const MenuItem *item : allItems()) {
            if (!item->action()->shortcut().isEmpty() && item->action()->shortcut() == pressed) {
                // One refresh is enough, so the first match ends the search.
                Application::EnableMenuItems();
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
