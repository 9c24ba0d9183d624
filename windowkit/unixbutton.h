#pragma once

#include "pushbutton.h"

// The push button of every button in the model window and the Preferences dialog: the
// framework's push button with an Open event of its own that does nothing.
class UnixButton : public PushButton
{
    Q_OBJECT

public:
    UnixButton(Window *owner, const QString &name);

    void Event_Open() override;
};
