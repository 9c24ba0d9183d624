#pragma once

// Edit > Paste Model Values: the calculated curve becomes the observed data, in the
// observations and in the data table's Observed column. Unsaved observed data are first
// offered for saving.

class ModelTable;

class PasteModelValues {
public:
    static void PlaceModelValues(ModelTable &window);

private:
    // Asks whether to save the unsaved data first; true when the paste may go on (saved or
    // overwritten), false when the user cancels the paste.
    static bool saveDataFirst(ModelTable &window);
};
