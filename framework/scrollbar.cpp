/*
 * Wraps a QScrollBar as a control and turns its value changes into the control's own signal. A
 * change travels from the Qt bar through the virtual Event_ValueChanged, where a subclass can step
 * in, to valueChanged. The control also filters the bar's events to choose its orientation from
 * its shape.
 */
#include "scrollbar.h"

#include <QEvent>
#include <QScrollBar>

ScrollBar::ScrollBar(Window *owner, const QString &name)
    : RectControl(owner, name, new QScrollBar)
{
    // Without tracking, dragging the slider changes Value only on release; setLiveScroll(true)
    // reports it during the drag.
    bar()->setTracking(false);
    bar()->installEventFilter(this);
    connect(bar(), &QScrollBar::valueChanged, this, [this] { Event_ValueChanged(); });
}

QScrollBar *ScrollBar::bar() const
{
    return static_cast<QScrollBar *>(widget());
}

int ScrollBar::Value() const
{
    return bar()->value();
}

void ScrollBar::setValue(int value)
{
    bar()->setValue(value);
}

int ScrollBar::Minimum() const
{
    return bar()->minimum();
}

void ScrollBar::setMinimum(int minimum)
{
    bar()->setMinimum(minimum);
}

int ScrollBar::Maximum() const
{
    return bar()->maximum();
}

void ScrollBar::setMaximum(int maximum)
{
    // Qt pulls the value into the new range, which can raise valueChanged: with Minimum 0 and
    // Value 80, a maximum of 50 makes Value 50.
    bar()->setMaximum(maximum);
}

int ScrollBar::LineStep() const
{
    return bar()->singleStep();
}

void ScrollBar::setLineStep(int step)
{
    bar()->setSingleStep(step);
}

int ScrollBar::PageStep() const
{
    return bar()->pageStep();
}

void ScrollBar::setPageStep(int step)
{
    bar()->setPageStep(step);
}

bool ScrollBar::LiveScroll() const
{
    return bar()->hasTracking();
}

void ScrollBar::setLiveScroll(bool live)
{
    bar()->setTracking(live);
}

void ScrollBar::Event_Open()
{
    Q_EMIT open(this);
}

void ScrollBar::Event_ValueChanged()
{
    Q_EMIT valueChanged(this);
}

bool ScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    // A square bar becomes horizontal. The event is still passed on, so the bar handles its own
    // resize too.
    if (watched == bar() && event->type() == QEvent::Resize)
        bar()->setOrientation(bar()->height() > bar()->width() ? Qt::Vertical : Qt::Horizontal);
    return RectControl::eventFilter(watched, event);
}
