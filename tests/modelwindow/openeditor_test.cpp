// Commands that rewrite a table while one of its cells is being edited: the command first ends
// the edit with what the user typed, and what the command writes stays. File > Open over what
// the user typed first asks whether to save it.

#include "modeltableuser.h"

#include "app.h"
#include "folderitem.h"
#include "label.h"
#include "listbox.h"
#include "menu.h"
#include "menuuser.h"
#include "textfield.h"
#include "unixbutton.h"

#include "numbertext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The program's application object with its menu handlers (File > Open is the application's).
class Program
{
public:
    // The menu bar is set before the handlers are added, so the application already has its bar
    // when AddMenuHandlers runs.
    Program()
    {
        m_app.setMenuBar(Menu::instance());
        m_app.AddMenuHandlers();
    }
    // Takes the bar away before m_app is destroyed, since a destructor's body runs before those of
    // the members. The bar comes from Menu::instance(), and the next Program sets it again.
    ~Program() { m_app.setMenuBar(nullptr); }

private:
    App m_app;
};

// Opening with WriteOnly empties an existing file, so a test can reuse one name from case to case.
// The QFile is a local, closed and flushed on return, which is why the caller can open the path
// straight away.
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
    // The click makes the second layer; without it layers(2) below would have no element to write
    // to.
    user.click(mt.AddLayerButton());
    mt.state.layers(1) = {10, 40};
    mt.state.layers(2).resistivity = 200;
    // The layers were written straight into the state, past the table and its editors, so the
    // window has to be told.
    mt.updateLayers();
    mt.state.observations(1).appResistivity = 120;
    mt.state.observations(2).appResistivity = 110;
    mt.refreshAllValues();
    // No row stays selected, so the selection a command later works on comes from the case's own
    // clicks.
    mt.ListBox1()->setListIndex(-1);
    // Both flags are cleared last, after the steps above that could raise them. The save questions
    // and the check of isModified() further down depend on this start.
    mt.state.changed = false;
    mt.state.dataChanged = false;
}

} // namespace

// Runs each case on a fresh window: the edit leaves an editor open, the command runs over it, the
// focus is taken away, and only then are state and cell compared. Both are compared because a
// stale editor could spoil either one.
TEST(CommandsWhileACellIsEdited, EndTheEditFirstAndKeepWhatTheyWrite)
{
    const QTemporaryDir folder;
    // The files hold values unlike those of savedTwoLayerModel (25 m against 10, 250 ohm-m against
    // 120), so a check can tell the file's value from the edited cell's old text.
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
    // The cases that open a file capture by reference, which holds because the files and the table
    // live in the same test body.
    const Case cases[] = {
        {"Units > kilometers over a thickness cell",
         [](ModelTableUser &user) { user.clickCell(user.window().ListBox1(), 0, 1); },
         [](ModelTableUser &user) { chooseFromMenuBar(user.window(), QStringLiteral("Unitskilometers")); },
         [](const ModelTable &mt) {
             // The state stays in metres while the cell shows the chosen unit: 10 m becomes 10 /
             // 1000 = 0.01.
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
             // The typed 25 has to be read while the unit is still the metre, giving 25 m and
             // 0.025 in the cell. Read after the switch it would mean 25 km.
             EXPECT_EQ(mt.state.layers(1).thickness, 25);
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), mt.formattedString(0.025));
         }},
        {"File > Open of a model over a thickness cell",
         [](ModelTableUser &user) { user.clickCell(user.window().ListBox1(), 0, 1); },
         [&](ModelTableUser &user) {
             // The answer is queued before the menu item is chosen, because the file dialog is
             // answered while the command runs.
             user.services().openAnswers.push_back(modelFile);
             chooseFromMenuBar(user.window(), QStringLiteral("FileOpenModel"));
         },
         [](const ModelTable &mt) {
             // The old cell text, 10, written back after the opening would show here as a wrong
             // thickness, and below as a raised changed flag.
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
             // Tabbing moves the editor but leaves the selection where the click put it, so Delete
             // Layer removes the half-space while the row above is being edited.
             user.clickCell(lb, 1, 2); // the half-space row is selected
             user.pressTab(lb, true);
             user.pressTab(lb, true);  // the editor on the thickness of the row above it
         },
         [](ModelTableUser &user) { user.click(user.window().DeleteLayerButton()); },
         [](const ModelTable &mt) {
             EXPECT_EQ(mt.state.layers.upperBound(), 1);
             // The remaining layer is now the half-space: its cell reads "infinite" while the
             // state still holds the 10 m. An editor ending after the deletion would put its
             // number over that word.
             EXPECT_EQ(mt.ListBox1()->Cell(0, 1), "infinite");
             EXPECT_EQ(mt.state.layers(1).thickness, 10);
             EXPECT_EQ(mt.StatusText()->Text(), "Model not yet calculated");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the user, so the window is destroyed first and the application with its
        // menu handlers outlives it.
        const Program program;
        ModelTableUser user;
        savedTwoLayerModel(user);
        c.edit(user);
        // Without an open editor the case could pass without testing anything, so it stops here.
        ASSERT_TRUE(user.window().ListBox1()->ActiveCell() || user.window().TimesListBox()->ActiveCell());
        c.command(user);
        // An editor that survived the command would write its text back at this point, so the
        // check has to come after it.
        user.leaveFocus();
        c.check(user.window());
        EXPECT_EQ(user.services().beeps, 0);
        EXPECT_EQ(user.services().unanswered, 0);
    }
}

