#pragma once

#include <QList>
#include <QObject>

class MenuItem;

// A menu bar: top menus in order. One bar can be shown by several windows at once; every
// window shows the same item objects. Before a menu opens and before a keyboard shortcut of
// one of its items fires, the bar has the items' enabled states brought up to date
// (Application::EnableMenuItems).
class MenuBar : public QObject
{
    Q_OBJECT

public:
    MenuBar();
    ~MenuBar() override;

    int Count() const { return int(m_menus.size()); }
    MenuItem *Item(int index) const;
    void Append(MenuItem *menu); // takes ownership
    // The first item of that name anywhere in the bar, menus included; none when there is none.
    MenuItem *Child(const QString &name) const;
    // Every item below the menus, depth first, in menu order.
    QList<MenuItem *> allItems() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<MenuItem *> m_menus;
};
