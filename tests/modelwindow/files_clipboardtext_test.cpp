// The clipboard text of the model, from the window's title, survey and shown tables.

#include "modelwindow/modelclipboardtext.h"

#include "engine/soundingstate.h"
#include "engine/utilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string fixture(const std::string &name)
{
    std::ifstream in(std::string(DURNIX_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::SoundingState survey(int numSpacings, double firstSpacing, double distanceUnit, int whichArray)
{
    engine::SoundingState state;
    state.numSpacings = numSpacings;
    state.firstSpacing = firstSpacing;
    state.distanceUnit = distanceUnit;
    state.whichArray = whichArray;
    return state;
}

} // namespace

TEST(ModelClipboardText, WorkedExampleByteForByte)
{
    Utilities::significantDigits = 3;
    const ModelClipboardText::Table layerTable{
        {"Layer", "Thickness (m)", "Resistivity (ohm-m)"}, {{"1", "10.0", "100"}, {"2", "Infinite", "1000"}}};
    const ModelClipboardText::Table dataTable{
        {"Spacing Distance (m)", "Observed (ohm-m)", "Calculated (ohm-m)"},
        {{"1.00", "98.0", "100"}, {"1.47", "103", "100"}, {"2.15", "99.5", "101"}}};
    EXPECT_EQ(ModelClipboardText::model("Model Table", survey(3, 1, 1, 0), layerTable, dataTable),
              fixture("files_copymodel_example.txt"));
}

TEST(ModelClipboardText, HeadNamesArrayAndUnit)
{
    Utilities::significantDigits = 3;
    struct Case {
        const char *name;
        engine::SoundingState state;
        const char *head;
    } const cases[] = {
        {"Schlumberger in metres", survey(19, 2.5, 1, 1),
         "t.txt\nSchlumberger Array\n19 Soundings spaced 6.00 per decade\n"
         "First sounding electrode spacing of 2.50 meters\n"},
        {"kilometres", survey(7, 1500, 1000, 0),
         "t.txt\nWenner array\n7 Soundings spaced 6.00 per decade\n"
         "First sounding electrode spacing of 1.50 km\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModelClipboardText::head("t.txt", c.state), c.head);
    }
}

TEST(ModelClipboardText, TableLinesHoldEveryCell)
{
    struct Case {
        const char *name;
        ModelClipboardText::Table table;
        const char *text;
    } const cases[] = {
        {"no heading row and no rows", {{}, {}}, ""},
        {"heading row only", {{"a", "b", "c"}, {}}, "a\tb\tc\n"},
        {"an empty cell", {{}, {{"1.00", "", "100"}}}, "1.00\t\t100\n"},
        {"empty headings", {{"", "", ""}, {{"1", "2", "3"}}}, "\t\t\n1\t2\t3\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModelClipboardText::table(c.table), c.text);
    }
}
