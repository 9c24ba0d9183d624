#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// One item of the menu bar: a top menu, a command or a separator (caption "-"). Items are
// found by Name. The caption may hold "&" before its mnemonic letter; KeyboardShortcut is
// written "Cmd+O" (Cmd is Ctrl here; "Shift+" and "Option+" may come before the key).
// AutoEnable on: the item is enabled unless an enabling handler disables it; off: disabled
// unless one enables it. Choosing an item raises its Event_Action first; when that returns
// False, the item's Name is dispatched (see Application).
//
// A menu that is no part of the bar pops up at the mouse with PopUp; the item chosen there
// acts the same way.
class MenuItem : public QObject
{
    Q_OBJECT

public:
    // The platform roles of the special items.
    enum class Kind {
        Plain,
        About,       // AppleMenuItem
        Preferences, // PrefsMenuItem
        Quit,        // QuitMenuItem: quits when no handler takes the command
    };

    explicit MenuItem(Kind kind = Kind::Plain);
    ~MenuItem() override;

    // The item was chosen; True: handled here, nothing is dispatched.
    virtual bool Event_Action();

    Kind kind() const { return m_kind; }

    QString Name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }
    QString Text() const;
    void setText(const QString &caption);
    QString KeyboardShortcut() const { return m_shortcut; }
    void setKeyboardShortcut(const QString &shortcut);
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool autoEnable) { m_autoEnable = autoEnable; }
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Checked() const;
    void setChecked(bool checked);
    bool isSeparator() const;

    // The items of a top menu, counted from 0.
    int Count() const { return int(m_items.size()); }
    MenuItem *Item(int index) const;
    void Append(MenuItem *item); // takes ownership
    // This item or the first item below it with that name; none when there is none.
    MenuItem *Child(const QString &name) const;
    // Pops this menu up at the mouse and returns when it has closed: the item chosen, which
    // has acted already, or none.
    MenuItem *PopUp();

    QAction *action() const { return m_action; }
    QMenu *menu() const { return m_menu; }
    // Makes this item a menu (done by the first Append, and by a bar for its top menus).
    void ensureMenu();

private:
    const Kind m_kind;
    QAction *m_action;
    QMenu *m_menu = nullptr;
    QString m_text;
    QString m_shortcut;
    bool m_autoEnable = true;
    bool m_checked = false;
    QList<MenuItem *> m_items;
};

// The About item, placed where the platform wants it (here: where it is built).
class AppleMenuItem : public MenuItem
{
public:
    AppleMenuItem() : MenuItem(Kind::About) {}
};

// The Preferences item.
class PrefsMenuItem : public MenuItem
{
public:
    PrefsMenuItem() : MenuItem(Kind::Preferences) {}
};

// The Quit item: choosing it quits the application when no handler takes the command.
class QuitMenuItem : public MenuItem
{
public:
    QuitMenuItem() : MenuItem(Kind::Quit) {}
};
