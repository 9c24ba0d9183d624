#pragma once

#include "messagedialog.h"

#include <QString>

#include <functional>

class FolderItem;

// The question whether to save unsaved work before it is lost: when the model window closes,
// when File > Open replaces its tables and when Paste Model Values overwrites its data. The
// default button saves, through a save dialog that offers a name, and the question comes again
// while no place is chosen or the save fails; the alternate button goes on without saving; the
// cancel button stops. One question asks as often as its caller needs, in one dialog.
class SaveQuestion
{
public:
    // Saves into a file; false when it could not be written.
    using Save = std::function<bool(const FolderItem &)>;

    SaveQuestion(const QString &explanation, const QString &saveCaption, const QString &dontSaveCaption,
                 const QString &cancelCaption);
    // The question of closing and of opening: "Save", "Don't Save" and the cancel button.
    static SaveQuestion beforeChangesAreLost(const QString &cancelCaption);

    // True when the work was saved (save, into the place chosen) or is not to be saved; false
    // when the user cancels.
    bool ask(const QString &message, const QString &proposedName, const Save &save);

private:
    MessageDialog m_prompt;
    const QString m_explanation;
    const QString m_saveCaption;
    const QString m_dontSaveCaption;
    const QString m_cancelCaption;
};
