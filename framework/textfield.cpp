/*
 * Wraps a QLineEdit and turns its Qt signals and events into the field's own signals, each
 * carrying the field. Text and selection are kept in the line edit alone; the field itself adds
 * just the key handler and the parked-focus flag. Focus and key events pass through eventFilter
 * before the line edit sees them.
 */
#include "textfield.h"

#include "keyboard.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

TextField::TextField(Window *owner, const QString &name)
    : RectControl(owner, name, new QLineEdit)
{
    edit()->installEventFilter(this);
    // textEdited is silent when the program sets the text, so setText raises textChange itself and
    // neither path raises it twice.
    connect(edit(), &QLineEdit::textEdited, this, [this] { Q_EMIT textChange(this); });
}

QLineEdit *TextField::edit() const
{
    // The cast holds because the constructor hands RectControl a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

QString TextField::Text() const
{
    return edit()->text();
}

void TextField::setText(const QString &text)
{
    edit()->setText(text);
    Q_EMIT textChange(this);
}

int TextField::SelStart() const
{
    // The cursor may stand at the far end of a selection: with characters 2 to 5 selected it can
    // be at 5, while the start is 2.
    return edit()->hasSelectedText() ? edit()->selectionStart() : edit()->cursorPosition();
}

void TextField::setSelStart(int start)
{
    // Moving the cursor drops the selection, so set SelStart before SelLength.
    edit()->setCursorPosition(qBound(0, start, int(edit()->text().size())));
}

int TextField::SelLength() const
{
    return int(edit()->selectedText().size());
}

void TextField::setSelLength(int length)
{
    const int start = SelStart();
    // In "hello" with start 3, a length of 10 is cut to 2; a negative length selects nothing.
    const int end = qBound(start, start + length, int(edit()->text().size()));
    edit()->setSelection(start, end - start);
}

bool TextField::ReadOnly() const
{
    return edit()->isReadOnly();
}

void TextField::setReadOnly(bool readOnly)
{
    edit()->setReadOnly(readOnly);
}

void TextField::Event_Open()
{
    Q_EMIT open(this);
}

namespace {

bool isWindowSwitch(const QFocusEvent &event)
{
    return event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason;
}

} // namespace

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit()) {
        switch (event->type()) {
        // Focus that leaves with its window (going to the back, a popup opening) and comes back
        // with it never left the field.
        case QEvent::FocusIn:
            // Reads and clears the flag in one step, so a parked focus silences just one gotFocus.
            if (!std::exchange(m_focusParked, false))
                Q_EMIT gotFocus(this);
            break;
        case QEvent::FocusOut:
            m_focusParked = isWindowSwitch(*static_cast<QFocusEvent *>(event));
            if (!m_focusParked)
                Q_EMIT lostFocus(this);
            break;
        case QEvent::KeyPress:
            if (m_keyDown) {
                const auto *key = static_cast<QKeyEvent *>(event);
                const Keyboard::EventModifiers modifiers(key->modifiers());
                const QString text = keyText(*key);
                // A key without text, such as Shift alone, does not reach the handler. Returning
                // true keeps a consumed key from the line edit.
                if (!text.isEmpty() && m_keyDown(this, text))
                    return true;
            }
            break;
        default:
            break;
        }
    }
    return RectControl::eventFilter(watched, event);
}

QString keyText(const QKeyEvent &event)
{
    // Special keys are matched by code first, since arrows carry no text of their own. Tab and
    // Backtab both give 9, so the text alone does not tell them apart.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event.text();
    }
}
