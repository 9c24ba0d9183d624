#pragma once

#include "rectcontrol.h"

class Picture;
class QToolButton;

// A flat push button that shows a caption, an icon or both; action is raised when it is
// pressed.
class BevelButton : public RectControl
{
    Q_OBJECT

public:
    BevelButton(Window *owner, const QString &name);

    QString Caption() const;
    void setCaption(const QString &caption);
    // The picture shown on the button, centred, at its own size.
    void setIcon(const Picture &picture);
    // Presses the button as a click would.
    void Push();

    void Event_Open() override;

Q_SIGNALS:
    void open(BevelButton *button);
    void action(BevelButton *button);

private:
    QToolButton *button() const;
};
