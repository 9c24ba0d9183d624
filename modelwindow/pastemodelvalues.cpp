#include "pastemodelvalues.h"

#include "filetypes.h"
#include "folderitem.h"
#include "listbox.h"
#include "textfield.h" // listbox.h needs it
#include "messagedialog.h"
#include "modeltable.h"
#include "system.h"
#include "utilities.h"

void PasteModelValues::PlaceModelValues(ModelTable &window)
{
    engine::SoundingState &state = window.state;
    if (state.dataChanged && !saveDataFirst(window))
        return;
    Listbox *table = window.TimesListBox();
    window.loading = true;
    for (int i = 1; i <= table->ListCount() && i <= state.numSpacings; ++i) {
        const double calculated = state.sounding(i).appResistivity;
        table->setCell(i - 1, 1, window.formattedString(calculated));
        state.observations(i).appResistivity = calculated;
    }
    window.loading = false;
    state.dataChanged = true;
    Utilities::SetWindowModified(&window, true);
    window.refreshPlotWindow();
}

bool PasteModelValues::saveDataFirst(ModelTable &window)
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
    // A cancelled save dialog, or a save that failed, asks the question again.
    for (;;) {
        const MessageDialogButton *answer = question.ShowModal();
        if (answer == &question.CancelButton)
            return false;
        if (answer != &question.ActionButton)
            return true;
        const FolderItem f = GetSaveFolderItem(FileTypes::pApplicationText(), QStringLiteral("myDurnixData"));
        if (!f.isNull() && window.saveData(f))
            return true;
    }
}
