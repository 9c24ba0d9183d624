/*
 * Runs the Preferences dialog, which edits the settings held in a model window's state. Opening
 * copies the state into the controls; applyDialog() copies the controls back, and
 * writePrefsAndClose() then writes the file from the model window. OK and savePrefs() both take
 * that path in that order, but only OK refuses an unusable coil separation and refreshes the model
 * window. Controls are not kept as members: the accessors look them up by name.
 */
#include "prefswindow.h"

#include "celltext.h"
#include "findmodelwindow.h"
#include "menu.h"
#include "modeltable.h"
#include "prefsfile.h"
#include "unixbutton.h"

#include "application.h"
#include "checkbox.h"
#include "label.h"
#include "popupmenu.h"
#include "savedfile.h"
#include "specialfolder.h"
#include "system.h"
#include "textfield.h"
#include "windowsearch.h"

#include "computable.h"
#include "numbertext.h"

namespace {

// Event_KeyDown receives the key as text, so both keys are one-character strings.
const QString kReturn = QString(QChar(13));
const QString kEscape = QString(QChar(27));

double valueOf(const TextField *field)
{
    return Val(field->Text().toStdString());
}

} // namespace

// The order matters: the open handlers read m_window and fill controls, so the pointer, the
// controls and their connections must be in place before Open().
PrefsWindow::PrefsWindow(ModelTable &window)
    : m_window(&window)
{
    Layout();
    CreateControls();
    Open();
}

PrefsWindow *PrefsWindow::instance(ModelTable &window)
{
    // A dialog that is already open is returned as it is, still tied to the model window it was
    // made for; the argument then has no effect.
    if (PrefsWindow *open = frontWindowOf<PrefsWindow>())
        return open;
    return new PrefsWindow(window);
}

// ---- Set-up

void PrefsWindow::Layout()
{
    setMenuBar(Menu::instance());
    setTitle(QStringLiteral("Preferences"));
    setWidth(378);
    setHeight(176);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setResizable(true);
    setTitleButtons(true, true, true);
}

void PrefsWindow::CreateControls()
{
    CreateControls0();
}

