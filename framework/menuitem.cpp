/*
 * Wraps a QAction, and a QMenu once the item becomes a menu, so that Qt shows the item while this
 * class decides what choosing it does. A click runs from the action's triggered signal to
 * Event_Action and, if that returns false, on to DispatchMenuCommand. Caption, shortcut and check
 * mark are kept here as they were set, and the action receives its own form of them; the enabled
 * state lives in the action alone.
 */
#include "menuitem.h"

#include "application.h"
#include "services.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

QAction::MenuRole roleOf(MenuItem::Kind kind)
{
    switch (kind) {
    case MenuItem::Kind::About:
        return QAction::AboutRole;
    case MenuItem::Kind::Preferences:
        return QAction::PreferencesRole;
    case MenuItem::Kind::Quit:
        return QAction::QuitRole;
    case MenuItem::Kind::Plain:
        break;
    }
    return QAction::NoRole;
}

// "Cmd+O" in the platform's words: Cmd is Ctrl, Option is Alt.
QKeySequence keySequence(const QString &shortcut)
{
    QString keys = shortcut;
    // "Cmd+Option+O" becomes "Ctrl+Alt+O"; "Shift+" is already Qt's own word.
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    keys.replace(QLatin1String("Option+"), QLatin1String("Alt+"), Qt::CaseInsensitive);
    return QKeySequence(keys, QKeySequence::PortableText);
}

} // namespace

MenuItem::MenuItem(Kind kind)
    : m_kind(kind)
    , m_action(new QAction(this))
{
    m_action->setMenuRole(roleOf(kind));
    connect(m_action, &QAction::triggered, this, [this] {
        // The check mark is the program's to set, not the click's.
        m_action->setChecked(m_checked);
        if (!Event_Action())
            Application::DispatchMenuCommand(*this);
    });
}

MenuItem::~MenuItem()
{
    // The QMenu has no parent, so it is deleted by hand; the action and the subitems are QObject
    // children and go with this item.
    delete m_menu;
}

bool MenuItem::Event_Action()
{
    return false;
}

QString MenuItem::Text() const
{
    return m_text;
}

void MenuItem::setText(const QString &caption)
{
    m_text = caption;
    // A separator is drawn as a line; a text on it would show beside the line.
    const bool separator = caption == QLatin1String("-");
    // Set on every call, so changing "-" to another caption turns the line back into a command.
    m_action->setSeparator(separator);
    m_action->setText(separator ? QString() : caption);
}

void MenuItem::setKeyboardShortcut(const QString &shortcut)
{
    m_shortcut = shortcut;
    m_action->setShortcut(keySequence(shortcut));
}

bool MenuItem::Enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

bool MenuItem::Checked() const
{
    return m_checked;
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // A checkable action flips its mark when clicked, which is why the triggered handler puts
    // m_checked back.
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

bool MenuItem::isSeparator() const
{
    return m_action->isSeparator();
}

MenuItem *MenuItem::Item(int index) const
{
    return m_items.value(index);
}

void MenuItem::ensureMenu()
{
    // A second QMenu would lose the first one along with the actions already added to it.
    if (m_menu)
        return;
    m_menu = new QMenu;
    m_action->setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, [] { Application::EnableMenuItems(); });
}

void MenuItem::Append(MenuItem *item)
{
    ensureMenu();
    item->setParent(this);
    m_items.append(item);
    m_menu->addAction(item->action());
}

MenuItem *MenuItem::PopUp()
{
    ensureMenu();
    return services().PopUpMenu(*this);
}

MenuItem *MenuItem::Child(const QString &name) const
{
    // The item itself is tested before its subitems, so a menu wins over an item below it with the
    // same name.
    if (Name() == name)
        return const_cast<MenuItem *>(this);
    for (MenuItem *item : m_items)
        if (MenuItem *found = item->Child(name))
            return found;
    return nullptr;
}
