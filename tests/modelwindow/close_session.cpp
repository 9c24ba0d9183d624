/*
 * Sets up one run of the program for a test, drives its windows and reads back what it asked and
 * wrote. The dialogs recorded by the scripted services give the questions, an event filter on the
 * application counts Preferences dialogs, and the temporary folder gives the file's text. The plot
 * window's factory is shared by the whole process, so it is set when a plot is opened and cleared
 * at the end.
 */
#include "close_session.h"

#include "messagedialog.h"
#include "pagoraviewer.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

namespace {

// A plot window as far as the model window sees it: loaded by Window > Plot, and on closing it
// unlinks itself, leaves its bounds and asks whether the program ends.
class StandInPlotWindow : public PlotWindowBase
{
public:
    StandInPlotWindow()
    {
        setTitle(QStringLiteral("Plot"));
        Open();
    }
    bool loadModelData(ModelTable &mt) override
    {
        m_mt = &mt;
        return true;
    }
    void Event_Close() override
    {
        // Without a loaded model window, or once that has been destroyed, there is nothing to
        // unlink or ask.
        if (!m_mt)
            return;
        m_mt->myPlotWindow = nullptr;
        // The bounds are handed over before the check, because the quit it can lead to writes them
        // to the preferences.
        m_mt->plotWinLimits = {Top(), Left(), Height(), Width()};
        m_mt->checkClosedWindows();
    }

private:
    QPointer<ModelTable> m_mt;
};

} // namespace

// The members declared before m_mt already exist here, so the preferences can be written to the
// temporary folder before the model window is created.
CloseSession::CloseSession(const QByteArray &prefs)
    : m_mt(openModelWindow(prefs))
{
    qApp->installEventFilter(this);
}

CloseSession::~CloseSession()
{
    qApp->removeEventFilter(this);
    PlotWindowBase::setFactory({});
    // Deleting the windows rather than closing them skips their save questions. Each deletion must
    // shorten the list, or the loop would not end.
    while (WindowCount() > 0)
        delete WindowAt(0);
    // Deletions still pending are run now, so that no window lives on into the next session.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModelTable *CloseSession::openModelWindow(const QByteArray &prefs) const
{
    if (!prefs.isEmpty()) {
        QFile file(m_config.prefsPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(prefs);
    }
    return new ModelTable;
}

void CloseSession::runQueued() const
{
    QCoreApplication::sendPostedEvents();
}

Window *CloseSession::openPlotWindow()
{
    PlotWindowBase::setFactory([] { return new StandInPlotWindow; });
    return m_mt->OpenPlotWindow();
}

PagoraViewer *CloseSession::openHelpWindow()
{
    auto *help = new PagoraViewer;
    help->Show();
    return help;
}

QStringList CloseSession::questions() const
{
    QStringList asked;
    // The wording decides: "save changes to the model" counts as "model", and a message without
    // that word counts as "data".
    for (const MessageDialog &dialog : m_services->dialogs)
        asked << (dialog.Message.contains(QLatin1String("model")) ? QStringLiteral("model") : QStringLiteral("data"));
    return asked;
}

bool CloseSession::ended() const
{
    return WindowCount() == 0;
}

QByteArray CloseSession::prefsText() const
{
    QFile file(m_config.prefsPath());
    // A missing file and an empty one both give an empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool CloseSession::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of all objects, so it narrows them to top-level widgets with the
    // dialog's title. Each showing counts, even of the same dialog.
    if (event->type() == QEvent::Show) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow() && widget->windowTitle().startsWith(QLatin1String("Preferences[")))
            ++m_prefsShown;
    }
    return false;
}
