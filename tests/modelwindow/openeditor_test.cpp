// Commands that rewrite a table while one of its cells is being edited: the command first ends
// the edit with what the user typed, and what the command writes stays.

#include "modeltableuser.h"

#include "app.h"
#include "folderitem.h"
#include "label.h"
#include "listbox.h"
#include "menu.h"
#include "menuuser.h"
#include "textfield.h"
#include "unixbutton.h"

#include "framework/text/numbertext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program's application object with its menu handlers (File > Open is the application's).
class Program
{
public:
    Program()
    {
        m_app.setMenuBar(Menu::instance());
        m_app.AddMenuHandlers();
    }
    ~Program() { m_app.setMenuBar(nullptr); }

private:
    App m_app;
};

FolderItem fileWith(const QTemporaryDir &folder, const QString &name, const QByteArray &text)
{
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return FolderItem(folder.filePath(name));
}

// Two layers set up by the program: 10 m of 40 ohm-m over a half-space of 200 ohm-m, with
// observed values 120 and 110 at the first two spacings; model and data saved.
void savedTwoLayerModel(const ModelTableUser &user)
{
    ModelTable &mt = user.window();
    user.click(mt.AddLayerButton());
    mt.state.layers(1) = {10, 40};
    mt.state.layers(2).resistivity = 200;
    mt.updateLayers();
    mt.state.observations(1).appResistivity = 120;
    mt.state.observations(2).appResistivity = 110;
    mt.refreshAllValues();
    mt.ListBox1()->setListIndex(-1);
    mt.state.changed = false;
    mt.state.dataChanged = false;
}

} // namespace

TEST(CommandsWhileACellIsEdited, EndTheEditFirstAndKeepWhatTheyWrite)
{
    const QTemporaryDir folder;
    const FolderItem modelFile = fileWith(folder, QStringLiteral("model.txt"), "Layer,1,25,40\nLayer,2,9e10,200\n");
    const FolderItem dataFile = fileWith(folder, QStringLiteral("data.txt"),
                                         "NumberSoundings,19\nfirstSpacing,1\nSpacingsInDecade,6\nArrayType,0\n"
                                         "Sounding,1,1,250\n");
    using Step = std::function<void(ModelTableUser &)>;
    using Check = std::function<void(const ModelTable &)>;
    struct Case {
        const char *name;
        Step edit;    // what the user does in a cell, leaving the editor open
        Step command; // what the user then chooses
        Check check;  // once the user has clicked elsewhere
    };
    const Case cases[] = {
        {"Units > kilometers over a thickness cell",
         [](ModelTableUser &user) { user.clickCell(user.window().ListBox1(), 0, 1); },
         [](ModelTableUser &user) { chooseFromMenuBar(user.window(), QStringLiteral("Unitskilometers")); },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.layers(1).thickness, 10);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), mt.formattedString(0.01));
         }},
        {"Units > kilometers after typing a thickness in metres",
         [](ModelTableUser &user) {
             user.clickCell(user.window().ListBox1(), 0, 1);
             user.typeIntoEditor(user.window().ListBox1(), QStringLiteral("25"));
         },
         [](ModelTableUser &user) { chooseFromMenuBar(user.window(), QStringLiteral("Unitskilometers")); },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.layers(1).thickness, 25);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), mt.formattedString(0.025));
         }},
        {"File > Open of a model over a thickness cell",
         [](ModelTableUser &user) { user.clickCell(user.window().ListBox1(), 0, 1); },
         [&](ModelTableUser &user) {
             user.services().openAnswers.push_back(modelFile);
             chooseFromMenuBar(user.window(), QStringLiteral("FileOpenModel"));
         },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.layers(1).thickness, 25);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), mt.formattedString(25));
             EXPECT_FALSE(mt.state.changed);
             EXPECT_EQ(mt.Title(), "model.txt");
         }},
        {"File > Open of data over an Observed cell",
         [](ModelTableUser &user) { user.clickCell(user.window().TimesListBox(), 0, 1); },
         [&](ModelTableUser &user) {
             user.services().openAnswers.push_back(dataFile);
             chooseFromMenuBar(user.window(), QStringLiteral("FileOpenModel"));
         },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.observations(1).appResistivity, 250);
             EXPECT_EQ(mt.TimesListBox()->Cell(0, 1), "250");
             EXPECT_FALSE(mt.state.dataChanged);
         }},
        {"Delete Layer with the editor on the row that becomes the half-space",
         [](ModelTableUser &user) {
             Listbox *lb = user.window().ListBox1();
             user.clickCell(lb, 1, 2); // the half-space row is selected
             user.pressTab(lb, true);
             user.pressTab(lb, true);  // the editor on the thickness of the row above it
         },
         [](ModelTableUser &user) { user.click(user.window().DeleteLayerButton()); },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.layers.upperBound(), 1);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), "infinite");
             EXPECT_EQ(mt.state.layers(1).thickness, 10);
             EXPECT_EQ(mt.StatusText()->Text(), "Model not yet calculated");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Program program;
        ModelTableUser user;
        savedTwoLayerModel(user);
        c.edit(user);
        ASSERT_TRUE(user.window().ListBox1()->ActiveCell() || user.window().TimesListBox()->ActiveCell());
        c.command(user);
        user.leaveFocus();
        c.check(user.window());
        EXPECT_EQ(user.services().beeps, 0);
        EXPECT_EQ(user.services().unanswered, 0);
    }
}

TEST(CommandsWhileACellIsEdited, InvertDataKeepsTheInvertedValueOfTheEditedCell)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.ListBox1();
    user.click(mt.AddLayerButton());
    mt.state.layers(1) = {5, 50};
    mt.state.layers(2).resistivity = 500;
    user.click(mt.CalcButton());
    for (int i = 1; i <= mt.state.numSpacings; ++i)
        mt.state.observations(i).appResistivity = mt.state.sounding(i).appResistivity;
    mt.state.layers(1) = {8, 80};
    mt.updateLayers();

    user.clickCell(lb, 0, 1);
    user.click(mt.FromPlotButton());
    user.leaveFocus();

    const double inverted = mt.state.layers(1).thickness;
    EXPECT_NEAR(inverted, 5, 0.5); // from 8 m towards the 5 m of the data, not the cell's old text
    EXPECT_EQ(lb->Cell(0, 1), QString::fromStdString(Str(inverted)));
    EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model inverted from data, RMS="));
    EXPECT_FALSE(mt.CalcButton()->Enabled());
}

TEST(CommandsWhileACellIsEdited, TheCloseBoxSavesWhatWasTyped)
{
    const QTemporaryDir folder;
    const FolderItem saved(folder.filePath(QStringLiteral("saved.txt")));
    const Program program;
    ModelTableUser user;
    savedTwoLayerModel(user);
    user.clickCell(user.window().ListBox1(), 0, 1);
    user.typeIntoEditor(user.window().ListBox1(), QStringLiteral("25"));
    user.services().messageAnswers.push_back(Services::Answer::Action); // "Save"
    user.services().saveAnswers.push_back(saved);

    user.window().widget()->close();

    QFile file(saved.AbsolutePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("Layer,1,25,40\n"));
}
