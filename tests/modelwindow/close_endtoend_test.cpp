/*
 * Plays one whole session through the window's own controls and then judges it by the files it
 * leaves behind. Each step needs the state of the one before: the layers must exist before a curve
 * can be calculated, and the observed values must be in the table before the inversion. The
 * answers for the quit are laid out in advance, because Quit asks its questions and saves before
 * it returns.
 */
#include "modeltableuser.h"

#include "app.h"
#include "label.h"
#include "listbox.h"
#include "prefsfile.h"
#include "specialfolder.h"
#include "textfield.h"
#include "unixbutton.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const QString &path)
{
    // A file that cannot be opened gives one marker line, so a size check fails and the marker
    // shows why. Skipping empty parts drops the piece after the last line break, so the size is
    // the number of lines written.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"<missing>"};
    return QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A session as a user has it: a two-layer model typed in, its curve calculated, field values
// typed into the Observed column, inverted from a guess, then File > Quit with "Save" on both
// questions into a folder of the user's choice.
TEST(EndToEnd, EditCalculateInvertSaveAndQuit)
{
    ModelTableUser user;
    App app;
    ModelTable &mt = user.window();
    Listbox *layers = mt.ListBox1();
    Listbox *times = mt.TimesListBox();

    user.click(mt.AddLayerButton());
    user.typeIntoCell(layers, 0, 1, "5");
    user.typeIntoCell(layers, 0, 2, "50");
    user.typeIntoCell(layers, 1, 2, "500");
    user.click(mt.CalcButton());
    const QStringList observed = {"52", "55", "61", "70", "84", "102"};
    for (int row = 0; row < observed.size(); ++row)
        user.typeIntoCell(times, row, 1, observed[row]);
    // The first layer goes from 5 and 50 to 8 and 80, so the inversion starts away from the model
    // calculated above.
    user.typeIntoCell(layers, 0, 1, "8");
    user.typeIntoCell(layers, 0, 2, "80");
    user.click(mt.FromPlotButton());
    ASSERT_TRUE(mt.StatusText()->Text().startsWith("Model inverted from data, RMS="));
    EXPECT_TRUE(mt.state.changed);
    EXPECT_TRUE(mt.state.dataChanged);

    QTemporaryDir folder;
    // Messages from the steps before are dropped, so the check below covers the quit alone.
    user.services().messages.clear();
    // Both queues are used in the order of the questions, the model first and then the data.
    user.services().messageAnswers = {Services::Answer::Action, Services::Answer::Action};
    user.services().saveAnswers = {FolderItem(folder.filePath("model.txt")), FolderItem(folder.filePath("data.txt"))};
    app.Quit();

    EXPECT_EQ(user.services().dialogs.size(), 2);
    EXPECT_EQ(user.services().saveRequests,
              QStringList({"application/text|myDurnixModel", "application/text|myDurnixData"}));
    EXPECT_TRUE(user.services().messages.isEmpty());
    EXPECT_EQ(WindowCount(), 0);

    const QStringList model = linesOf(folder.filePath("model.txt"));
    ASSERT_EQ(model.size(), 2);
    EXPECT_TRUE(model[0].startsWith("Layer,1,"));
    EXPECT_TRUE(model[1].startsWith("Layer,2,"));
    const QStringList data = linesOf(folder.filePath("data.txt"));
    EXPECT_EQ(data.mid(0, 4), QStringList({"NumberSoundings,19", "firstSpacing,1", "SpacingsInDecade,6", "ArrayType,0"}));
    // Four heading lines and one line for each of the six observed values make ten, although the
    // table has 19 spacings.
    EXPECT_EQ(data.size(), 4 + observed.size());
    EXPECT_TRUE(data.last().startsWith("Sounding,6,"));
    EXPECT_TRUE(data.last().endsWith(",102"));

    const QStringList prefs = linesOf(PrefsFile(SpecialFolder::Preferences()).file().AbsolutePath());
    ASSERT_EQ(prefs.size(), 9);
    EXPECT_EQ(prefs.mid(0, 7), QStringList({"SigDigits,3", "RMScutoff,2", "Iterations,20", "ShowEM31,true",
                                            "CoilSeparation,3.67", "ArrayType,0", "DistanceUnit,1"}));
    EXPECT_TRUE(prefs[7].startsWith("modelWindow,"));
    // No plot window was opened in this session, so its bounds are all zero.
    EXPECT_EQ(prefs[8], "plotWindow,0,0,0,0");
}

} // namespace
