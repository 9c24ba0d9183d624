/*
 * Words the save question for a paste over unsaved data and leaves the asking, the saving and the
 * true or false answer to SaveQuestion.
 */
#include "pastemodelvalues.h"

bool PasteModelValues::saveDataFirst(const SaveQuestion::Save &saveData)
{
    SaveQuestion question(QStringLiteral("If you don't save, your current data will be lost. "),
                          QStringLiteral("Save Data"), QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste"));
    return question.ask(QStringLiteral("Do you want to save changes to the data before pasting model values"),
                        QStringLiteral("myDurnixData"), saveData);
}
