/*
 * Checks the events and the layout of text fields, popup menus, buttons and labels inside real
 * windows. A window class writes the events of one field and one popup into a list of strings, so
 * a test compares both their number and their order. Further tests cover how locked controls
 * follow a growing window and how a label combines its font settings.
 */
#include "label.h"
#include "popupmenu.h"
#include "pushbutton.h"
#include "scriptedservices.h"
#include "textfield.h"
#include "window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// A window with one text field and one popup whose events it counts.
class FieldWindow : public Window
{
public:
    // The rows are added before the popup's change is connected, and Open comes last, when the
    // controls and their handlers are in place.
    FieldWindow()
    {
        setWidth(300);
        setHeight(200);
        field = new TextField(this, QStringLiteral("Field"));
        field->setBounds(10, 10, 100, 22);
        other = new TextField(this, QStringLiteral("Other"));
        other->setBounds(10, 40, 100, 22);
        popup = new PopupMenu(this, QStringLiteral("Popup"));
        popup->setBounds(10, 70, 100, 22);
        popup->AddRow(QStringLiteral("Wenner"));
        popup->AddRow(QStringLiteral("Schlumberger"));
        connect(field, &TextField::textChange, this, [this](TextField *f) { events << "change " + f->Text(); });
        connect(field, &TextField::gotFocus, this, [this] { events << QStringLiteral("got"); });
        connect(field, &TextField::lostFocus, this, [this] { events << QStringLiteral("lost"); });
        connect(popup, &PopupMenu::change, this, [this](PopupMenu *p) { events << "popup " + QString::number(p->ListIndex()); });
        Open();
    }

    TextField *field;
    // Not connected to the log; it only gives the focus another place to go.
    TextField *other;
    PopupMenu *popup;
    QStringList events;
};

} // namespace

TEST(TextField, ProgrammaticSetRaisesTextChangeEveryTime)
{
    ScopedScriptedServices services;
    QPointer<FieldWindow> w = new FieldWindow;
    w->field->setText(QStringLiteral("19"));
    w->field->setText(QStringLiteral("19")); // the same text: raised again
    EXPECT_EQ(w->events, (QStringList{"change 19", "change 19"}));
    w->Close();
}

TEST(TextField, TypingRaisesTextChangePerKeystroke)
{
    ScopedScriptedServices services;
    QPointer<FieldWindow> w = new FieldWindow;
    QTest::keyClicks(w->field->widget(), QStringLiteral("25"));
    // Each event carries the whole text at that moment, not the key typed.
    EXPECT_EQ(w->events, (QStringList{"change 2", "change 25"}));
    w->Close();
}

TEST(TextField, FocusMovesRaiseGotAndLostFocus)
{
    ScopedScriptedServices services;
    QPointer<FieldWindow> w = new FieldWindow;
    // Focus events arrive only in an active window, so the test waits for that before it moves the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->other->SetFocus();
    // Drops whatever the opening and the first focus move logged, so the count starts with the
    // focus on the other field.
    w->events.clear();
    w->field->SetFocus();
    w->other->SetFocus();
    w->field->SetFocus();
    // Taking the focus away altogether must raise the loss just as a move to another field does,
    // which gives the last "lost".
    w->ClearFocus();
    EXPECT_EQ(w->events, (QStringList{"got", "lost", "got", "lost"}));
    w->Close();
}

TEST(PopupMenu, StartsUnselectedAndRaisesChangeWhenTheProgramSelects)
{
    ScopedScriptedServices services;
    QPointer<FieldWindow> w = new FieldWindow;
    // Adding rows selects none of them; −1 means no selection.
    EXPECT_EQ(w->popup->ListIndex(), -1);
    w->popup->setListIndex(1);
    w->popup->setListIndex(0);
    EXPECT_EQ(w->events, (QStringList{"popup 1", "popup 0"}));
    w->Close();
}

TEST(Controls, LocksKeepDistancesToTheLockedEdges)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    w->setWidth(500);
    w->setHeight(400);
    struct Case
    {
        const char *name;
        // An edge that is locked keeps its distance to the same edge of the window. Locks on
        // opposite edges therefore stretch the control, and a lock on the right edge alone moves
        // it.
        bool left, top, right, bottom;
        QRect expected; // after growing the window by 100 x 50
    };
    // All buttons start at 20,30 with a size of 100 x 20. Locked left and right, the width grows
    // by 100 to 200; locked right only, the left edge moves from 20 to 120; locked top and bottom,
    // the height grows by 50 to 70.
    const Case cases[] = {
        {"fixed", true, true, false, false, QRect(20, 30, 100, 20)},
        {"widens", true, true, true, false, QRect(20, 30, 200, 20)},
        {"grows both ways", true, true, true, true, QRect(20, 30, 200, 70)},
        {"follows the right edge", false, true, true, false, QRect(120, 30, 100, 20)},
    };
    QList<PushButton *> buttons;
    for (const Case &c : cases) {
        auto *b = new PushButton(w, QString::fromLatin1(c.name));
        b->setBounds(20, 30, 100, 20);
        b->setLocks(c.left, c.top, c.right, c.bottom);
        buttons << b;
    }
    w->Show();
    w->setWidth(600);
    w->setHeight(450);
    // Lets pending resize events be handled before the positions are read.
    QCoreApplication::processEvents();
    // The buttons were added in the order of the cases, so one index serves both lists.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(QRect(buttons[i]->Left(), buttons[i]->Top(), buttons[i]->Width(), buttons[i]->Height()),
                  cases[i].expected);
    }
    w->Close();
}

// Bold is set first on purpose: setting the size afterwards must change the existing font, not
// replace it with a plain one.
TEST(Controls, BoldAndSizeAreKeptTogether)
{
    ScopedScriptedServices services;
    QPointer<Window> w = new Window;
    auto *label = new Label(w, QStringLiteral("StaticText2"));
    label->setBold(true);
    label->setTextSize(16);
    label->setTextAlign(Label::AlignCenter);
    const QFont font = label->widget()->font();
    EXPECT_TRUE(font.bold());
    // The text size is in pixels, so pixelSize is the figure to compare; for a font set in points
    // it would be −1.
    EXPECT_EQ(font.pixelSize(), 16);
    // The alignment combines horizontal and vertical flags, so only the horizontal bit is tested.
    EXPECT_TRUE(static_cast<QLabel *>(label->widget())->alignment() & Qt::AlignHCenter);
    w->Close();
}
