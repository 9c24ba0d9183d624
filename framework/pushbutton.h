#pragma once

#include "rectcontrol.h"

class QPushButton;

// A push button; action is raised when it is pressed. A press is a command: it first ends the
// open entries of every window (EndAllEditing), unless the button works on the entry itself
// (setEndsEditing(false)).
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
    void setEndsEditing(bool ends) { m_endsEditing = ends; }

    void Event_Open() override;

Q_SIGNALS:
    void open(PushButton *button);
    void action(PushButton *button);

private:
    QPushButton *button() const;

    bool m_endsEditing = true;
};