// The name given to each control is the one its accessor searches for, so a name must be changed
// in both places.
void PrefsWindow::CreateControls0()
{
    auto *staticText1 = new Label(this, QStringLiteral("StaticText1"));
    staticText1->setTextSize(12);
    staticText1->setBounds(20, 14, 180, 20);
    staticText1->setTabIndex(0);
    staticText1->setText(QStringLiteral("Significant Digits to Display:"));

    auto *popupMenu1 = new PopupMenu(this, QStringLiteral("PopupMenu1"));
    popupMenu1->setTextSize(12);
    popupMenu1->setBounds(223, 14, 80, 20);
    popupMenu1->setTabIndex(1);
    // The order of the rows carries meaning: the number of digits is the row index plus one, so
    // "3" at index 2 means 3 and "all" at index 6 means 7.
    for (const char *row : {"1", "2", "3", "4", "5", "6", "all"})
        popupMenu1->AddRow(QString::fromLatin1(row));
    // Only a starting choice; Event_Open selects the row that matches the model window's state.
    popupMenu1->setListIndex(2);

    auto *okButton = new UnixButton(this, QStringLiteral("OKButton"));
    okButton->setTextSize(12);
    okButton->setBounds(270, 145, 69, 20);
    okButton->setTabIndex(0);
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setDefault(true);
    connect(okButton, &PushButton::action, this, &PrefsWindow::OKButton_Action);

    auto *cancelButton = new UnixButton(this, QStringLiteral("CancelButton"));
    cancelButton->setTextSize(12);
    cancelButton->setBounds(164, 145, 69, 20);
    cancelButton->setTabIndex(0);
    cancelButton->setCaption(QStringLiteral("Cancel"));
    connect(cancelButton, &PushButton::action, this, &PrefsWindow::CancelButton_Action);

    auto *rmsEditField = new TextField(this, QStringLiteral("RMSEditField"));
    rmsEditField->setTextSize(12);
    rmsEditField->setBounds(225, 46, 80, 22);
    rmsEditField->setTabIndex(2);
    // The field stays without text here; its open handler puts in the threshold in effect.
    connect(rmsEditField, &TextField::open, this, &PrefsWindow::RMSEditField_Open);

    auto *staticText2 = new Label(this, QStringLiteral("StaticText2"));
    staticText2->setTextSize(12);
    staticText2->setBounds(20, 46, 195, 22);
    staticText2->setTabIndex(3);
    staticText2->setText(QStringLiteral("RMS threshold on inversion:"));

    auto *staticText3 = new Label(this, QStringLiteral("StaticText3"));
    staticText3->setTextSize(12);
    staticText3->setBounds(20, 80, 126, 20);
    staticText3->setTabIndex(4);
    staticText3->setText(QStringLiteral("Maximum iterations:"));

    auto *iterationEditField = new TextField(this, QStringLiteral("IterationEditField"));
    iterationEditField->setTextSize(12);
    iterationEditField->setBounds(225, 80, 80, 22);
    iterationEditField->setTabIndex(5);
    connect(iterationEditField, &TextField::open, this, &PrefsWindow::IterationEditField_Open);

    auto *em31CB = new CheckBox(this, QStringLiteral("EM31CB"));
    em31CB->setTextSize(12);
    em31CB->setBounds(5, 112, 141, 20);
    em31CB->setTabIndex(6);
    em31CB->setCaption(QStringLiteral("Show EM31 values"));
    connect(em31CB, &CheckBox::action, this, &PrefsWindow::EM31CB_Action);

    auto *coilText = new Label(this, QStringLiteral("CoilText"));
    coilText->setTextSize(12);
    coilText->setBounds(164, 112, 100, 20);
    coilText->setLocks(false, true, true, false);
    coilText->setTabIndex(7);
    coilText->setText(QStringLiteral("Coil Separation:"));

    auto *coilSepEF = new TextField(this, QStringLiteral("CoilSepEF"));
    coilSepEF->setTextSize(12);
    coilSepEF->setBounds(264, 111, 80, 22);
    coilSepEF->setLocks(false, true, true, false);
    coilSepEF->setTabIndex(8);

    auto *coilSepText = new Label(this, QStringLiteral("CoilSepText"));
    coilSepText->setTextSize(12);
    coilSepText->setBounds(351, 112, 56, 20);
    coilSepText->setTabIndex(9);
    coilSepText->setText(QStringLiteral("m"));
}

// ---- Controls

Label *PrefsWindow::StaticText1() const { return findControl<Label>(QStringLiteral("StaticText1")); }
PopupMenu *PrefsWindow::PopupMenu1() const { return findControl<PopupMenu>(QStringLiteral("PopupMenu1")); }
UnixButton *PrefsWindow::OKButton() const { return findControl<UnixButton>(QStringLiteral("OKButton")); }
UnixButton *PrefsWindow::CancelButton() const { return findControl<UnixButton>(QStringLiteral("CancelButton")); }
TextField *PrefsWindow::RMSEditField() const { return findControl<TextField>(QStringLiteral("RMSEditField")); }
Label *PrefsWindow::StaticText2() const { return findControl<Label>(QStringLiteral("StaticText2")); }
Label *PrefsWindow::StaticText3() const { return findControl<Label>(QStringLiteral("StaticText3")); }
TextField *PrefsWindow::IterationEditField() const { return findControl<TextField>(QStringLiteral("IterationEditField")); }
CheckBox *PrefsWindow::EM31CB() const { return findControl<CheckBox>(QStringLiteral("EM31CB")); }
Label *PrefsWindow::CoilText() const { return findControl<Label>(QStringLiteral("CoilText")); }
TextField *PrefsWindow::CoilSepEF() const { return findControl<TextField>(QStringLiteral("CoilSepEF")); }
Label *PrefsWindow::CoilSepText() const { return findControl<Label>(QStringLiteral("CoilSepText")); }

// ---- Control events

