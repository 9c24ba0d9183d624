/*
 * Opens cell editors in a real list window by program calls, clicks and keystrokes, and checks
 * which events follow, in what order, and what the cells hold afterwards. The window's handlers
 * write the cell events to one shared log, which a test compares with the lines it expects, often
 * after clearing what the setup logged. An edit runs from the got-focus event through text changes
 * and keys to the action and lost-focus events. Further tests cover sorting, selection, cell types
 * and painting.
 */
#include "application.h"
#include "graphics.h"
#include "keyboard.h"
#include "listbox.h"
#include "menuitem.h"
#include "pushbutton.h"
#include "scriptedservices.h"
#include "textfield.h"
#include "window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// A window with a three-column list of three rows whose editable columns 1 and 2 report
// every cell event to a log.
class ListWindow : public Window
{
public:
    // The handlers must be connected before Open() runs, because the column types are set in the
    // open handler and nowhere else in this class: a later connection would miss the event and
    // leave columns 1 and 2 without their editable type.
    ListWindow()
    {
        setWidth(400);
        setHeight(300);
        list = new Listbox(this, QStringLiteral("List"));
        list->setBounds(10, 10, 380, 200);
        list->setTextSize(12);
        list->setColumnCount(3);
        list->setHasHeading(true);
        for (int row = 0; row < 3; ++row) {
            list->AddRow(QString::number(row + 1));
            list->setCell(row, 1, QStringLiteral("t%1").arg(row));
            list->setCell(row, 2, QStringLiteral("r%1").arg(row));
        }
        connect(list, &Listbox::open, this, [](Listbox *lb) {
            lb->setColumnType(0, Listbox::TypeNormal);
            lb->setColumnType(1, Listbox::TypeEditable);
            lb->setColumnType(2, Listbox::TypeEditable);
        });
        connect(list, &Listbox::cellGotFocus, this, [this](Listbox *, int r, int c) { note("got", r, c); });
        // Logs the cell's text as it is during the event, so "lost 0,1 5" also proves that the
        // entry had been written to the cell by then.
        connect(list, &Listbox::cellLostFocus, this, [this](Listbox *lb, int r, int c) {
            note("lost", r, c, lb->Cell(r, c));
        });
        // An editor still open at this moment adds " editor open" to the line. The expected lines
        // lack it, so they also require that the editor is gone before the action event comes.
        connect(list, &Listbox::cellAction, this, [this](Listbox *lb, int r, int c) {
            note("action", r, c, lb->Cell(r, c) + (lb->ActiveCell() ? " editor open" : ""));
        });
        connect(list, &Listbox::cellTextChange, this, [this](Listbox *, int r, int c) { note("text", r, c); });
        // Keys other than Tab are passed on with false, so that they keep their usual effect in
        // the editor. Shift+Tab arrives as the same "\t" and is told from Tab by the state of the
        // Shift key.
        list->onCellKeyDown([this](Listbox *lb, int r, int c, const QString &key) {
            if (key != QStringLiteral("\t"))
                return false;
            note(Keyboard::ShiftKey() ? "shift-tab" : "tab", r, c);
            // Starts the next edit from inside the handler, while the old one is still open;
            // column 1 leads to 2 and column 2 back to 1 in the same row. EditCell has to end the
            // old edit itself.
            if (moveOnTab)
                lb->EditCell(r, c == 1 ? 2 : 1);
            return consumeTab;
        });
        Open();
    }

    void note(const char *what, int row, int column, const QString &extra = QString())
    {
        log << QStringLiteral("%1 %2,%3%4").arg(QLatin1String(what)).arg(row).arg(column)
                   .arg(extra.isEmpty() ? QString() : u' ' + extra);
    }

    QLineEdit *editor() const
    {
        return list->ActiveCell() ? static_cast<QLineEdit *>(list->ActiveCell()->widget()) : nullptr;
    }

    Listbox *list;
    QStringList log;
    // What the key handler answers to Tab: true stops the key there, false lets it go on and end
    // the edit.
    bool consumeTab = true;
    bool moveOnTab = false;
};

} // namespace

