/*
 * Checks the services through which the program reaches the desktop, from two sides. Under
 * ScopedScriptedServices, dialogs take their answers from queues, and messages, links, clipboard
 * and print jobs are recorded for the test to read. The QtServices tests open real Qt windows and
 * dialogs instead: a zero timer is set before the blocking call, fires inside its event loop,
 * inspects the active modal window and closes it so that the call can return.
 */
#include "clipboard.h"
#include "filetype.h"
#include "folderitem.h"
#include "graphics.h"
#include "keyboard.h"
#include "messagedialog.h"
#include "picture.h"
#include "printersetup.h"
#include "scriptedservices.h"
#include "system.h"

#include "qtprinters.h"
#include "qtservices.h"
#include "window.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

TEST(MessageDialog, ShowModalReturnsThePressedButton)
{
    struct Case
    {
        const char *name;
        std::deque<Services::Answer> answers; // empty: unscripted
        const char *pressed;
    };
    const Case cases[] = {
        {"action", {Services::Answer::Action}, "Save"},
        {"alternate", {Services::Answer::Alternate}, "Don't Save"},
        {"cancel", {Services::Answer::Cancel}, "Cancel Quit"},
        {"unscripted: cancelled", {}, "Cancel Quit"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        // Copied into the services before the dialog is shown, since ShowModal takes its answer
        // from there; c.answers stays whole for the count at the end.
        services->messageAnswers = c.answers;
        MessageDialog d;
        d.Icon = MessageDialog::IconCaution;
        d.Message = QStringLiteral("Do you want to save changes to the model before closing?");
        d.ActionButton.Caption = QStringLiteral("Save");
        d.AlternateActionButton.Caption = QStringLiteral("Don't Save");
        d.AlternateActionButton.Visible = true;
        d.CancelButton.Caption = QStringLiteral("Cancel Quit");
        d.CancelButton.Visible = true;
        // ShowModal returns one of the dialog's own buttons, so its caption tells which one was
        // pressed.
        EXPECT_EQ(d.ShowModal()->Caption, QString::fromLatin1(c.pressed));
        ASSERT_EQ(services->dialogs.size(), 1);
        EXPECT_EQ(services->dialogs.first().Message, d.Message);
        // Only the case with an empty script adds to the count; its cancelled result alone would
        // look the same as a scripted Cancel.
        EXPECT_EQ(services->unanswered, c.answers.empty() ? 1 : 0);
    }
}

TEST(ScriptedServices, RecordsWhatTheProgramShowsAndCancelsWhatIsNotScripted)
{
    ScopedScriptedServices services;
    MsgBox(QStringLiteral("Illegal number of soundings"));
    Beep();
    ShowURL(QStringLiteral("https://example.org"));
    const FileType text{QStringLiteral("application/text"), QStringLiteral(".txt"), {}, {}};
    EXPECT_TRUE(GetSaveFolderItem(text, QStringLiteral("myDurnixModel")).isNull());
    PrinterSetup setup;
    EXPECT_EQ(OpenPrinterDialog(setup), nullptr);
    EXPECT_EQ(services->messages, QStringList{QStringLiteral("Illegal number of soundings")});
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(services->urls, QStringList{QStringLiteral("https://example.org")});
    // One line for each request: the name of the file type, a bar, and the proposed file name.
    EXPECT_EQ(services->saveRequests, QStringList{QStringLiteral("application/text|myDurnixModel")});
    // The save dialog and the printer dialog each wanted an answer and got none. The message, the
    // beep and the link ask for nothing and so do not count.
    EXPECT_EQ(services->unanswered, 2);
}

TEST(ScriptedServices, AConfirmedPrintHandsOutARecordedPage)
{
    ScopedScriptedServices services;
    // The confirmed answer carries the settings as text, and the dialog writes them into the
    // caller's setup, where the resolution of 300 is read back below.
    services->printAnswers.push_back(ScriptedServices::confirmed(QStringLiteral("resolution=300")));
    PrinterSetup setup;
    {
        // The page is destroyed at the end of the block, while its record stays in printJobs and
        // can still be read afterwards.
        std::unique_ptr<Graphics> page = OpenPrinterDialog(setup);
        ASSERT_NE(page, nullptr);
        page->DrawLine(0, 0, 10, 0);
        page->NextPage();
    }
    EXPECT_EQ(setup.HorizontalResolution(), 300);
    ASSERT_EQ(services->printJobs.size(), 1);
    // One entry for the line and one for the page break.
    EXPECT_EQ(services->printJobs.first()->size(), 2);
    EXPECT_EQ(services->printJobs.first()->last(), QStringLiteral("NextPage"));
}

TEST(Clipboard, TextAndPictureGoThroughTheServices)
{
    ScopedScriptedServices services;
    Clipboard clipboard;
    clipboard.setText(QStringLiteral("Layer\tThickness"));
    EXPECT_EQ(services->clipboard, QStringLiteral("Layer\tThickness"));
    Picture plot(3, 2);
    clipboard.setPicture(plot);
    ASSERT_NE(clipboard.picture(), nullptr);
    EXPECT_EQ(clipboard.picture()->Width(), 3);
}

TEST(Keyboard, ModifiersOfTheEventBeingDeliveredElseOfTheServices)
{
    ScopedScriptedServices services;
    services->modifiers = Qt::ShiftModifier;
    EXPECT_TRUE(Keyboard::ShiftKey());
    {
        // While this object lives its modifiers replace those of the services and are not added to
        // them: Shift is still set there but reads as up. Leaving the block makes the services'
        // value count again.
        const Keyboard::EventModifiers event(Qt::ControlModifier | Qt::AltModifier);
        EXPECT_FALSE(Keyboard::ShiftKey());
        EXPECT_TRUE(Keyboard::CommandKey()); // Command is Ctrl
        EXPECT_TRUE(Keyboard::OptionKey());  // Option is Alt
    }
    EXPECT_TRUE(Keyboard::ShiftKey());
    // Alt, Ctrl and Meta each count as Option, so Ctrl is both Command and Option; Shift alone is
    // not.
    struct Case { const char *name; Qt::KeyboardModifiers modifiers; bool option; } const cases[] = {
        {"Alt", Qt::AltModifier, true},
        {"Ctrl", Qt::ControlModifier, true},  // no stock desktop takes Ctrl+drag for its windows
        {"Meta", Qt::MetaModifier, true},
        {"Shift", Qt::ShiftModifier, false},
        {"none", Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No event is being delivered in this loop, so the services' value decides.
        services->modifiers = c.modifiers;
        EXPECT_EQ(Keyboard::OptionKey(), c.option);
    }
}

// Qt ignores a change of modality on a window that is already visible until it is hidden and shown
// again, so a window that opened itself is the case to test.
TEST(QtServices, ShowModalMakesAWindowThatOpenedVisibleModal)
{
    struct Opened : Window
    {
        Opened()
        {
            setWidth(200);
            setHeight(100);
            Open();
        }
    };
    QPointer<Opened> window = new Opened;
    ASSERT_TRUE(window->widget()->isVisible());
    QWindow *modal = nullptr;
    // Runs once ShowModal is waiting. The modal window is noted before Close, after which there
    // would be none to find, and Close is what ends the wait.
    QTimer::singleShot(0, [&] {
        modal = QGuiApplication::modalWindow();
        window->Close();
    });
    QtServices().ShowModal(*window);
    // The window object has to outlive its closing: were the QPointer null, this line would expect
    // a null handle and the next one would reject it.
    EXPECT_EQ(modal, window ? window->widget()->windowHandle() : nullptr);
    EXPECT_NE(modal, nullptr);
}

// Whatever the style's own choice, by mouse and by keyboard.
TEST(QtServices, AMessageWithSelectableTextLetsTheUserCopyItsTexts)
{
    MessageDialog dialog;
    dialog.Message = QStringLiteral("No program could open it.");
    dialog.Explanation = QStringLiteral("https://example.org/page");
    dialog.SelectableText = true;
    QStringList selectableTexts;
    QTimer::singleShot(0, [&selectableTexts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // Both ways of selecting are required, hence the comparison with the whole mask and not a
        // test for any common bit. Labels without text, such as one that holds only an icon, are
        // passed over.
        const Qt::TextInteractionFlags selecting = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty() && (label->textInteractionFlags() & selecting) == selecting)
                selectableTexts << label->text();
        box->accept();
    });
    QtServices().ShowMessageDialog(dialog);
    // The order in which child labels are found is not that of the texts. Sorted, "No program"
    // comes before "https", since capitals sort before small letters.
    selectableTexts.sort();
    EXPECT_EQ(selectableTexts, (QStringList{dialog.Message, dialog.Explanation}));
}

// A file saved under a proposed name without an extension can be opened too.
TEST(QtServices, TheOpenDialogOffersTheTypeThenAllFiles)
{
    FileType text;
    text.Name = QStringLiteral("text/plain");
    // Extensions are separated by semicolons here and turn into the space-separated patterns of a
    // Qt name filter: ".txt;.text" gives "(*.txt *.text)".
    text.Extensions = QStringLiteral(".txt;.text");
    QStringList filters;
    QTimer::singleShot(0, [&filters] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        filters = dialog->nameFilters();
        // Rejecting the dialog ends the modal loop and makes GetOpenFolderItem return a null item.
        dialog->reject();
    });
    EXPECT_TRUE(QtServices().GetOpenFolderItem(text).isNull());
    EXPECT_EQ(filters, (QStringList{QStringLiteral("text/plain (*.txt *.text)"), QStringLiteral("All files (*)")}));
}