// Builds data with a known answer: a 5 m layer is calculated and its curve copied into the
// observed values, then the model is moved to 8 m. Inverting with the editor open on the 8 must
// leave the inverted thickness in both state and cell.
TEST(CommandsWhileACellIsEdited, InvertDataKeepsTheInvertedValueOfTheEditedCell)
{
    ModelTableUser user;
    ModelTable &mt = user.window();
    Listbox *lb = mt.ListBox1();
    user.click(mt.AddLayerButton());
    mt.state.layers(1) = {5, 50};
    mt.state.layers(2).resistivity = 500;
    user.click(mt.CalcButton());
    // The calculated curve becomes the observed one, so a model of 5 m and 50 ohm-m over 500 fits
    // it exactly.
    for (int i = 1; i <= mt.state.numSpacings(); ++i)
        mt.state.observations(i).appResistivity = mt.state.sounding(i).appResistivity;
    mt.state.layers(1) = {8, 80};
    mt.updateLayers();

    user.clickCell(lb, 0, 1);
    user.click(mt.FromPlotButton());
    user.leaveFocus();

    // Read after the focus has gone, when a leftover editor would already have put the 8 back.
    const double inverted = mt.state.layers(1).thickness;
    EXPECT_NEAR(inverted, 5, 0.5); // from 8 m towards the 5 m of the data, not the cell's old text
    EXPECT_EQ(lb->Cell(0, 1), QString::fromStdString(Str(inverted)));
    EXPECT_TRUE(mt.StatusText()->Text().startsWith("Model inverted from data, RMS="));
    EXPECT_FALSE(mt.CalcButton()->Enabled());
}

// Closes with the editor still open and no Return or change of focus before, so the closing itself
// has to take the typed 25 before it asks and saves.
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
    // The 25 is the typed thickness and the 40 the resistivity set up earlier; the old 10 would
    // mean the edit was lost.
    EXPECT_TRUE(file.readAll().startsWith("Layer,1,25,40\n"));
}