TEST(Listbox, TabAndShiftTabReachCellKeyDownFirstAndAreConsumed)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    w->list->EditCell(1, 1);
    ASSERT_NE(w->editor(), nullptr);
    QTest::keyClick(w->editor(), Qt::Key_Tab);
    QTest::keyClick(w->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->log, (QStringList{"got 1,1", "tab 1,1", "shift-tab 1,1"}));
    EXPECT_NE(w->list->ActiveCell(), nullptr); // consumed: the editing goes on
    w->Close();
}

TEST(Listbox, AnUnconsumedTabEndsTheEditing)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    w->consumeTab = false;
    w->list->EditCell(0, 2);
    QTest::keyClicks(w->editor(), QStringLiteral("x"));
    QTest::keyClick(w->editor(), Qt::Key_Tab);
    // The handler hears of the Tab before the edit ends. The cell held "r0" and ends as "x", not
    // "r0x", so typing replaces the text that the editor opens with.
    EXPECT_EQ(w->log, (QStringList{"got 0,2", "text 0,2", "tab 0,2", "action 0,2 x", "lost 0,2 x"}));
    EXPECT_EQ(w->list->ActiveCell(), nullptr);
    w->Close();
}

// Each case starts from the same state, cell 0,1 being edited with "5" typed over "t0", and ends
// the edit in its own way. Where the entry is taken, action comes before lost, and a newly edited
// cell or a button's action follows both.
TEST(Listbox, EditEndsInOneOrderWhateverEndsIt)
{
    struct Case
    {
        const char *name;
        std::function<void(ListWindow &)> end;
        QStringList expected; // after "got 0,1" and the typed text
        const char *cell = "5"; // afterwards
    };
    const Case cases[] = {
        {"Return", [](ListWindow &w) { QTest::keyClick(w.editor(), Qt::Key_Return); },
         {"action 0,1 5", "lost 0,1 5"}},
        {"another cell edited", [](ListWindow &w) { w.list->EditCell(2, 2); },
         {"action 0,1 5", "lost 0,1 5", "got 2,2"}},
        {"focus taken away", [](ListWindow &w) { w.ClearFocus(); }, {"action 0,1 5", "lost 0,1 5"}},
        {"Tab moving on from the key handler", [](ListWindow &w) {
             // The handler logs the Tab, then calls EditCell(0, 2), which ends the edit of 0,1
             // before it opens the next one. That gives the order tab, action, lost, got.
             w.moveOnTab = true;
             QTest::keyClick(w.editor(), Qt::Key_Tab);
         },
         {"tab 0,1", "action 0,1 5", "lost 0,1 5", "got 0,2"}},
        {"a menu command", [](ListWindow &) {
             // Neither a key nor a click is involved here: the dispatch itself has to end the edit
             // and write the entry to its cell.
             MenuItem item;
             item.setName(QStringLiteral("FileOpenModel"));
             Application::DispatchMenuCommand(item);
         },
         {"action 0,1 5", "lost 0,1 5"}},
        {"a push button pressed", [](ListWindow &w) {
             auto *button = new PushButton(&w, QStringLiteral("Go"));
             QObject::connect(button, &PushButton::action, &w, [&w] { w.log << QStringLiteral("pressed"); });
             QTest::mouseClick(button->widget(), Qt::LeftButton);
         },
         {"action 0,1 5", "lost 0,1 5", "pressed"}},
        // A cell the program writes while it is edited keeps the program's text: the entry is
        // superseded, without an event, and leaving afterwards writes nothing.
        {"the program writing the edited cell", [](ListWindow &w) {
             w.list->setCell(0, 1, QStringLiteral("program"));
             w.ClearFocus();
         },
         {}, "program"},
        {"the program writing another cell", [](ListWindow &w) {
             w.list->setCell(2, 2, QStringLiteral("program"));
             w.ClearFocus();
         },
         {"action 0,1 5", "lost 0,1 5"}},
        // Escape cancels the edit: the cell keeps its old text and no event takes the entry,
        // also when the focus moves on afterwards.
        {"Escape", [](ListWindow &w) {
             QTest::keyClick(w.editor(), Qt::Key_Escape);
             w.ClearFocus();
         },
         {}, "t0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QPointer<ListWindow> w = new ListWindow;
        // Qt gives the keyboard focus to widgets of the active window, so without this wait the
        // loss of focus that some cases depend on might not happen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
        w->list->EditCell(0, 1);
        w->editor()->selectAll();
        QTest::keyClicks(w->editor(), QStringLiteral("5"));
        w->log.clear();
        c.end(*w);
        EXPECT_EQ(w->log, c.expected);
        EXPECT_EQ(w->list->Cell(0, 1), QString::fromLatin1(c.cell));
        w->Close();
    }
}

TEST(Listbox, ClickingAnEditableCellEditsItAndAPlainOneDoesNot)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    auto *tree = static_cast<QTreeWidget *>(w->list->widget());
    // A point in the cell in viewport coordinates: 5 pixels right of the column's left edge, not
    // in its middle, and halfway down the row.
    const auto cellCentre = [tree](int row, int column) {
        const QRect r = tree->visualItemRect(tree->topLevelItem(row));
        return QPoint(tree->header()->sectionViewportPosition(column) + 5, r.center().y());
    };
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cellCentre(1, 0));
    EXPECT_EQ(w->list->ActiveCell(), nullptr);
    EXPECT_EQ(w->list->ListIndex(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
    ASSERT_NE(w->list->ActiveCell(), nullptr);
    EXPECT_EQ(w->list->editedRow(), 2);
    EXPECT_EQ(w->list->editedColumn(), 2);
    w->Close();
}

TEST(Listbox, PerCellTypeOverridesTheColumnType)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    // Cell 2,1 gets a type of its own, while cell 1,1 keeps TypeDefault, which leaves the decision
    // to the column's type. That is why EditCell(1, 1) below still opens an editor.
    w->list->setCellType(2, 1, Listbox::TypeNormal);
    w->list->setCellBold(1, 1, true);
    EXPECT_EQ(w->list->CellType(2, 1), Listbox::TypeNormal);
    EXPECT_EQ(w->list->CellType(1, 1), Listbox::TypeDefault);
    EXPECT_TRUE(w->list->CellBold(1, 1));
    EXPECT_FALSE(w->list->CellBold(2, 1));
    w->list->EditCell(1, 1);
    EXPECT_TRUE(w->list->ActiveCell()->Bold()); // the editor shows the cell's weight
    EXPECT_EQ(w->editor()->font().pixelSize(), w->list->widget()->font().pixelSize());
    w->Close();
}

