// The model window's menu items: which are enabled, and the caption of Save Model, as the
// model and the data are opened, saved and calculated.

#include "files_window.h"

#include "menu.h"
#include "menuitem.h"
#include "unixbutton.h"

#include <functional>

// The steps run in order in one window and each expects what the earlier ones left behind, so a
// step cannot be moved or dropped by itself. Opening a model leaves it saved, while calculating
// again marks it unsaved; pasting model values marks the data unsaved instead.
TEST_F(FilesWindowTest, MenuItemsFollowTheSavedStateOfModelAndData)
{
    const auto saveModelItem = [] { return Menu::instance()->Child(QStringLiteral("FileSaveModel")); };
    struct Step {
        const char *name;
        std::function<void()> action;
        bool saveModel;
        bool saveData;
    } const steps[] = {
        {"data opened into a new window: the model is unsaved", [] {}, true, false},
        {"the model saved", [&] { ASSERT_TRUE(mt->SaveModel(temporaryFile(QStringLiteral("m.txt")))); }, false, false},
        {"calculated again", [&] { mt->CalcButton()->Push(); }, true, false},
        {"a model opened", [&] { ASSERT_TRUE(mt->OpenModel(fixture(QStringLiteral("files_model_twolayers.txt")))); },
         false, false},
        {"the plot window's caption in the meantime", [&] { saveModelItem()->setText(QStringLiteral("Save As...")); },
         false, false},
        {"model values pasted", [&] { choose("EditPasteModelValues"); }, false, true},
        {"the data saved", [&] { ASSERT_TRUE(mt->saveData(temporaryFile(QStringLiteral("d.txt")))); }, false, false},
        {"data opened, which grew the survey and calculated",
         [&] { ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count10_crlf.txt")))); }, true, false},
    };
    // Comes before the loop, as the first step does nothing and checks the state right after this
    // open.
    ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count5.txt"))));
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        EXPECT_EQ(enabledItem("FileSaveModel"), step.saveModel);
        EXPECT_EQ(enabledItem("FileSaveData"), step.saveData);
        // The plot window uses the same menu item with its own caption. One step puts such a
        // caption in, and the model window's own has to be back when its menu is looked at.
        EXPECT_EQ(saveModelItem()->Text(), "Save &Model...");
        // These items do not depend on what is saved, so they are checked after each step.
        for (const char *always : {"FileOpenModel", "FilePrint", "EditCopyModel", "EditPasteModelValues", "ArrayWenner",
                                   "ArraySchlumberger", "Unitsmetersm", "Unitskilometers", "WindowPlot"})
            EXPECT_TRUE(enabledItem(always)) << always;
    }
}
