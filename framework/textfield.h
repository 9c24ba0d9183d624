#pragma once

#include "rectcontrol.h"

#include <functional>

class QLineEdit;

// A one-line editable text. Its textChange event is raised when the user edits the text and
// also every time the program sets Text, whether or not the text differs.
class TextField : public RectControl
{
    Q_OBJECT

public:
    using KeyDownHandler = std::function<bool(TextField *field, const QString &key)>;

    TextField(Window *owner, const QString &name);

    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    bool ReadOnly() const;
    void setReadOnly(bool readOnly);

    // A key typed into the field: True consumes it. The key is the typed text, or for Tab,
    // Return, Escape, Backspace, Delete and the arrows their character codes (9, 13, 27, 8,
    // 127, 28 to 31).
    void onKeyDown(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    void Event_Open() override;

Q_SIGNALS:
    void open(TextField *field);
    void textChange(TextField *field);
    void gotFocus(TextField *field);
    void lostFocus(TextField *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit() const;

    KeyDownHandler m_keyDown;
    bool m_focusParked = false; // the focus left with the window and comes back with it
};

// The key text of a key press as the framework's key events give it (see onKeyDown).
class QKeyEvent;
QString keyText(const QKeyEvent &event);
