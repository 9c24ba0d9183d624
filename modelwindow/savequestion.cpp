#include "savequestion.h"

#include "filetypes.h"
#include "folderitem.h"
#include "system.h"

SaveQuestion::SaveQuestion(const QString &explanation, const QString &saveCaption,
                           const QString &dontSaveCaption, const QString &cancelCaption)
    : m_explanation(explanation)
    , m_saveCaption(saveCaption)
    , m_dontSaveCaption(dontSaveCaption)
    , m_cancelCaption(cancelCaption)
{
}

SaveQuestion SaveQuestion::beforeChangesAreLost(const QString &cancelCaption)
{
    return SaveQuestion(QStringLiteral("If you don't save, your changes will be lost. "), QStringLiteral("Save"),
                        QStringLiteral("Don't Save"), cancelCaption);
}

// Every text is set before each question, since one dialog serves them all.
bool SaveQuestion::ask(const QString &message, const QString &proposedName, const Save &save)
{
    for (;;) {
        m_prompt.Icon = MessageDialog::IconCaution;
        m_prompt.Message = message;
        m_prompt.Explanation = m_explanation;
        m_prompt.ActionButton.Caption = m_saveCaption;
        m_prompt.AlternateActionButton.Caption = m_dontSaveCaption;
        m_prompt.AlternateActionButton.Visible = true;
        m_prompt.CancelButton.Caption = m_cancelCaption;
        m_prompt.CancelButton.Visible = true;
        const MessageDialogButton *answer = m_prompt.ShowModal();
        if (answer == &m_prompt.CancelButton)
            return false;
        if (answer == &m_prompt.AlternateActionButton)
            return true;
        const FolderItem f = GetSaveFolderItem(FileTypes::pApplicationText(), proposedName);
        if (!f.isNull() && save(f))
            return true;
    }
}
