#pragma once

// Switching the unit in which the model window shows distances: the thickness column of the
// layer table, the first-spacing field and the spacing column of the data table. The model and
// the survey stay in metres; only their display changes, so the first spacing keeps its full
// value while its field shows it with the current significant digits.

class ModelTable;

class UnitSwitch {
public:
    struct Unit {
        double distanceUnit;            // metres per shown unit
        const char *thicknessHeading;   // heading of the layer table's column 1
        const char *firstSpacingLabel;  // label of the first-spacing field
        bool kilometres;                // Units > kilometers checked, else Units > meters (m)
    };
    static const Unit metres;
    static const Unit kilometres;

    // Shows the window's distances in unit; nothing happens when it shows them so already.
    // Always true.
    static bool changeTo(ModelTable &window, const Unit &unit);
};
