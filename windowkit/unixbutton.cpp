/*
 * Passes construction on to PushButton and overrides Event_Open with an empty body.
 */
#include "unixbutton.h"

UnixButton::UnixButton(Window *owner, const QString &name)
    : PushButton(owner, name)
{
}

void UnixButton::Event_Open()
{
}
