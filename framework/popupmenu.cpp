#include "popupmenu.h"

#include <QComboBox>
#include <QSignalBlocker>

PopupMenu::PopupMenu(Window *owner, const QString &name)
    : RectControl(owner, name, new QComboBox)
{
    // Like a button, a popup takes the keyboard focus only by Tab.
    combo()->setFocusPolicy(Qt::TabFocus);
    connect(combo(), &QComboBox::currentIndexChanged, this, [this] { Q_EMIT change(this); });
}

QComboBox *PopupMenu::combo() const
{
    return static_cast<QComboBox *>(widget());
}

void PopupMenu::AddRow(const QString &text)
{
    // Adding the first row selects nothing, as on every other row count.
    const bool first = combo()->count() == 0;
    const QSignalBlocker quiet(first ? combo() : nullptr);
    combo()->addItem(text);
    if (first)
        combo()->setCurrentIndex(-1);
}

void PopupMenu::RemoveRow(int index)
{
    combo()->removeItem(index);
}

void PopupMenu::DeleteAllRows()
{
    combo()->clear();
}

int PopupMenu::ListCount() const
{
    return combo()->count();
}

QString PopupMenu::List(int index) const
{
    return combo()->itemText(index);
}

int PopupMenu::ListIndex() const
{
    return combo()->currentIndex();
}

void PopupMenu::setListIndex(int index)
{
    combo()->setCurrentIndex(index);
}

QString PopupMenu::Text() const
{
    return combo()->currentText();
}

void PopupMenu::Event_Open()
{
    Q_EMIT open(this);
}