// File > Open of a file that replaces the unsaved model or the unsaved data asks the save
// question of closing first, for what the file does replace; Cancel leaves everything as it
// was, and a refused file asks nothing.
TEST(FileOpenOverUnsavedWork, AsksToSaveWhatTheFileReplaces)
{
    using Answer = Services::Answer;
    const QTemporaryDir folder;
    // Set up, typed and opened values all differ (10, 25 and 5 m; 120, 130 and 250 ohm-m), so the
    // number found afterwards tells where it came from.
    const QByteArray modelText = "Layer,1,5,50\nLayer,2,9e10,500\n";
    const QByteArray dataText = "NumberSoundings,19\nfirstSpacing,1\nSpacingsInDecade,6\nArrayType,0\nSounding,1,1,250\n";
    struct Case {
        const char *name;
        bool typeModel;              // a thickness typed: the model unsaved
        bool typeData;               // an observed value typed: the data unsaved
        QByteArray file;
        std::vector<Answer> answers;
        QStringList asked;           // the questions, "model" or "data"
        bool modelReplaced;
        bool dataReplaced;
        bool modelSaved;             // the typed model written to the file chosen after "Save"
    } const cases[] = {
        {"a model file, Cancel", true, false, modelText, {Answer::Cancel}, {"model"}, false, false, false},
        {"a model file, Don't Save", true, false, modelText, {Answer::Alternate}, {"model"}, true, false, false},
        {"a model file, Save", true, false, modelText, {Answer::Action}, {"model"}, true, false, true},
        {"a model file over unsaved data only", false, true, modelText, {}, {}, true, false, false},
        {"a data file, Cancel", false, true, dataText, {Answer::Cancel}, {"data"}, false, false, false},
        {"a data file over an unsaved model only", true, false, dataText, {}, {}, false, true, false},
        {"model and data, Cancel at the data", true, true, modelText + dataText,
         {Answer::Alternate, Answer::Cancel}, {"model", "data"}, false, false, false},
        {"model and data, Don't Save twice", true, true, modelText + dataText,
         {Answer::Alternate, Answer::Alternate}, {"model", "data"}, true, true, false},
        {"a refused model file", true, false, "Layer,0,5,50\n", {}, {}, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Program program;
        ModelTableUser user;
        ModelTable &mt = user.window();
        savedTwoLayerModel(user);
        if (c.typeModel)
            user.typeIntoCell(mt.ListBox1(), 0, 1, QStringLiteral("25"));
        if (c.typeData)
            user.typeIntoCell(mt.TimesListBox(), 0, 1, QStringLiteral("130"));
        // typeIntoCell ends with Return, so no editor is open here and the unsaved work is already
        // in the state.
        ASSERT_EQ(mt.isModified(), c.typeModel || c.typeData);
        const QString title = mt.Title();
        const FolderItem saved(folder.filePath(QStringLiteral("saved.txt")));
        // The folder is shared by the cases, so a file left by the one that saves would look like
        // a save in those after it.
        QFile::remove(saved.AbsolutePath());
        user.services().openAnswers.push_back(fileWith(folder, QStringLiteral("opened.txt"), c.file));
        user.services().messageAnswers.assign(c.answers.begin(), c.answers.end());
        // Queued even where no save is expected; a file written there makes the last check fail.
        user.services().saveAnswers.push_back(saved);

        chooseFromMenuBar(mt, QStringLiteral("FileOpenModel"));

        QStringList asked;
        for (const MessageDialog &dialog : user.services().dialogs) {
            // Sorting by the word "model" works because the opened file's name does not contain
            // it. The full text is compared next, so a question sorted wrongly fails as well.
            asked << (dialog.Message.contains(QLatin1String("model")) ? QStringLiteral("model") : QStringLiteral("data"));
            EXPECT_EQ(dialog.Message, "Do you want to save changes to the " + asked.last() + " before opening \"opened.txt\"?");
            EXPECT_EQ(dialog.ActionButton.Caption, "Save");
            EXPECT_EQ(dialog.AlternateActionButton.Caption, "Don't Save");
            EXPECT_EQ(dialog.CancelButton.Caption, "Cancel");
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(user.services().unanswered, 0);
        // What the file replaced comes first, then what was typed, then the setup. With Cancel at
        // the data question both 25 and 130 stay, so the model must not be replaced before the
        // second question is answered.
        EXPECT_EQ(mt.state.layers(1).thickness, c.modelReplaced ? 5 : (c.typeModel ? 25 : 10));
        EXPECT_EQ(mt.state.observations(1).appResistivity, c.dataReplaced ? 250 : (c.typeData ? 130 : 120));
        EXPECT_EQ(mt.TimesListBox()->Cell(0, 1), c.dataReplaced ? "250" : (c.typeData ? "130" : "120"));
        EXPECT_EQ(mt.state.changed, c.typeModel && !c.modelReplaced);
        EXPECT_EQ(mt.state.dataChanged, c.typeData && !c.dataReplaced);
        EXPECT_EQ(mt.Title(), c.modelReplaced || c.dataReplaced ? QStringLiteral("opened.txt") : title);
        QFile savedFile(saved.AbsolutePath());
        // A missing file makes the left side false without reading, which is what the cases
        // without a save expect.
        EXPECT_EQ(savedFile.open(QIODevice::ReadOnly) && savedFile.readAll().startsWith("Layer,1,25,40\n"),
                  c.modelSaved);
    }
}
