/*
 * Works the model window as a person would, with mouse and key events sent to its widgets. Every
 * public action ends by processing pending events, so a test can read the result on its next line.
 * Editing a cell is built from smaller steps: a click opens the editor, the text is replaced, and
 * Return takes it.
 */
#include "modeltableuser.h"

#include "listbox.h"
#include "unixbutton.h"
#include "textfield.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace {

QTreeWidget *tree(Listbox *list)
{
    return static_cast<QTreeWidget *>(list->widget());
}

void settle()
{
    QApplication::processEvents();
}

} // namespace

ModelTableUser::ModelTableUser() : m_window(new ModelTable)
{
    QWidget *frame = m_window->widget()->window();
    // Keyboard focus needs an active window. The result of the wait is dropped, so a time-out does
    // not itself fail the test.
    frame->activateWindow();
    (void)QTest::qWaitForWindowActive(frame);
}

ModelTableUser::~ModelTableUser()
{
    // Closing the last window asks about the unsaved model and data; the test's end drops them.
    m_services->messageAnswers.assign(2, Services::Answer::Alternate);
    // A test may already have closed and destroyed the window.
    if (m_window)
        m_window->Close();
    // The quit that closing the last window asks for runs once the close is done.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ModelTableUser::click(PushButton *button) const
{
    QTest::mouseClick(button->widget(), Qt::LeftButton);
    settle();
}

void ModelTableUser::clickCell(Listbox *list, int row, int column) const
{
    QTreeWidget *view = tree(list);
    const QRect rowRect = view->visualItemRect(view->topLevelItem(row));
    // The middle of the column: one starting at 100 and 80 wide is clicked at 140. Both
    // coordinates are relative to the viewport, which therefore receives the click.
    const int x = view->header()->sectionViewportPosition(column) + view->header()->sectionSize(column) / 2;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, rowRect.center().y()));
    settle();
}

void ModelTableUser::clickHeading(Listbox *list, int column) const
{
    QHeaderView *header = tree(list)->header();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    settle();
}

void ModelTableUser::typeIntoField(TextField *field, const QString &text) const
{
    QTest::mouseClick(field->widget(), Qt::LeftButton);
    // Selecting everything makes the first key replace the old text. Empty text sends no keys, so
    // Delete has to clear the field.
    QTest::keyClick(field->widget(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field->widget(), Qt::Key_Delete);
    QTest::keyClicks(field->widget(), text);
    settle();
}

void ModelTableUser::typeIntoCell(Listbox *list, int row, int column, const QString &text) const
{
    // The cell must be editable, otherwise no editor opens and ActiveCell is null below.
    clickCell(list, row, column);
    typeIntoEditor(list, text);
    QTest::keyClick(list->ActiveCell()->widget(), Qt::Key_Return);
    settle();
}

void ModelTableUser::typeIntoEditor(Listbox *list, const QString &text) const
{
    QWidget *editor = list->ActiveCell()->widget();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    settle();
}

void ModelTableUser::pressTab(Listbox *list, bool shift) const
{
    // Qt reports Shift-Tab as a key of its own, Backtab, with Shift held.
    QTest::keyClick(list->ActiveCell()->widget(), shift ? Qt::Key_Backtab : Qt::Key_Tab,
                    shift ? Qt::ShiftModifier : Qt::NoModifier);
    settle();
}

void ModelTableUser::typeAtTheKeyboard(const QString &text) const
{
    // The focus is looked up anew for each key, because the first one opens an editor that takes
    // it: of "25", the 2 goes to the table and the 5 to the editor.
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
}

void ModelTableUser::leaveFocus() const
{
    m_window->ClearFocus();
    settle();
}

void ModelTableUser::addLayersUpTo(int count) const
{
    // Needs a count of at most 10, since the button is disabled at ten layers and the loop would
    // not end. A count already reached adds nothing.
    while (m_window->state.layers.upperBound() < count)
        click(m_window->AddLayerButton());
}
