#pragma once

#include "window.h"

#include <QPointer>

class CheckBox;
class Label;
class ModelTable;
class PopupMenu;
class PushButton;
class TextField;
class UnixButton;

// The Preferences dialog: the significant digits of the shown numbers, the RMS threshold and
// the maximum iterations of the inversion, and the EM31 line with its coil separation. The
// settings live in the sounding state and the EM31 line of the model window that the dialog is
// made for; the dialog edits them and, on OK and at quit (savePrefs), writes the preferences
// file. It does not block the other windows. There is one at a time: PrefsWindow::instance()
// finds or makes it. A model window that closes while the dialog is open leaves it nothing to
// apply or write.
class PrefsWindow : public Window
{
    Q_OBJECT

public:
    explicit PrefsWindow(ModelTable &window);

    // The open dialog, created (and shown) for window when none is open.
    static PrefsWindow *instance(ModelTable &window);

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
    void writePrefsAndClose();

    const QPointer<ModelTable> m_window; // the model window whose settings the dialog edits
};