void PrefsWindow::OKButton_Action(PushButton *)
{
    // With no model window left there is nothing to apply or save, so OK only closes the dialog.
    if (!m_window) {
        Close();
        return;
    }
    ModelTable &mt = *m_window;
    // A coil separation the EM31 value cannot be computed with is refused as a field refuses
    // a value: a beep, the value in effect shown again, and the dialog stays.
    if (EM31CB()->Value() && !engine::computableCoilSeparation(valueOf(CoilSepEF()))) {
        // This refusal comes before applyDialog(), so none of the other settings has been changed
        // when the dialog stays open. With the EM31 box unticked the separation is not checked at
        // all.
        Beep();
        CoilSepEF()->setText(cellText(Str(mt.state.EM31CoilSep)));
        return;
    }
    // The state must change first, because the layers, the file and the refreshed values are all
    // taken from the model window. The last call goes through the local reference, so no member of
    // the dialog is read after Close().
    applyDialog();
    mt.updateLayers();
    writePrefsAndClose();
    mt.refreshAllValues();
}

void PrefsWindow::CancelButton_Action(PushButton *)
{
    // Leaves without applyDialog(), so the typed numbers and the chosen digits never reach the
    // state.
    Close();
}

void PrefsWindow::RMSEditField_Open(TextField *field)
{
    field->setText(cellText(Str(m_window->state.rmsCutoff)));
}

void PrefsWindow::IterationEditField_Open(TextField *field)
{
    field->setText(cellText(Str(m_window->state.iterations)));
}

// Takes effect in the model window at once, without waiting for OK. The separation field, its
// caption and its unit are shown or hidden together.
void PrefsWindow::EM31CB_Action(CheckBox *box)
{
    const bool checked = box->Value();
    CoilSepText()->setVisible(checked);
    CoilSepEF()->setVisible(checked);
    // Ticking the box reloads the separation in effect, replacing whatever was typed but not
    // applied.
    if (checked && m_window)
        CoilSepEF()->setText(cellText(Str(m_window->state.EM31CoilSep)));
    CoilText()->setVisible(checked);
    if (m_window)
        m_window->showEM31(checked);
}

// ---- Window events

void PrefsWindow::Event_Open()
{
    // The reverse of the step in applyDialog(): 3 digits select row 2.
    PopupMenu1()->setListIndex(m_window->state.significantDigits - 1);
    // The box starts from what the model window currently shows, not from a stored setting.
    EM31CB()->setValue(m_window->EM31text()->Visible());
}

void PrefsWindow::Event_Close()
{
    Utilities::checkClosedWindows();
}

// Return answers the dialog as its default button OK does, Escape as its Cancel button.
bool PrefsWindow::Event_KeyDown(const QString &key)
{
    // Pushing the button, rather than calling its handler, sends the key down the same path as a
    // click, including the check of the coil separation.
    if (key == kReturn)
        OKButton()->Push();
    else if (key == kEscape)
        CancelButton()->Push();
    else
        return false;
    return true;
}

// ---- The dialog's own operations

void PrefsWindow::savePrefs()
{
    // Called when the program writes its preferences at quit. If the dialog happens to be open,
    // the values in it are applied though OK was never pressed; otherwise a new dialog, filled
    // from the state, hands them back. It neither beeps nor stays open.
    applyDialog();
    writePrefsAndClose();
}

void PrefsWindow::applyDialog()
{
    if (!m_window)
        return;
    engine::SoundingState &state = m_window->state;
    using Limits = engine::SoundingState;
    // The three numbers pass through the state's own range functions, so typed values outside the
    // limits need no message here.
    state.significantDigits = Limits::digitsWithinRange(PopupMenu1()->ListIndex() + 1);
    state.rmsCutoff = Limits::rmsCutoffWithinRange(valueOf(RMSEditField()));
    state.iterations = Limits::iterationsWithinRange(toInt32(valueOf(IterationEditField())));
    // At quit a refused coil separation keeps the one in effect.
    if (EM31CB()->Value() && engine::computableCoilSeparation(valueOf(CoilSepEF()))) {
        // calcEM31() takes no argument, so the new separation has to be in the state before it is
        // called.
        state.EM31CoilSep = valueOf(CoilSepEF());
        m_window->calcEM31();
    }
    m_window->showEM31(EM31CB()->Value());
}

void PrefsWindow::writePrefsAndClose()
{
    // The file is written before closing, from the model window's settings, so applyDialog() must
    // have run. A failed write is reported and the dialog closes all the same; the applied
    // settings stay in effect.
    if (m_window) {
        const PrefsFile file(SpecialFolder::Preferences());
        QString reason;
        if (!file.write(m_window->prefsSettings(), &reason))
            MsgBox(couldNotSaveMessage(file.file(), reason));
    }
    Close();
}
