#pragma once

// The applier's modal alert panels. The window implements this with message boxes; tests
// answer from a script and record what was asked.

#include <QString>
#include <QStringList>

namespace sefrin {

enum class AlertStyle {
    Informational,
    Critical,
};

struct Alert {
    AlertStyle style = AlertStyle::Informational;
    QString title;
    QString message;     // shown as plain text
    QStringList buttons; // the default button first, then the alternate and the other
    QString details;     // plain text the user can open below the message; empty: none
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows the alert and waits; answers the index in alert.buttons of the button pressed.
    virtual int ask(const Alert &alert) = 0;
};

} // namespace sefrin
