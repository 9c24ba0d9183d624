/*
 * Wraps a Qt check box as a control; the checked state and caption live in the widget alone, so
 * there is no copy to keep in step.
 */
#include "checkbox.h"

#include <QCheckBox>

CheckBox::CheckBox(Window *owner, const QString &name)
    : RectControl(owner, name, new QCheckBox)
{
    // Like a button, a check box takes the keyboard focus only by Tab.
    box()->setFocusPolicy(Qt::TabFocus);
    // toggled also fires for setValue, but not when the value set is the one already there.
    connect(box(), &QCheckBox::toggled, this, [this] { Q_EMIT action(this); });
}

QCheckBox *CheckBox::box() const
{
    return static_cast<QCheckBox *>(widget());
}

QString CheckBox::Caption() const
{
    return box()->text();
}

void CheckBox::setCaption(const QString &caption)
{
    box()->setText(caption);
}

bool CheckBox::Value() const
{
    return box()->isChecked();
}

void CheckBox::setValue(bool checked)
{
    box()->setChecked(checked);
}

void CheckBox::Event_Open()
{
    Q_EMIT open(this);
}
