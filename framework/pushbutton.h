#pragma once

#include "rectcontrol.h"

class QPushButton;

// A push button; action is raised when it is pressed.
class PushButton : public RectControl
{
    Q_OBJECT

public:
    PushButton(Window *owner, const QString &name);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Default() const;
    void setDefault(bool isDefault);
    // Presses the button as a click would.
    void Push();

    void Event_Open() override;

Q_SIGNALS:
    void open(PushButton *button);
    void action(PushButton *button);

private:
    QPushButton *button() const;
};
