/*
 * Runs the event loop, routes menu commands and item enabling between the front window and the
 * application, and ends the program in two passes over the open windows. The static menu functions
 * find the application through s_instance and also work when there is none.
 */
#include "application.h"

#include "menubar.h"
#include "menuitem.h"
#include "window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>

namespace {

Application *s_instance = nullptr;

} // namespace

Application::Application()
{
    s_instance = this;
    // The program decides itself when it ends (the last window's close check quits it).
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    if (s_instance == this)
        s_instance = nullptr;
    delete m_menuBar;
}

Application *Application::instance()
{
    return s_instance;
}

void Application::setMenuBar(MenuBar *bar)
{
    m_menuBar = bar;
}

int Application::Run()
{
    m_running = true;
    Event_Open();
    const int exitCode = QCoreApplication::exec();
    m_running = false;
    return exitCode;
}

void Application::Quit(int exitCode)
{
    // A close check that asks to quit again ends here instead of starting a second round.
    if (m_quitting)
        return;
    EndAllEditing();
    m_quitting = true;
    // The list is copied first because closing windows can change it; a QPointer turns null if a
    // handler deletes its window.
    QList<QPointer<Window>> windows;
    for (int i = 0; i < WindowCount(); ++i)
        windows.append(WindowAt(i));
    // All windows are asked before one is closed, so a cancel at the third leaves the first two
    // open.
    for (const QPointer<Window> &window : windows) {
        if (window && !window->isClosed() && window->Event_CancelClose(true)) {
            m_quitting = false;
            // Tested again because the close check itself may have deleted the window.
            if (window)
                window->keepOnScreen();
            return;
        }
    }
    for (const QPointer<Window> &window : windows)
        if (window && !window->isClosed())
            window->closeChecked();
    m_quitting = false;
    if (m_running)
        QCoreApplication::exit(exitCode);
}

void Application::QuitLater(int exitCode)
{
    // With this as context, the queued call is dropped if the application object is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this, exitCode] { Quit(exitCode); }, Qt::QueuedConnection);
}

void Application::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    // A second handler under the same name replaces the first.
    m_menuHandlers.insert(itemName, std::move(handler));
}

bool Application::HandleMenuCommand(const QString &itemName)
{
    const auto handler = m_menuHandlers.constFind(itemName);
    return handler != m_menuHandlers.constEnd() && (*handler)();
}

QString Application::LongVersion() const
{
    return QCoreApplication::applicationVersion();
}

void Application::Event_Open()
{
}

void Application::Event_EnableMenuItems()
{
}

void Application::DispatchMenuCommand(const MenuItem &item)
{
    EndAllEditing();
    Window *front = FrontWindow();
    if (front && front->HandleMenuCommand(item.Name()))
        return;
    Application *app = instance();
    if (app && app->HandleMenuCommand(item.Name()))
        return;
    // Reached only when no handler took the command, so a handler that returns true for the quit
    // item keeps the program running.
    if (app && item.kind() == MenuItem::Kind::Quit)
        app->Quit();
}

void Application::EnableMenuItems()
{
    Application *app = instance();
    Window *front = FrontWindow();
    // A set, so that a bar shared by the application and the front window is handled once.
    QSet<MenuBar *> bars;
    if (app && app->menuBar())
        bars.insert(app->menuBar());
    if (front && front->menuBar())
        bars.insert(front->menuBar());
    for (const MenuBar *bar : bars)
        for (MenuItem *item : bar->allItems())
            if (!item->isSeparator())
                item->setEnabled(item->AutoEnable());
    if (app)
        app->Event_EnableMenuItems();
    if (front)
        front->Event_EnableMenuItems();
}