TEST(Listbox, ChangeIsRaisedWhenTheProgramSelects)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    int changes = 0;
    QObject::connect(w->list, &Listbox::change, [&changes] { ++changes; });
    w->list->setListIndex(2);
    w->list->setListIndex(-1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(w->list->ListIndex(), -1);
    w->Close();
}

TEST(Listbox, HeadingClickSortsThroughCompareRowsOnlyWhenSortingIsOn)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    const QStringList values = {"9", "", "10"};
    for (int row = 0; row < 3; ++row)
        w->list->setCell(row, 1, values[row]);
    // Compares as numbers: "" becomes 0, so the rising order is "", "9", "10", whereas as text
    // "10" would come before "9". For 9 against 10 the result is -1, and returning true tells the
    // list to use it.
    w->list->onCompareRows([](Listbox *lb, int a, int b, int column, int &result) {
        const double x = lb->Cell(a, column).toDouble();
        const double y = lb->Cell(b, column).toDouble();
        result = x > y ? 1 : x < y ? -1 : 0;
        return true;
    });
    auto *header = static_cast<QTreeWidget *>(w->list->widget())->header();
    const auto column1 = [w] { return QStringList{w->list->Cell(0, 1), w->list->Cell(1, 1), w->list->Cell(2, 1)}; };

    w->list->setListIndex(0); // the "9" row
    Q_EMIT header->sectionClicked(1); // sort direction 0: no sorting
    EXPECT_EQ(column1(), values);
    w->list->setColumnSortDirection(-1, -1);
    // The first sort runs downwards: "9" moves from row 0 to row 1 behind "10", and the empty cell
    // goes last.
    Q_EMIT header->sectionClicked(1);
    EXPECT_EQ(column1(), (QStringList{"10", "9", ""}));
    EXPECT_EQ(w->list->ListIndex(), 1); // the selection moved with its row
    Q_EMIT header->sectionClicked(1); // again: the other way round
    EXPECT_EQ(column1(), (QStringList{"", "9", "10"}));
    w->Close();
}

