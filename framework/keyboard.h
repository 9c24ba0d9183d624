#pragma once

#include <Qt>

// The state of the modifier keys. While the framework delivers a key or mouse event it answers
// with that event's modifiers; otherwise with the services' keyboard state. Command is Ctrl.
// Option is Alt, Ctrl or Meta: the stock window managers of KDE, Xfce and openbox move a window
// on Alt+drag and GNOME's on Super+drag, and none of them takes Ctrl+drag, so an Option-drag
// (the plot's zoom) reaches the program on every desktop as Ctrl+drag, and as Alt+drag where
// the desktop leaves Alt alone.
namespace Keyboard {

bool ShiftKey();
bool OptionKey();
bool CommandKey();
bool ControlKey(); // the same key as Command on this platform

// Makes the modifiers of the event being delivered the keyboard state for its handlers.
class EventModifiers
{
public:
    explicit EventModifiers(Qt::KeyboardModifiers modifiers);
    ~EventModifiers();
    EventModifiers(const EventModifiers &) = delete;
    EventModifiers &operator=(const EventModifiers &) = delete;

private:
    const bool m_hadOuter;
    const Qt::KeyboardModifiers m_outer;
};

} // namespace Keyboard
