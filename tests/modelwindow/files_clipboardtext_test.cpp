// Edit > Copy Model: the clipboard text of the model window.

#include "files_window.h"

#include "listbox.h"
#include "textfield.h"

#include "engineutilities.h"

class CopyModel : public FilesWindowTest {
protected:
    // The worked example: 10 m of 100 ohm-m over 1000 ohm-m, Wenner, three soundings from 1 m
    // with observed values, three significant digits.
    void openExample()
    {
        // The same file goes through both readers: each passes over lines with the other's keys,
        // so one fixture can hold the layers and the soundings.
        const FolderItem example = fixture(QStringLiteral("files_example_modelanddata.txt"));
        ASSERT_TRUE(mt->OpenModel(example));
        ASSERT_TRUE(mt->OpenData(example));
        // Opening a file puts its name in the title, and the title is the first line of the copied
        // text. It is set back after both opens so that the expected texts can begin with "Model
        // Table".
        mt->setTitle(QStringLiteral("Model Table"));
    }
};

TEST_F(CopyModel, WorkedExampleByteForByte)
{
    openExample();
    choose("EditCopyModel");
    EXPECT_EQ(s->clipboard, QString::fromUtf8(contentOf(fixture(QStringLiteral("files_copymodel_example.txt")))));
}

// The cases build on each other in one window: the second still expects the Schlumberger array
// chosen by the first. Changing the unit turns 1.00 meters into 0.00100 km and renames the
// thickness column, while resistivity stays in ohm-m.
TEST_F(CopyModel, HeadFollowsTitleArrayAndUnit)
{
    openExample();
    struct Case {
        const char *name;
        const char *command;
        QString head;
    } const cases[] = {
        {"Schlumberger", "ArraySchlumberger",
         "Model Table\nSchlumberger Array\n3 Soundings spaced 6.00 per decade\n"
         "First sounding electrode spacing of 1.00 meters\n"
         "Layer\tThickness (m)\tResistivity (ohm-m)\n"},
        {"kilometres", "Unitskilometers",
         "Model Table\nSchlumberger Array\n3 Soundings spaced 6.00 per decade\n"
         "First sounding electrode spacing of 0.00100 km\n"
         "Layer\tThickness (km)\tResistivity (ohm-m)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.command);
        choose("EditCopyModel");
        EXPECT_TRUE(s->clipboard.startsWith(c.head)) << s->clipboard.toStdString();
    }
}

TEST_F(CopyModel, EmptyObservedCellGivesAdjacentTabs)
{
    openExample();
    // Rows count from 0, so this empties the observed value of the second sounding, the one at
    // 1.47 m. Its tab has to stay, or the calculated 100 would move into the observed column.
    mt->TimesListBox()->setCell(1, 1, QString());
    choose("EditCopyModel");
    EXPECT_TRUE(s->clipboard.contains("\n1.47\t\t100\n")) << s->clipboard.toStdString();
    EXPECT_TRUE(s->clipboard.endsWith("\n2.15\t99.5\t101\n"));
}

// No data file is opened here, so the 19 soundings are those of a new window.
TEST_F(CopyModel, FirstLineIsTheNameOfTheFileOpened)
{
    ASSERT_TRUE(mt->OpenModel(fixture(QStringLiteral("files_example_modelanddata.txt"))));
    choose("EditCopyModel");
    EXPECT_TRUE(s->clipboard.startsWith("files_example_modelanddata.txt\nWenner array\n19 Soundings"));
}
