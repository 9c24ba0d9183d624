/*
 * Drives the preferences dialog with typed entries, clicks and keys, then looks at the model
 * window's state, the dialog and the preferences file. CloseSession supplies the application, the
 * model window and the file text for each case. OK checks the coil separation, applies the entries
 * to the state, writes the file and closes; Cancel closes without writing; quitting stores the
 * entries as well. Write errors are injected by a FailingFileCalls object whose block ends before
 * the file is read back.
 */
#include "prefswindow.h"

#include "close_session.h"
#include "failingfilecalls.h"
#include "findmodelwindow.h"
#include "prefsfile.h"

#include "checkbox.h"
#include "label.h"
#include "listbox.h"
#include "popupmenu.h"
#include "savedfile.h"
#include "specialfolder.h"
#include "textfield.h"
#include "unixbutton.h"


#include <QCoreApplication>
#include <QTest>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// The lines of the preferences file, or none when it was not written.
QStringList prefsLines(const CloseSession &session)
{
    // Skipping empty parts drops the one after the final newline, which would upset the line
    // count, and gives an empty list for an empty text.
    return QString::fromLatin1(session.prefsText()).split('\n', Qt::SkipEmptyParts);
}

// Sends a mouse press and release to the Qt widget, so the button's own action runs as it does for
// a user.
void click(PushButton *button)
{
    QTest::mouseClick(button->widget(), Qt::LeftButton);
}

TEST(PrefsWindow, OpensWithTheSettingsInEffect)
{
    CloseSession session;
    // The state is changed before the dialog is made, because the dialog fills its fields from it
    // on opening.
    session.mt().state.significantDigits = 5;
    session.mt().state.rmsCutoff = 0.5;
    session.mt().state.iterations = 35;
    session.mt().state.EM31CoilSep = 4.25;
    PrefsWindow *prefs = PrefsWindow::instance(session.mt());
    // Asking again while the dialog is open returns the same one, not a second.
    EXPECT_EQ(PrefsWindow::instance(session.mt()), prefs);
    EXPECT_TRUE(prefs->Visible());
    EXPECT_EQ(prefs->Title(), "Preferences");
    // The rows count from 0 and the digits from 1, so five digits are row 4.
    EXPECT_EQ(prefs->PopupMenu1()->ListIndex(), 4);
    EXPECT_EQ(prefs->RMSEditField()->Text(), "0.5");
    EXPECT_EQ(prefs->IterationEditField()->Text(), "35");
    EXPECT_TRUE(prefs->EM31CB()->Value());
    EXPECT_EQ(prefs->CoilSepEF()->Text(), "4.25");
    EXPECT_TRUE(prefs->CoilSepEF()->Visible());
}

TEST(PrefsWindow, OkAppliesTheEntriesWithinTheirLimits)
{
    // Text that is no number counts as 0 and is raised to the lower limit, like zero and negative
    // entries. Fractions of iterations are cut off, 2.7 giving 2, and 1e12 stops at 1000.
    struct Case { const char *name; const char *rms; const char *iterations; double rmsCutoff; int32_t iterationsSet; };
    const Case cases[] = {
        {"zeros", "0", "0", 0.001, 1},
        {"empty", "", "", 0.001, 1},
        {"letters and negative", "abc", "-3", 0.001, 1},
        {"half and 35", "0.5", "35", 0.5, 35},
        {"tiny and a fraction", "1e-5", "2.7", 0.001, 2},
        {"no upper limit on the rms", "250", "1000", 250, 1000},
        {"iterations bounded", "2", "1e12", 2, 1000}, // a stalled inversion must not hold the window
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->RMSEditField()->setText(c.rms);
        prefs->IterationEditField()->setText(c.iterations);
        click(prefs->OKButton());
        EXPECT_EQ(session.mt().state.rmsCutoff, c.rmsCutoff);
        EXPECT_EQ(session.mt().state.iterations, c.iterationsSet);
        EXPECT_TRUE(prefs->isClosed());
        EXPECT_TRUE(session.mt().Visible());  // closing the dialog does not end the program
        const QStringList lines = prefsLines(session);
        // The file is always written with its nine settings, so the lines can be addressed by
        // position.
        ASSERT_EQ(lines.size(), 9);
        // Seventeen significant digits are enough for any double to read back exactly.
        EXPECT_EQ(lines[1], "RMScutoff," + QString::number(c.rmsCutoff, 'g', 17));
        EXPECT_EQ(lines[2], "Iterations," + QString::number(c.iterationsSet));
    }
}