TEST(Listbox, CellBackgroundHandlerPaintsTheWholeCell)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    // Bold serves as the mark of the cell that the handler paints; for the others it returns false
    // and leaves the background to the list.
    w->list->setCellBold(0, 1, true);
    QStringList painted;
    w->list->onCellBackgroundPaint([&painted](Listbox *lb, Graphics &g, int row, int column) {
        if (!lb->CellBold(row, column))
            return false;
        g.setForeColor(QColor(0xB0, 0xB0, 0xB0));
        g.FillRect(0, 0, g.Width(), g.Height());
        painted << QStringLiteral("%1,%2").arg(row).arg(column);
        return true;
    });
    const QImage shot = w->list->widget()->grab().toImage();
    auto *tree = static_cast<QTreeWidget *>(w->list->widget());
    const QRect row0 = tree->visualItemRect(tree->topLevelItem(0));
    // Cell positions are in viewport coordinates, but the picture is of the whole widget with its
    // heading, hence the mapping. The point lies 3 pixels from the column's right edge and 1 below
    // the row's top, so a fill of just the area around the text would miss it.
    const QPoint inCell = tree->viewport()->mapTo(tree, QPoint(
        tree->header()->sectionViewportPosition(1) + tree->header()->sectionSize(1) - 3, row0.top() + 1));
    EXPECT_TRUE(painted.contains(QStringLiteral("0,1")));
    EXPECT_EQ(shot.pixelColor(inCell), QColor(0xB0, 0xB0, 0xB0));
    w->Close();
}

TEST(Listbox, AButtonThatWorksOnTheEntryLeavesTheCellBeingEdited)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    auto *button = new PushButton(w, QStringLiteral("Fix"));
    button->setBounds(10, 250, 80, 20);
    // A button left as it is ends the edit before its action, as an earlier test shows. With this
    // off, the action can work on the text still in the editor.
    button->setEndsEditing(false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    bool editedDuringAction = false;
    QObject::connect(button, &PushButton::action, [&] { editedDuringAction = w->list->ActiveCell() != nullptr; });
    w->list->EditCell(1, 2);
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    EXPECT_TRUE(editedDuringAction);
    EXPECT_NE(w->list->ActiveCell(), nullptr);
    w->Close();
}

namespace {

// Gives the list the keyboard focus with row and column as its current cell (row -1: none).
QTreeWidget *focusCell(Listbox &list, int row, int column)
{
    auto *view = static_cast<QTreeWidget *>(list.widget());
    // The focus has to come before the current cell: a Qt item view that gets the focus with no
    // current item may make the first one current, which would spoil the case of row -1.
    view->setFocus();
    view->setCurrentIndex(row < 0 ? QModelIndex() : view->model()->index(row, column));
    return view;
}

} // namespace

