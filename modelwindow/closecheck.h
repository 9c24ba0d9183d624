#pragma once

#include <functional>

class FolderItem;
class MessageDialog;
class ModelTable;
class QString;

// The end of the program, as the model window decides it. The model window is the hub: while
// other windows keep the program running, closing it only hides it; closing it for good asks
// whether to save an unsaved model and unsaved data, has the preferences written once and ends
// the program. checkClosedWindows runs when another window closes and ends the program, or
// closes the hidden model window, when nothing that keeps the program running is left.
class CloseCheck
{
public:
    explicit CloseCheck(ModelTable &mt);

    // What a quit does once nothing is left to ask, before the window closes: the application
    // installs the writing of the preferences; none does nothing.
    static void setSavePrefsAtQuit(std::function<void()> save);

    // The model window's close check: True keeps the window open and, while quitting, cancels
    // the quit.
    bool Event_CancelClose(bool appQuitting);
    void checkClosedWindows();

private:
    // What the user made of one save question.
    enum class Outcome {
        GoOn,       // saved, or "Don't Save"
        CancelQuit, // stop: the window stays, the program runs on
    };

    bool othersRemain() const;
    Outcome askToSave(MessageDialog &prompt, const QString &message, const QString &proposedName,
                      bool (ModelTable::*save)(const FolderItem &));

    ModelTable &m_mt;
};
