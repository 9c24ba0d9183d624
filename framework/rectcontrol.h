#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <QWidget>
class Window;

// The base of every control: a named rectangle of a window's content area with edge locks,
// enabled and visible states, a tab position and the font of its text. A control has a Qt
// widget rather than being one; the window owns it and finds it by its name.
//
// Locks: a control keeps its distance to each locked edge of the window's content area when
// the window is resized (left and top only: fixed; left and right: widens; right only: moves).
//
// Events: an event without a result is a Qt signal named after it (action, textChange, ...);
// an event with a result is a handler set with on<Event>(...). Subclasses change what an event
// does by overriding its Event_ virtual.
class RectControl : public QObject
{
    Q_OBJECT

public:
    ~RectControl() override;

    QString Name() const { return objectName(); }
    Window *ownerWindow() const { return m_owner; }
    QWidget *widget() const { return m_widget; }

    // Place and size in the content area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);

    bool LockLeft() const { return m_lockLeft; }
    bool LockTop() const { return m_lockTop; }
    bool LockRight() const { return m_lockRight; }
    bool LockBottom() const { return m_lockBottom; }
    void setLockLeft(bool lock);
    void setLockTop(bool lock);
    void setLockRight(bool lock);
    void setLockBottom(bool lock);
    void setLocks(bool left, bool top, bool right, bool bottom);

    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int index) { m_tabIndex = index; }
    // The tip shown while the mouse rests over the control; empty: none.
    QString HelpTag() const;
    void setHelpTag(const QString &tag);

    QString TextFont() const { return m_textFont; } // "System": the application's font
    void setTextFont(const QString &family);
    double TextSize() const { return m_textSize; }  // pixels; 0: the default size
    void setTextSize(double pixels);
    bool Bold() const { return m_bold; }
    void setBold(bool bold);

    void SetFocus();
    bool hasFocus() const;
    void setMouseCursor(Qt::CursorShape shape);
    Qt::CursorShape MouseCursor() const;
    void Refresh();

    // Raised once when the window opens, before the window's own open event.
    virtual void Event_Open();
    // Ends an entry the control holds open (a cell being edited), as leaving it would: what
    // was typed is taken. Controls without such an entry do nothing.
    virtual void endEditing() {}

protected:
    RectControl(Window *owner, const QString &name, QWidget *widget);

private:
    friend class Window;
    void applyFont();
    // Re-places the control for a new content size according to its locks.
    void followContentSize(const QSize &content);
    QSize contentSize() const;

    Window *const m_owner;
    QPointer<QWidget> m_widget;
    bool m_lockLeft = true;
    bool m_lockTop = true;
    bool m_lockRight = false;
    bool m_lockBottom = false;
    int m_tabIndex = 0;
    QString m_textFont = QStringLiteral("System");
    double m_textSize = 0;
    bool m_bold = false;
    QRect m_placed;     // the rectangle as last set by the program
    QSize m_placedIn;   // the content size it was set in
};