// A table can be entered from the keyboard: F2 or Return edits the current row's cell, the
// current column's when it is editable, else the first editable one of the row.
TEST(Listbox, F2OrReturnEditsTheCurrentRow)
{
    // Column 0 is plain, so a row made current there opens its first editable cell: 1,0 leads to
    // 1,1. With 1,2 current the edit stays in column 2.
    struct Case {
        const char *name;
        Qt::Key key;
        int row;          // made current; -1: none
        int column;
        int editedRow;    // -1: no editor
        int editedColumn;
    } const cases[] = {
        {"F2", Qt::Key_F2, 1, 0, 1, 1},
        {"Return", Qt::Key_Return, 0, 0, 0, 1},
        {"Enter", Qt::Key_Enter, 2, 0, 2, 1},
        {"the current column when editable", Qt::Key_F2, 1, 2, 1, 2},
        {"a row whose first editable cell is plain", Qt::Key_F2, 2, 0, 2, 2}, // cell 2,1 made plain
        {"no current row", Qt::Key_F2, -1, 0, -1, -1},
        {"a key that types nothing", Qt::Key_F3, 1, 0, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QPointer<ListWindow> w = new ListWindow;
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
        // Holds for just one case, the one that starts in column 0 and expects column 2: with cell
        // 2,1 plain, the search along row 2 has to go on to 2,2.
        if (c.editedColumn == 2 && c.column == 0)
            w->list->setCellType(2, 1, Listbox::TypeNormal);
        QTreeWidget *view = focusCell(*w->list, c.row, c.column);
        w->log.clear();
        QTest::keyClick(view, c.key);
        EXPECT_EQ(w->list->editedRow(), c.editedRow);
        EXPECT_EQ(w->list->editedColumn(), c.editedColumn);
        if (c.editedRow >= 0) {
            EXPECT_EQ(w->log, QStringList{QStringLiteral("got %1,%2").arg(c.editedRow).arg(c.editedColumn)});
            ASSERT_TRUE(w->editor());
            EXPECT_TRUE(w->editor()->hasFocus());
            QTest::keyClicks(w->editor(), QStringLiteral("7"));
            QTest::keyClick(w->editor(), Qt::Key_Return);
            EXPECT_EQ(w->list->Cell(c.editedRow, c.editedColumn), QStringLiteral("7"));
            EXPECT_EQ(w->list->ActiveCell(), nullptr); // the Return that ends it starts no new edit
        }
        w->Close();
    }
}

TEST(Listbox, KeyDownSeesTheKeysOfTheListFirstAndConsumesWhatItTakes)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    auto *view = static_cast<QTreeWidget *>(w->list->widget());
    QStringList keys;
    // Logs a key as the code of its first character, Return as 13 and the down arrow as 31. True
    // is returned for Return alone, so that is the one key kept from the list.
    w->list->onKeyDown([&keys](Listbox *, const QString &key) {
        keys << (Keyboard::ShiftKey() ? QStringLiteral("shift ") : QString()) + QString::number(key.at(0).unicode());
        return key == QString(QChar(13));
    });
    w->list->setListIndex(0);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(w->list->ActiveCell(), nullptr); // taken: no cell is edited
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w->list->ListIndex(), 1); // not taken: the list moves on
    QTest::keyClick(view, Qt::Key_F2);
    ASSERT_NE(w->editor(), nullptr);
    QTest::keyClicks(w->editor(), QStringLiteral("x"));
    // F2 has no key text, and what is typed into the editor is the cell's.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("13"), QStringLiteral("shift 31")}));
    w->Close();
}

