#pragma once

#include "savequestion.h"

#include <functional>

class Window;
namespace engine {
class SoundingState;
}

// The end of the program, as the model window decides it. The model window is the hub: while
// other windows keep the program running, closing it only hides it; closing it for good asks
// whether to save an unsaved model and unsaved data, has the preferences written once and ends
// the program. checkClosedWindows runs when another window closes and ends the program, or
// closes the hidden model window, when nothing that keeps the program running is left.
class CloseCheck
{
public:
    using Save = SaveQuestion::Save;

    // The close check of the model window mt, whose sounding state is state; saveModel and
    // saveData are its saves.
    CloseCheck(Window &mt, engine::SoundingState &state, Save saveModel, Save saveData);

    // What a quit does once nothing is left to ask, before the window closes: the application
    // installs the writing of the preferences; none does nothing.
    static void setSavePrefsAtQuit(std::function<void()> save);

    // The model window's close check: True keeps the window open and, while quitting, cancels
    // the quit. The program's end that closing the window asks for comes once the check has
    // returned: the window stays open (True) until that quit closes it.
    bool Event_CancelClose(bool appQuitting);
    void checkClosedWindows();

    // Offers the unsaved model, then the unsaved data, for saving, of those that the caller is
    // about to lose (model, data), in one question whose cancel button reads cancelCaption:
    // "Do you want to save changes to the model" or "... the data", then ending. False when
    // the user cancels.
    bool offerToSave(const QString &ending, const QString &cancelCaption, bool model, bool data);

private:
    bool othersRemain() const;

    Window &m_mt;
    engine::SoundingState &m_state;
    const Save m_saveModel;
    const Save m_saveData;
};