TEST(PrefsWindow, DigitsRowsAndTheRefreshedTables)
{
    // Row n stands for n + 1 digits. Five digits pad 100 to 100.00, but the last row writes it as
    // 100, so seven does not pad like the rows before it.
    struct Case { const char *name; int row; const char *line; const char *resistivity; };
    const Case cases[] = {
        {"one", 0, "SigDigits,1", "100"},
        {"five", 4, "SigDigits,5", "100.00"},
        {"all", 6, "SigDigits,7", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->PopupMenu1()->setListIndex(c.row);
        click(prefs->OKButton());
        EXPECT_EQ(prefsLines(session).value(0), c.line);
        // OK rewrites the layer table at once with the new digits.
        EXPECT_EQ(session.mt().ListBox1()->Cell(0, 2), c.resistivity);
    }
}

TEST(PrefsWindow, EM31BoxActsAtOnceAndCancelKeepsIt)
{
    CloseSession session;
    PrefsWindow *prefs = PrefsWindow::instance(session.mt());
    const double coil = session.mt().state.EM31CoilSep;
    // The box acts on the model window without waiting for OK, which is why Cancel below has
    // nothing to take back.
    prefs->EM31CB()->setValue(false);
    EXPECT_FALSE(session.mt().EM31text()->Visible());
    EXPECT_FALSE(prefs->CoilSepEF()->Visible());
    EXPECT_FALSE(prefs->CoilText()->Visible());
    EXPECT_FALSE(prefs->CoilSepText()->Visible());
    prefs->CoilSepEF()->setText("9");  // ignored while the box is unchecked
    click(prefs->CancelButton());
    EXPECT_TRUE(prefs->isClosed());
    EXPECT_FALSE(session.mt().EM31text()->Visible());
    // Cancel writes no preferences file, even though the EM31 line stays hidden.
    EXPECT_TRUE(session.prefsText().isEmpty());

    // After closing, the dialog can be asked for again and shows the box as the model window has
    // it.
    PrefsWindow *again = PrefsWindow::instance(session.mt());
    EXPECT_FALSE(again->EM31CB()->Value());
    click(again->OKButton());
    // The 9 typed earlier never reached the state.
    EXPECT_EQ(session.mt().state.EM31CoilSep, coil);
    EXPECT_EQ(prefsLines(session).value(3), "ShowEM31,false");
}

TEST(PrefsWindow, CoilSeparationTakenAsTypedWhileChecked)
{
    CloseSession session;
    session.mt().addLayer();  // over a half-space alone every coil reads the same
    // Computes the text for the two layers first, so that the difference found below comes from
    // the coil alone and not from the added layer.
    session.mt().calcEM31();
    PrefsWindow *prefs = PrefsWindow::instance(session.mt());
    const std::string before = session.mt().EM31text()->Text().toStdString();
    prefs->CoilSepEF()->setText("40");
    click(prefs->OKButton());
    EXPECT_EQ(session.mt().state.EM31CoilSep, 40);
    // The test does not recalculate here, so OK itself must have refreshed the EM31 text.
    EXPECT_NE(session.mt().EM31text()->Text().toStdString(), before);
    EXPECT_EQ(prefsLines(session).value(4), "CoilSeparation,40");
}

// A separation that would make the EM31 value NaN is refused as a field refuses a value.
TEST(PrefsWindow, ACoilSeparationTheEngineCannotUseIsRefused)
{
    // 1e-200 is above zero and is refused all the same, so a check of the sign would not be
    // enough.
    for (const char *typed : {"0", "-3", "abc", "1e-200"}) {
        SCOPED_TRACE(typed);
        CloseSession session;
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->CoilSepEF()->setText(typed);
        // A valid entry beside the bad one: it must not be applied either, so the separation has
        // to be checked before anything is stored.
        prefs->IterationEditField()->setText("35");
        click(prefs->OKButton());
        EXPECT_EQ(session.services().beeps, 1);
        EXPECT_FALSE(prefs->isClosed());
        // The field returns to the separation in effect, and the dialog stays open for another
        // try.
        EXPECT_EQ(prefs->CoilSepEF()->Text(), "3.67");
        EXPECT_EQ(session.mt().state.EM31CoilSep, 3.67);
        EXPECT_EQ(session.mt().state.iterations, 20); // nothing applied
        EXPECT_TRUE(session.prefsText().isEmpty());
        EXPECT_FALSE(session.mt().EM31text()->Text().contains("NaN"));
    }
}

// Return pushes the default button OK, Escape the Cancel button, from inside a field too.
TEST(PrefsWindow, ReturnConfirmsAndEscapeCancels)
{
    // A cutoff of 7 means that the typed entry was applied; 2 is the default left alone.
    struct Case { const char *name; Qt::Key key; double rmsCutoff; bool written; };
    const Case cases[] = {
        {"return", Qt::Key_Return, 7.0, true},
        {"enter", Qt::Key_Enter, 7.0, true},
        {"escape", Qt::Key_Escape, 2.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CloseSession session;
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->RMSEditField()->setText("7");
        // The key goes to the field, not to the dialog, so the field must not swallow it.
        QTest::keyClick(prefs->RMSEditField()->widget(), c.key);
        EXPECT_TRUE(prefs->isClosed());
        EXPECT_EQ(session.mt().state.rmsCutoff, c.rmsCutoff);
        EXPECT_EQ(!session.prefsText().isEmpty(), c.written);
    }
}

// Whatever step of the write fails, OK applies the settings, keeps the old file and says why.
TEST(PrefsWindow, FailedWriteKeepsTheOldFileAppliesTheSettingsAndTellsWhy)
{
    CloseSession session;
    const PrefsFile file(SpecialFolder::Preferences());
    // Puts a file with default settings in place, so that a failed write has something to
    // preserve.
    ASSERT_TRUE(file.write({}));
    const QByteArray old = session.prefsText();
    // The same settings that OK is about to write. The length of their text is what everySaveFault
    // needs to list the faults for that write.
    PrefsFile::Settings entered = session.mt().prefsSettings();
    entered.iterations = 35;
    for (const SaveFault &fault : everySaveFault(PrefsFile::text(entered).size())) {
        SCOPED_TRACE(fault.name.toStdString());
        session.services().messages.clear();
        // Back to 20 in every round; otherwise the 35 of the round before would hide an OK that
        // applied nothing.
        session.mt().state.iterations = 20;
        PrefsWindow *prefs = PrefsWindow::instance(session.mt());
        prefs->IterationEditField()->setText("35");
        {
            // Lives only for the click, so that reading the file back below meets no injected
            // error.
            const FailingFileCalls failing(fault);
            click(prefs->OKButton());
        }
        EXPECT_TRUE(prefs->isClosed());
        EXPECT_EQ(session.mt().state.iterations, 35);
        EXPECT_EQ(session.prefsText(), old);
        EXPECT_EQ(session.services().messages,
                  QStringList{couldNotSaveMessage(file.file(), qt_error_string(fault.error))});
        QCoreApplication::processEvents(); // the closed dialog goes
    }
}

TEST(PrefsWindow, AFailedWriteAtQuitIsToldOnceAndTheProgramStillEnds)
{
    CloseSession session;
    // With the model marked as unchanged, quitting raises no save question.
    session.mt().state.changed = false;
    {
        const FailingFileCalls failing({QStringLiteral("disk full"), SaveFault::Step::Write, ENOSPC, 10});
        session.app().Quit();
    }
    EXPECT_TRUE(session.ended());
    // Exactly one message: quitting must not repeat it, nor stop because of it.
    EXPECT_EQ(session.services().messages,
              QStringList{couldNotSaveMessage(PrefsFile(SpecialFolder::Preferences()).file(), qt_error_string(ENOSPC))});
    EXPECT_TRUE(session.prefsText().isEmpty());
}

// The dialog edits the model window it was made for: with that window gone, OK has nothing to
// apply or write, and makes no model window of its own.
TEST(PrefsWindow, AModelWindowGoneLeavesTheDialogNothingToEdit)
{
    CloseSession session;
    PrefsWindow *prefs = PrefsWindow::instance(session.mt());
    // The reference from session.mt() is dangling from here on, so the rest of the test uses only
    // the dialog and the list of windows.
    delete &session.mt();
    prefs->IterationEditField()->setText("44");
    click(prefs->OKButton());
    EXPECT_TRUE(prefs->isClosed());
    EXPECT_TRUE(Utilities::modelWindows().isEmpty());
    EXPECT_TRUE(session.prefsText().isEmpty());
}

// At quit the file gets the settings in effect, through the dialog's entries: those of the
// open dialog, confirmed or not, or of one made for the purpose.
TEST(PrefsWindow, QuitStoresTheSettingsInEffect)
{
    for (bool dialogOpen : {false, true}) {
        SCOPED_TRACE(dialogOpen ? "dialog open" : "dialog never opened");
        CloseSession session;
        session.mt().state.changed = false;
        // The sum is 0.30000000000000004, which a field with seven digits shows as 0.3. An entry
        // nobody edited must not replace the exact value with the rounded one.
        session.mt().state.rmsCutoff = 0.1 + 0.2;  // survives its default number text
        session.mt().state.iterations = 12;
        // Typed but never confirmed; quitting takes it all the same.
        if (dialogOpen)
            PrefsWindow::instance(session.mt())->IterationEditField()->setText("40");
        // Collected before quitting, while the model window is certain to exist. Only the
        // iterations differ with an open dialog: the typed 40 wins over 12.
        PrefsFile::Settings expected = session.mt().prefsSettings();
        expected.iterations = dialogOpen ? 40 : 12;
        session.app().Quit();
        EXPECT_TRUE(session.ended());
        EXPECT_EQ(session.prefsText(), PrefsFile::text(expected));
    }
}

} // namespace