// A printable key typed while a row has the focus starts editing the cell that F2 would edit,
// with that key over its text; what follows goes on in the editor.
TEST(Listbox, TypingIntoARowStartsEditingWithTheKey)
{
    struct Case {
        const char *name;
        QString keys;                 // typed to the widget with the keyboard focus
        Qt::KeyboardModifiers modifiers;
        int row;                      // made current; -1: none
        int column;
        QString cell;                 // of the edited cell after Return; empty: nothing edited
    } const cases[] = {
        {"a digit", QStringLiteral("75"), {}, 1, 0, QStringLiteral("75")},
        {"a letter", QStringLiteral("x2"), {}, 0, 0, QStringLiteral("x2")},
        {"a point first", QStringLiteral(".5"), {}, 2, 0, QStringLiteral(".5")},
        {"a blank", QStringLiteral(" 3"), {}, 1, 0, QStringLiteral(" 3")},
        {"into the current editable column", QStringLiteral("9"), {}, 1, 2, QStringLiteral("9")},
        {"with Command, a shortcut", QStringLiteral("7"), Qt::ControlModifier, 1, 0, {}},
        {"with Option", QStringLiteral("7"), Qt::AltModifier, 1, 0, {}},
        {"no current row", QStringLiteral("7"), {}, -1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QPointer<ListWindow> w = new ListWindow;
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
        focusCell(*w->list, c.row, c.column);
        w->log.clear();
        // The focus widget is looked up anew for each key: in "75" the 7 goes to the list, which
        // opens the editor and gives it the focus, and the 5 goes to the editor. A widget looked
        // up once would get both.
        for (const QChar key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1(), c.modifiers);
        if (c.cell.isEmpty()) {
            EXPECT_EQ(w->list->ActiveCell(), nullptr);
            EXPECT_TRUE(w->log.isEmpty()) << w->log.join(u'|').toStdString();
        } else {
            const int column = c.column == 0 ? 1 : c.column;
            ASSERT_TRUE(w->editor());
            EXPECT_EQ(w->editor()->text(), c.cell);
            EXPECT_EQ(w->log.value(0), QStringLiteral("got %1,%2").arg(c.row).arg(column));
            // One text event for each key, the one that opened the editor included: "75" gives
            // two.
            EXPECT_EQ(w->log.count(QStringLiteral("text %1,%2").arg(c.row).arg(column)), c.keys.size());
            QTest::keyClick(w->editor(), Qt::Key_Return);
            EXPECT_EQ(w->list->Cell(c.row, column), c.cell);
        }
        w->Close();
    }
}

// An edit knows whether the user typed, also when the text typed is the text the cell had.
TEST(Listbox, AnEndingEditTellsWhetherItsTextWasTyped)
{
    struct Case { const char *name; QString typed; bool editTyped; } const cases[] = {
        {"left untouched", {}, false},
        {"the same text typed again", QStringLiteral("t0"), true},
        {"another text", QStringLiteral("5"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedServices services;
        QPointer<ListWindow> w = new ListWindow;
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
        QList<bool> seen;
        // Both events record the flag, action first and then lost, so it has to hold through both:
        // each case expects it twice.
        QObject::connect(w->list, &Listbox::cellAction, w, [&](Listbox *lb) { seen << lb->editTyped(); });
        QObject::connect(w->list, &Listbox::cellLostFocus, w, [&](Listbox *lb) { seen << lb->editTyped(); });
        w->list->EditCell(0, 1);
        // Typing "t0" over "t0" ends with the text the cell had, so comparing the texts could not
        // tell this case from the untouched one; the flag has to come from the typing.
        if (!c.typed.isEmpty())
            QTest::keyClicks(w->editor(), c.typed);
        QTest::keyClick(w->editor(), Qt::Key_Return);
        EXPECT_EQ(seen, (QList<bool>{c.editTyped, c.editTyped}));
        EXPECT_FALSE(w->list->editTyped()); // the edit is over
        w->Close();
    }
}

TEST(Listbox, AWindowClosedWhileACellIsEditedGoesQuietly)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->list->EditCell(0, 1);
    w->log.clear();
    w->Close();
    // Close() leaves the deletion to the event loop, which does not run here, so the pending
    // deletions are sent by hand. The window goes with its cell still being edited, and the
    // pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(Listbox, TheCellEditorSitsInTheListAndHasTheFocus)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->list->EditCell(1, 2);
    ASSERT_NE(w->editor(), nullptr);
    EXPECT_FALSE(w->editor()->isWindow());
    EXPECT_TRUE(w->editor()->hasFocus());
    EXPECT_EQ(w->editor()->text(), QStringLiteral("r1"));
    // Puts the caret behind the "r", so that a selection starting from it instead of from
    // setSelStart(0) would give just "1" and fail.
    w->editor()->setCursorPosition(1);
    w->list->ActiveCell()->setSelStart(0);
    w->list->ActiveCell()->setSelLength(999); // past the end: the whole text
    EXPECT_EQ(w->editor()->selectedText(), QStringLiteral("r1"));
    w->Close();
}

TEST(Listbox, EditingARowOutOfSightScrollsItIntoView)
{
    ScopedScriptedServices services;
    QPointer<ListWindow> w = new ListWindow;
    // Rows 3 to 39 bring the list to 40, more than its height of 200 can show, so row 39 starts
    // out of sight.
    for (int row = 3; row < 40; ++row)
        w->list->AddRow(QString::number(row + 1));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->list->EditCell(39, 1);
    auto *tree = static_cast<QTreeWidget *>(w->list->widget());
    EXPECT_TRUE(tree->viewport()->rect().contains(w->editor()->geometry()));
    EXPECT_EQ(w->editor()->geometry().top(), tree->visualItemRect(tree->topLevelItem(39)).top());
    w->Close();
}
