#pragma once

#include "app.h"
#include "modeltable.h"
#include "scriptedservices.h"
#include "temporaryconfighome.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class PagoraViewer;

// One run of the program for a test: the application object, scripted services, a temporary
// preferences folder and the model window, with the other windows that keep a program running
// (a plot window, a help window) at hand. It counts the Preferences dialogs that appear, which
// is how often the preferences file is saved when the dialog was not open before. Whatever is
// left open at the end is taken down without asking.
class CloseSession : public QObject
{
public:
    // The model window opens with prefs, when given, as its preferences file.
    explicit CloseSession(const QByteArray &prefs = {});
    ~CloseSession() override;

    ModelTable &mt() const { return *m_mt; }
    ScriptedServices &services() const { return *m_services; }
    App &app() { return m_app; }
    const TemporaryConfigHome &config() const { return m_config; }

    // Lets the event loop run what the program queued while a window closed: the quit that
    // ends it, which runs once the close check or close event that asked for it has returned.
    void runQueued() const;

    Window *openPlotWindow();
    PagoraViewer *openHelpWindow();
    // The model window's save questions ("model", "data"), in the order they were asked.
    QStringList questions() const;
    // Every window has closed: the program has ended.
    bool ended() const;
    bool modelWindowOpen() const { return m_mt && !m_mt->isClosed(); }
    QByteArray prefsText() const;
    int prefsDialogsShown() const { return m_prefsShown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModelTable *openModelWindow(const QByteArray &prefs) const;

    ScopedScriptedServices m_services;
    TemporaryConfigHome m_config;
    App m_app;
    QPointer<ModelTable> m_mt;
    int m_prefsShown = 0;
};
