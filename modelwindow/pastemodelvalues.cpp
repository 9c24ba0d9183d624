#include "pastemodelvalues.h"

#include "filetypes.h"
#include "folderitem.h"
#include "messagedialog.h"
#include "system.h"

bool PasteModelValues::saveDataFirst(const std::function<bool(const FolderItem &)> &saveData)
{
    MessageDialog question;
    question.Icon = MessageDialog::IconCaution;
    question.Message = QStringLiteral("Do you want to save changes to the data before pasting model values");
    question.Explanation = QStringLiteral("If you don't save, your current data will be lost. ");
    question.ActionButton.Caption = QStringLiteral("Save Data");
    question.CancelButton.Visible = true;
    question.CancelButton.Caption = QStringLiteral("Cancel Paste");
    question.AlternateActionButton.Visible = true;
    question.AlternateActionButton.Caption = QStringLiteral("Overwrite");
    for (;;) {
        const MessageDialogButton *answer = question.ShowModal();
        if (answer == &question.CancelButton)
            return false;
        if (answer != &question.ActionButton)
            return true;
        const FolderItem f = GetSaveFolderItem(FileTypes::pApplicationText(), QStringLiteral("myDurnixData"));
        if (!f.isNull() && saveData(f))
            return true;
    }
}
