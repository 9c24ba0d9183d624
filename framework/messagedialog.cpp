/*
 * Sets the default captions with just the action button visible, and turns the services' answer
 * into a pointer to one of the dialog's own buttons.
 */
#include "messagedialog.h"

#include "services.h"

MessageDialog::MessageDialog()
{
    ActionButton.Caption = QStringLiteral("OK");
    ActionButton.Visible = true;
    CancelButton.Caption = QStringLiteral("Cancel");
}

// The pointer is valid only as long as this dialog lives.
const MessageDialogButton *MessageDialog::ShowModal() const
{
    switch (services().ShowMessageDialog(*this)) {
    case Services::Answer::Action:
        return &ActionButton;
    case Services::Answer::Alternate:
        return &AlternateActionButton;
    case Services::Answer::Cancel:
        break;
    }
    return &CancelButton;
}
