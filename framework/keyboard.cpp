/*
 * Answers modifier queries from one shared state: the modifiers of the event being delivered, or
 * the live keyboard when there is none.
 */
#include "keyboard.h"

#include "services.h"

namespace Keyboard {

namespace {

// A separate flag, because an event without modifiers is still an event.
bool s_inEvent = false;
Qt::KeyboardModifiers s_eventModifiers;

Qt::KeyboardModifiers current()
{
    return s_inEvent ? s_eventModifiers : services().keyboardModifiers();
}

} // namespace

bool ShiftKey()
{
    return current().testFlag(Qt::ShiftModifier);
}

bool OptionKey()
{
    // One of the three is enough, so Ctrl makes both this and CommandKey true.
    return current() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
}

bool CommandKey()
{
    return current().testFlag(Qt::ControlModifier);
}

bool ControlKey()
{
    return CommandKey();
}

EventModifiers::EventModifiers(Qt::KeyboardModifiers modifiers)
    : m_hadOuter(s_inEvent)
    , m_outer(s_eventModifiers)
{
    s_inEvent = true;
    s_eventModifiers = modifiers;
}

// Restores the outer event's state, so nested deliveries must end in reverse order.
EventModifiers::~EventModifiers()
{
    s_inEvent = m_hadOuter;
    s_eventModifiers = m_outer;
}

} // namespace Keyboard
