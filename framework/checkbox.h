#pragma once

#include "rectcontrol.h"

class QCheckBox;

// A check box; action is raised whenever its Value changes, by the user or the program.
class CheckBox : public RectControl
{
    Q_OBJECT

public:
    CheckBox(Window *owner, const QString &name);

    QString Caption() const;
    void setCaption(const QString &caption);
    bool Value() const;
    void setValue(bool checked);

    void Event_Open() override;

Q_SIGNALS:
    void open(CheckBox *box);
    void action(CheckBox *box);

private:
    QCheckBox *box() const;
};
