#include "closecheck.h"

#include "application.h"
#include "pagoraviewer.h"
#include "savequestion.h"
#include "system.h"
#include "window.h"

#include "soundingstate.h"

namespace {

std::function<void()> &savePrefsAtQuit()
{
    static std::function<void()> installed;
    return installed;
}

bool isHelpWindow(const Window *window)
{
    return dynamic_cast<const PagoraViewer *>(window) != nullptr;
}

// The quit runs once the close check or close event that asks for it has returned; false when
// there is no application to quit.
bool quitLater()
{
    Application *app = Application::instance();
    if (app)
        app->QuitLater(0);
    return app != nullptr;
}

} // namespace

CloseCheck::CloseCheck(Window &mt, engine::SoundingState &state, Save saveModel, Save saveData)
    : m_mt(mt), m_state(state), m_saveModel(std::move(saveModel)), m_saveData(std::move(saveData))
{
}

void CloseCheck::setSavePrefsAtQuit(std::function<void()> save)
{
    savePrefsAtQuit() = std::move(save);
}

bool CloseCheck::Event_CancelClose(bool appQuitting)
{
    const bool others = othersRemain();
    if (!appQuitting && others) {
        m_mt.Hide();
        return true;
    }
    if (!offerToSave(QStringLiteral(" before closing?"), QStringLiteral("Cancel Quit"), true, true))
        return true;
    if (appQuitting && savePrefsAtQuit())
        savePrefsAtQuit()();
    if (!appQuitting) {
        // The window stays until the quit, which runs this check once more with nothing left
        // to ask: it writes the preferences and lets the window close.
        m_state.changed = false;
        m_state.dataChanged = false;
        return quitLater();
    }
    return false;
}

void CloseCheck::checkClosedWindows()
{
    // A quit closes every window anyway, and its close check of the model window has run.
    if (m_mt.Visible() || (Application::instance() && Application::instance()->isQuitting()))
        return;
    if (WindowCount() < 2) {
        quitLater();
        return;
    }
    if (WindowCount() != 2)
        return;
    for (int i = 0; i <= WindowCount() - 1; ++i)
        if (isHelpWindow(WindowAt(i)))
            m_mt.Close();
}

bool CloseCheck::offerToSave(const QString &ending, const QString &cancelCaption, bool model, bool data)
{
    SaveQuestion prompt = SaveQuestion::beforeChangesAreLost(cancelCaption);
    if (model && m_state.changed
        && !prompt.ask(QStringLiteral("Do you want to save changes to the model") + ending,
                       QStringLiteral("myDurnixModel"), m_saveModel))
        return false;
    if (data && m_state.dataChanged
        && !prompt.ask(QStringLiteral("Do you want to save changes to the data") + ending,
                       QStringLiteral("myDurnixData"), m_saveData))
        return false;
    return true;
}

// Two windows, one of them a help window, do not keep the program running; any other number
// does (the model window itself counts).
bool CloseCheck::othersRemain() const
{
    if (WindowCount() == 2)
        return !isHelpWindow(WindowAt(0)) && !isHelpWindow(WindowAt(1));
    return WindowCount() != 1;
}
