#pragma once

// Edit > Paste Model Values: the calculated curve becomes the observed data, in the
// observations and in the data table's Observed column (ModelTable::PlaceModelValues). Unsaved
// observed data are first offered for saving.

#include "savequestion.h"

class PasteModelValues {
public:
    // Asks whether to save the unsaved data first, saving them with saveData when the user
    // chooses so; true when the paste may go on (saved or overwritten), false when the user
    // cancels the paste. A cancelled save dialog, or a save that failed, asks again.
    static bool saveDataFirst(const SaveQuestion::Save &saveData);
};
