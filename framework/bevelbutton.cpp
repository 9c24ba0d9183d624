/*
 * Wraps a Qt tool button as a control: the base class holds the widget, button() casts it back,
 * and caption, icon and press calls go straight to it.
 */
#include "bevelbutton.h"

#include "picture.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

BevelButton::BevelButton(Window *owner, const QString &name)
    : RectControl(owner, name, new QToolButton)
{
    button()->setFocusPolicy(Qt::TabFocus);
    // The signal comes for user clicks and for Push alike, since click() emits clicked too; a
    // disabled button raises nothing.
    connect(button(), &QToolButton::clicked, this, [this] { Q_EMIT action(this); });
}

QToolButton *BevelButton::button() const
{
    return static_cast<QToolButton *>(widget());
}

QString BevelButton::Caption() const
{
    return button()->text();
}

void BevelButton::setCaption(const QString &caption)
{
    button()->setText(caption);
}

void BevelButton::setIcon(const Picture &picture)
{
    button()->setIcon(QIcon(QPixmap::fromImage(picture.image())));
    button()->setIconSize(QSize(picture.Width(), picture.Height()));
}

void BevelButton::Push()
{
    button()->click();
}

void BevelButton::Event_Open()
{
    Q_EMIT open(this);
}
