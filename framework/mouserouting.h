#pragma once

#include "keyboard.h"

#include <QMouseEvent>

// The framework's mouse rule for a window's content area and a canvas: a press raises
// Event_MouseDown, and only a press answered True is followed by Event_MouseDrag and
// Event_MouseUp; moves without a button raise Event_MouseMove. The event's modifiers are the
// keyboard state meanwhile. tracking remembers the answer of the last press.
template<class Target>
void routeMouseEvent(Target &target, const QMouseEvent &event, bool &tracking)
{
    const Keyboard::EventModifiers modifiers(event.modifiers());
    const QPoint at = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        tracking = target.Event_MouseDown(at.x(), at.y());
        break;
    case QEvent::MouseMove:
        if (event.buttons() == Qt::NoButton)
            target.Event_MouseMove(at.x(), at.y());
        else if (tracking)
            target.Event_MouseDrag(at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease:
        if (tracking)
            target.Event_MouseUp(at.x(), at.y());
        tracking = false;
        break;
    default:
        break;
    }
}
