#pragma once

// The two units in which the model window shows distances: the thickness column of the layer
// table, the first-spacing field and the spacing column of the data table. The model and the
// survey stay in metres; only their display changes (ModelTable::changeToMeters and
// ModelTable::changeTokm).

class UnitSwitch {
public:
    struct Unit {
        double distanceUnit;            // metres per shown unit
        const char *thicknessHeading;   // heading of the layer table's column 1
        const char *firstSpacingLabel;  // label of the first-spacing field
    };
    static const Unit metres;
    static const Unit kilometres;
};
