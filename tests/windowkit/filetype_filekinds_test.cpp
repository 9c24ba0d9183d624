// Recognition of a file's kinds from its lines.

#include "filekinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The rows pin down what a kind needs beyond the presence of its keys: spacings must be non-zero,
// the geophone count at least 1 once made an integer (0.9 is not enough), and table lines need
// four fields or more. The plain model kind is stricter, as one Layer line must have exactly four.
// So a Layer line of five fields followed by one of four gives 4, while two of five give 0.
TEST(FileKinds, AddsTheBitsOfEveryKindWhoseKeysAreAllThere)
{
    using namespace Utilities;
    struct Case {
        const char *name;
        // Lines are given without their line ends, as readLine takes them, so recognition is
        // tested apart from the disk.
        std::vector<std::string> lines;
        // Sum of the expected kind bits, so an extra kind fails the row as surely as a missing
        // one. The row with every kind adds 1 + 2 + 4 + 8 + 16 + 32 to 63.
        std::int32_t kinds;
    } const cases[] = {
        {"empty file", {}, 0},
        {"model file as written", {"Layer,1,10,100", "Layer,2,90000000000,1000"}, fileKindModel},
        {"data file as written",
         {"NumberSoundings,19", "firstSpacing,1", "SpacingsInDecade,6", "ArrayType,0", "Sounding,1,1,120"},
         fileKindData},
        {"model and data in one file",
         {"Layer,1,10,100", "firstSpacing,1", "SpacingsInDecade,6", "Sounding,1,1,120"},
         fileKindModel + fileKindData},
        {"lines in any order", {"Sounding,1,1,120", "SpacingsInDecade,6", "firstSpacing,1"}, fileKindData},
        {"any non-zero spacings per decade", {"Sounding,1,1,1", "SpacingsInDecade,-4", "firstSpacing,0.5"},
         fileKindData},
        {"first spacing 0", {"Sounding,1,1,1", "SpacingsInDecade,6", "firstSpacing,0"}, 0},
        {"no spacings per decade", {"Sounding,1,1,1", "firstSpacing,1"}, 0},
        {"a short sounding line", {"Sounding,1,1", "SpacingsInDecade,6", "firstSpacing,1"}, 0},
        {"layer lines of five fields", {"Layer,1,10,100,0", "Layer,2,5,5,0"}, 0},
        {"a short layer line", {"Layer,1,10"}, 0},
        {"one layer line of four among longer ones", {"Layer,1,10,100,0", "Layer,2,5,5"}, fileKindModel},
        {"separation model with four fields", {"Layer,1,10,100", "SR_Separation,2", "NumberSoundings,3"},
         fileKindModel + fileKindSeparationModel},
        {"separation model with five fields", {"Layer,1,10,100,1", "SR_Separation", "NumberSoundings"},
         fileKindSeparationModel},
        {"separation data", {"Time,1,2,3", "SR_Separation,1", "NumberSoundings,0"}, fileKindSeparationData},
        {"geophone model",
         {"Layer,1,2,3,4", "GeophoneSpacing,-2", "NumberGeophones,1", "ShotOffset"}, fileKindGeophoneModel},
        {"geophone data", {"Time,1,2,3", "GeophoneSpacing,2", "NumberGeophones,24", "ShotOffset,0"},
         fileKindGeophoneData},
        {"geophone data with no geophone", {"Time,1,2,3", "GeophoneSpacing,2", "NumberGeophones,0.9", "ShotOffset"},
         0},
        {"geophone data with spacing 0", {"Time,1,2,3", "GeophoneSpacing,0", "NumberGeophones,2", "ShotOffset"},
         0},
        {"a short time line", {"Time,1,2", "SR_Separation,1", "NumberSoundings,1"}, 0},
        {"every kind at once",
         {"Layer,1,2,3", "Layer,1,2,3,4", "Time,1,2,3", "GeophoneSpacing,1", "NumberGeophones,1", "ShotOffset",
          "SR_Separation", "NumberSoundings", "firstSpacing,1", "SpacingsInDecade,6", "Sounding,1,1,1"},
         63},
        {"letter case and blanks around keys", {" LAYER ,1,10,100", "sounding,1,1,1", "FIRSTSPACING,2",
                                                 "spacingsindecade,6"},
         fileKindModel + fileKindData},
        {"a key is the whole first field", {"Layers,1,10,100", "Layer 1,10,100", "Layer"}, 0},
        {"text that is no number reads as 0", {"Sounding,1,1,1", "SpacingsInDecade,six", "firstSpacing,1"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are never cleared, so each row needs an object of its own; a shared one would
        // carry keys over from earlier rows.
        FileKinds kinds;
        // The empty file row passes no line at all, which leaves the flags false and the sum 0.
        for (const std::string &line : c.lines)
            kinds.readLine(line);
        EXPECT_EQ(kinds.kinds(), c.kinds);
    }
}
