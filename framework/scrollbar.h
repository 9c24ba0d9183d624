#pragma once

#include "rectcontrol.h"

class QScrollBar;

// A scroll bar, vertical when it is taller than wide. valueChanged is raised whenever Value
// changes, moved by the user or set by the program.
class ScrollBar : public RectControl
{
    Q_OBJECT

public:
    ScrollBar(Window *owner, const QString &name);

    int Value() const;
    void setValue(int value);
    int Minimum() const;
    void setMinimum(int minimum);
    int Maximum() const;
    void setMaximum(int maximum);
    int LineStep() const;
    void setLineStep(int step);
    int PageStep() const;
    void setPageStep(int step);
    bool LiveScroll() const;
    void setLiveScroll(bool live);

    void Event_Open() override;
    // The value changed; raises valueChanged.
    virtual void Event_ValueChanged();

Q_SIGNALS:
    void open(ScrollBar *bar);
    void valueChanged(ScrollBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollBar *bar() const;
};
