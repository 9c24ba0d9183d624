#pragma once

#include <QString>

// One button of a MessageDialog.
class MessageDialogButton
{
public:
    QString Caption;
    bool Visible = false;
};

// The modal message dialog with up to three buttons: the default action, an alternate action
// and cancel. ShowModal returns the button that the user pressed.
class MessageDialog
{
public:
    // Icon values.
    static constexpr int IconNote = 0;
    static constexpr int IconCaution = 1;
    static constexpr int IconStop = 2;
    static constexpr int IconQuestion = 3;

    MessageDialog();

    int Icon = IconNote;
    QString Message;
    QString Explanation;
    // The texts can be selected, so that the user can copy them (an address, a name).
    bool SelectableText = false;
    MessageDialogButton ActionButton;
    MessageDialogButton AlternateActionButton;
    MessageDialogButton CancelButton;

    // Shows the dialog through the services and returns one of the three buttons.
    const MessageDialogButton *ShowModal() const;
};
