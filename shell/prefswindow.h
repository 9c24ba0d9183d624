#pragma once

#include "window.h"

class CheckBox;
class Label;
class PopupMenu;
class PushButton;
class TextField;
class UnixButton;

// The Preferences dialog: the significant digits of the shown numbers, the RMS threshold and
// the maximum iterations of the inversion, and the EM31 line with its coil separation. The
// settings live in the model window's sounding state and its EM31 line; the dialog edits them
// and, on OK and at quit (savePrefs), writes the preferences file. It does not block the other
// windows. There is one at a time: PrefsWindow::instance() finds or makes it.
class PrefsWindow : public Window
{
    Q_OBJECT

public:
    PrefsWindow();

    // The open dialog, created (and shown) when none is open.
    static PrefsWindow *instance();

    // Set-up.
    void Layout();
    void CreateControls();
    void CreateControls0();

    // Controls, in creation order.
    Label *StaticText1() const;
    PopupMenu *PopupMenu1() const;
    UnixButton *OKButton() const;
    UnixButton *CancelButton() const;
    TextField *RMSEditField() const;
    Label *StaticText2() const;
    Label *StaticText3() const;
    TextField *IterationEditField() const;
    CheckBox *EM31CB() const;
    Label *CoilText() const;
    TextField *CoilSepEF() const;
    Label *CoilSepText() const;

    // Control events.
    void OKButton_Action(PushButton *button);
    void CancelButton_Action(PushButton *button);
    void RMSEditField_Open(TextField *field);
    void IterationEditField_Open(TextField *field);
    void EM31CB_Action(CheckBox *box);

    // Window events.
    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const QString &key) override;

    // Applies the entries, writes the preferences file and closes the dialog.
    void savePrefs();

private:
    void applyDialog();
};
