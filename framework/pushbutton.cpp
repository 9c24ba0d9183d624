#include "pushbutton.h"

#include "window.h"

#include <QPushButton>

PushButton::PushButton(Window *owner, const QString &name)
    : RectControl(owner, name, new QPushButton)
{
    button()->setAutoDefault(false);
    // A click leaves the keyboard focus where it is (a field or cell keeps its pending entry);
    // only Tab brings the focus to a button.
    button()->setFocusPolicy(Qt::TabFocus);
    connect(button(), &QPushButton::clicked, this, [this] {
        if (m_endsEditing)
            EndAllEditing();
        Q_EMIT action(this);
    });
}

QPushButton *PushButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

QString PushButton::Caption() const
{
    return button()->text();
}

void PushButton::setCaption(const QString &caption)
{
    button()->setText(caption);
}

bool PushButton::Default() const
{
    return button()->isDefault();
}

void PushButton::setDefault(bool isDefault)
{
    button()->setDefault(isDefault);
}

void PushButton::Push()
{
    button()->click();
}

void PushButton::Event_Open()
{
    Q_EMIT open(this);
}
