#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class MenuBar;
class MenuItem;

// The application object: one per run, created after the QApplication. It holds the menu bar
// that windows show by default, the application's own menu handlers and its events, and runs
// the event loop.
//
// Menu commands: every open entry of every window ends first (EndAllEditing), so the command
// sees what the user typed; then the item's name goes to the front window's handler; when
// that window has none, or its handler returns False, to the application's handler; when none
// takes it and the item is a QuitMenuItem, the application quits.
// Enabling (EnableMenuItems), before a menu opens and before a shortcut fires: every item is set
// to its AutoEnable, then the application's Event_EnableMenuItems runs, then the front window's.
// Quitting: Quit ends the open entries, then raises Event_CancelClose(true) of every open
// window, front to back; the first True cancels the quit (and that window is shown when no
// window is on screen). Otherwise every window closes and the event loop ends.
class Application : public QObject
{
    Q_OBJECT

public:
    Application();
    ~Application() override;

    // The application object of the run; none before it is created.
    static Application *instance();

    MenuBar *menuBar() const { return m_menuBar; }
    void setMenuBar(MenuBar *bar); // takes ownership

    // Raises Event_Open, then runs the event loop until Quit; returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    // Quits once the event being handled is done, as a window is deleted later: for a quit
    // asked for inside a close check or a close event, so that no window closes under the
    // handlers that are still running.
    void QuitLater(int exitCode = 0);
    bool isQuitting() const { return m_quitting; }

    // Runs the application's handler registered under the item name; false when none.
    bool HandleMenuCommand(const QString &itemName);
    bool hasMenuHandler(const QString &itemName) const { return m_menuHandlers.contains(itemName); }
    QString LongVersion() const;

    virtual void Event_Open();
    virtual void Event_EnableMenuItems();

    // The dispatch and enabling rules above, for the menu bar (and tests).
    static void DispatchMenuCommand(const MenuItem &item);
    static void EnableMenuItems();

protected:
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    template<class A> void AddMenuHandler(const QString &itemName, bool (A::*handler)())
    {
        A *self = static_cast<A *>(this);
        AddMenuHandler(itemName, [self, handler] { return (self->*handler)(); });
    }

private:
    MenuBar *m_menuBar = nullptr;
    QMap<QString, std::function<bool()>> m_menuHandlers;
    bool m_running = false;
    bool m_quitting = false;
};
