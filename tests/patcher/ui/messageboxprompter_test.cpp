// The alerts as message boxes: what they show (as plain text, with the details behind their
// button), and which answer each way of closing them gives.

#include "messageboxprompter.h"
#include "stringstable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// Puts alerts through a MessageBoxPrompter and checks what the box shows and which index comes
// back. ask holds the caller until the box is closed, so askAndClose queues a zero timer first; it
// fires in the event loop that runs while the box is up, copies the box's contents into a Shown
// and runs the case's closing action. press and pressEscape supply those actions, one by button
// title and one by key.
struct Shown {
    QString text;
    QString informativeText;
    QString detailedText;
    Qt::TextFormat format = Qt::AutoText;
    QString defaultButton;
};

// Asks alert and, once the box is up, notes what it shows and closes it with close.
int askAndClose(Prompter &prompter, const Alert &alert, const std::function<void(QMessageBox &)> &close,
                Shown &shown)
{
    // Must be queued before ask is called. The captures by reference hold because ask returns only
    // after the box has been closed from in here.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box up, shown keeps its empty defaults and the comparisons in the test
        // fail.
        if (!box)
            return;
        // The values are assigned by position, so their order must be that of the fields in Shown.
        shown = {box->text(), box->informativeText(), box->detailedText(), box->textFormat(),
                 box->defaultButton() ? box->defaultButton()->text() : QString()};
        close(*box);
    });
    return prompter.ask(alert);
}

std::function<void(QMessageBox &)> press(const QString &title)
{
    // The title is captured by value because the returned function outlives the argument. It must
    // equal a button's text exactly; otherwise nothing is clicked and the box stays open.
    return [title](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == title)
                button->click();
        }
    };
}

void pressEscape(QMessageBox &box)
{
    // Sent to the box itself and not to a button, so the box decides which button Escape stands
    // for.
    QTest::keyClick(&box, Qt::Key_Escape);
}

TEST(MessageBoxPrompter, AnswersTheIndexOfTheButtonPressed)
{
    // Cancel is translated here, so Escape finds its button only if the prompter looks the title
    // up in the table.
    const StringsTable strings = StringsTable::parse("\"Cancel\" = \"Abbrechen\";\n");
    MessageBoxPrompter prompter(strings);
    // Title and message are equal, to exercise the repeated text, and carry markup that must
    // appear literally.
    const Alert mismatch{AlertStyle::Critical, QStringLiteral("Some <b>files</b> won't be patched !"),
                         QStringLiteral("Some <b>files</b> won't be patched !"),
                         {QStringLiteral("Abbrechen"), QStringLiteral("Continue"), QStringLiteral("See Logs")},
                         QString()};
    // No button is titled Abbrechen, so Escape falls to the last one, Quit, at index 1.
    const Alert question{AlertStyle::Informational, QStringLiteral("Change the permissions?"),
                         QStringLiteral("Two files need an administrator."),
                         {QStringLiteral("Change Permissions"), QStringLiteral("Quit")},
                         QStringLiteral("/opt/App/a\n/opt/App/b")};
    struct Case {
        const char *name;
        const Alert &alert;
        std::function<void(QMessageBox &)> close;
        int answer;
    } const cases[] = {
        {"the default button", mismatch, press(QStringLiteral("Abbrechen")), 0},
        {"the alternate", mismatch, press(QStringLiteral("Continue")), 1},
        {"the other", mismatch, press(QStringLiteral("See Logs")), 2},
        {"Escape presses Cancel as the table names it", mismatch, pressEscape, 0},
        {"Escape presses the last button without a Cancel", question, pressEscape, 1},
        {"with details", question, press(QStringLiteral("Change Permissions")), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        EXPECT_EQ(askAndClose(prompter, c.alert, c.close, shown), c.answer);
        EXPECT_EQ(shown.text, c.alert.title);
        // A message that repeats the title is not shown twice.
        EXPECT_EQ(shown.informativeText, c.alert.message == c.alert.title ? QString() : c.alert.message);
        EXPECT_EQ(shown.detailedText, c.alert.details);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.defaultButton, c.alert.buttons.first());
    }
}

} // namespace
} // namespace sefrin
