#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "rectcontrol.h"

#include <functional>

class MenuBar;
#include <QWidget>

// A top-level window of the program. A subclass builds itself in its constructor, like this:
//
//     ModelTable::ModelTable() { Layout(); CreateControls(); Open(); }
//
// Layout sets the window's settings, CreateControls makes the controls (each created with
// this window and its name, then placed with setBounds and locks) and connects their events
// to the window's handlers; Open, last, registers the menu handlers (AddMenuHandlers), raises
// the controls' open events in creation order, then Event_Open, and shows the window unless
// it was hidden. The window is open from its creation until it closes; the open windows are
// kept in front-to-back order, hidden ones included (WindowCount, WindowAt).
//
// Closing (the close box, Close, or the application's quit): the window's open entries end
// (endEditing), then Event_CancelClose(appQuitting) runs; True keeps the window open (and on
// screen when no other window is, keepOnScreen). Otherwise the window hides, leaves the window list,
// runs Event_Close and is deleted later (never inside its own handlers); keep references to
// windows in QPointers.
//
// Coordinates: Top, Left, Width and Height are those of the content area (below the menu bar),
// in global screen pixels.
class Window : public QObject
{
    Q_OBJECT

public:
    Window();
    ~Window() override;

    // Settings.
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    int Top() const;
    int Left() const;
    int Width() const;
    int Height() const;
    void setTop(int top);
    void setLeft(int left);
    void setWidth(int width);
    void setHeight(int height);
    void setMinimumSize(int width, int height);
    void setMaximumSize(int width, int height);
    void setResizable(bool resizable);
    void setTitleButtons(bool close, bool minimize, bool maximize);
    MenuBar *menuBar() const { return m_menuBar; }
    void setMenuBar(MenuBar *bar);
    // The pointer shown over the window's own area, between its controls; every control keeps
    // a pointer of its own (the standard one unless it sets another).
    void setMouseCursor(Qt::CursorShape shape);
    Qt::CursorShape MouseCursor() const;
    // The unsaved-changes mark (an asterisk after the title).
    bool isModified() const;
    void setModified(bool modified);

    // Showing and closing.
    bool Visible() const;
    // Whether Open shows the window (the default) or leaves it hidden.
    void setShownOnOpen(bool shown) { m_shownOnOpen = shown; }
    void Show();        // shows the window and brings it to the front
    bool wasShown() const { return m_wasShown; } // whether Show has ever shown it
    void Hide();
    void ShowModal();   // shows it modally; returns when it has closed
    void Close();
    bool isClosed() const { return m_closed; }
    // Takes the keyboard focus from the control that has it (its focus-loss handling runs).
    void ClearFocus();
    // Ends every entry that a control of the window holds open (a cell being edited), taking
    // what was typed. Every command does this first (EndAllEditing), and so does closing.
    void endEditing();
    // The program runs on after a close or quit that this window's close check cancelled:
    // when no window is on screen (this platform has no menu bar of its own), this one is
    // shown again, so that the program can still be reached.
    void keepOnScreen();

    // Controls, in creation order.
    int ControlCount() const { return int(m_controls.size()); }
    RectControl *ControlAt(int index) const { return m_controls.value(index); }
    // The control of that name and kind; none when there is none.
    template<class T> T *findControl(const QString &name) const
    {
        for (RectControl *control : m_controls)
            if (auto *found = dynamic_cast<T *>(control); found && control->objectName() == name)
                return found;
        return nullptr;
    }

    // Menu commands: runs the handler registered under the item name; false when none.
    bool HandleMenuCommand(const QString &itemName);
    bool hasMenuHandler(const QString &itemName) const { return m_menuHandlers.contains(itemName); }
    // Disables every plain command of the window's menu bar that neither the window nor the
    // application takes: while the window is in front, choosing it would do nothing.
    void disableCommandsNotTaken() const;

    // Window events; the defaults do nothing (results: False).
    virtual void Event_Open();
    virtual void Event_Close();
    virtual bool Event_CancelClose(bool appQuitting);
    virtual void Event_Activate();
    virtual void Event_Deactivate();
    virtual void Event_Resized();
    virtual bool Event_MouseDown(int x, int y); // True: drags and the release follow
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual bool Event_KeyDown(const QString &key); // True consumes the key
    virtual void Event_EnableMenuItems();

    // The Qt side, for painting, tests and dialogs' parents.
    QWidget *widget() const;
    QWidget *contentArea() const;

Q_SIGNALS:
    // The window has closed (after Event_Close).
    void closed(Window *window);

protected:
    // Ends the constructor of a window class (see above).
    void Open();
    // Registers the window's menu handlers; called by Open with the window itself.
    virtual void AddMenuHandlers(Window *window);
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    template<class W> void AddMenuHandler(const QString &itemName, bool (W::*handler)())
    {
        W *self = static_cast<W *>(this);
        AddMenuHandler(itemName, [self, handler] { return (self->*handler)(); });
    }

private:
    friend class RectControl;
    friend class Application;
    friend class WindowFrame;
    friend class ContentArea;
    void addControl(RectControl *control) { m_controls.append(control); }
    void removeControl(RectControl *control) { m_controls.removeAll(control); }
    // Closes without asking (the close check has been answered).
    void closeChecked();
    void bringToFront();
    int menuBarHeight() const;
    void applyTitle();
    void resizeContent(int width, int height);
    void applySizeLimits();
    void applyTabOrder();
    void contentResized();

    QPointer<QWidget> m_frame;
    QWidget *m_content;
    MenuBar *m_menuBar = nullptr; // the application's, alive for the run
    QString m_title;
    QList<RectControl *> m_controls;
    QMap<QString, std::function<bool()>> m_menuHandlers;
    bool m_resizable = true;
    QSize m_minimumSize = QSize(0, 0);
    QSize m_maximumSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    bool m_closed = false;
    bool m_shownOnOpen = true;
    bool m_wasShown = false;
    bool m_opened = false;
    bool m_trackingMouse = false;
};

// The open windows, front to back, hidden ones included.
int WindowCount();
Window *WindowAt(int index);
// The front-most visible window; none when no window is shown.
Window *FrontWindow();
// Ends the open entries of every window (Window::endEditing): a menu command, a push button
// and a quit see what the user typed, and what they write is not overwritten afterwards.
void EndAllEditing();
