// The model file's writer and reader: the text written and the model that a file's lines make
// of the window's model, then both through the model window.

#include "modelfile.h"

#include "files_window.h"
#include "label.h"
#include "listbox.h"
#include "textfield.h"
#include "unixbutton.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Layers = ModelFile::Layers;
// thickness (m), resistivity (ohm-m)
using LayerValues = std::vector<std::pair<double, double>>;

// The writer puts it out as 90000000000, and the reader takes that number back like any other
// thickness.
constexpr double placeholder_m = 9e10; // the half-space that the window makes

// Makes layers with both parameters free, from the top down.
Layers layersOf(const LayerValues &values)
{
    Layers layers;
    for (const auto &[thickness, resistivity] : values)
        layers.append(engine::layer{thickness, resistivity, false, false});
    return layers;
}

// Leaves out the flags for fixed parameters, so a test that cares about them has to look at the
// layers themselves.
LayerValues valuesOf(const Layers &layers)
{
    LayerValues values;
    for (const engine::layer &l : layers)
        values.emplace_back(l.thickness, l.resistivity);
    return values;
}

// The bytes of a fixture, as the writers' text.
std::string fixtureText(const char *name)
{
    return contentOf(fixture(QString::fromLatin1(name))).toStdString();
}

// The outcome of one reading: model stays empty when the file is refused, and messages holds the
// texts in the order given.
struct Reading {
    std::optional<Layers> model;
    std::vector<std::string> messages;
};

// The reader starts from the layers in current, which supply what the lines do not name. The model
// is asked for after the last line, since the number of layers and the check of each resistivity
// depend on the whole file; that call can add messages of its own.
Reading readLines(const LayerValues &current, const std::vector<std::string> &lines)
{
    Reading reading;
    ModelFile::Reader reader(layersOf(current),
                             [&](const std::string &text) { reading.messages.push_back(text); });
    for (const std::string &line : lines)
        reader.readLine(line);
    reading.model = reader.model();
    return reading;
}

// Compared word for word with the reader's messages. The bound of 100 belongs to the file; the
// window's own Add Layer stops at ten.
const std::string tooShort = "A layer line was too short and was ignored";
const std::string badNumber = "A layer line with a layer number outside 1 to 100 was ignored";
const std::string noLayer = "No layer could be read from this file";

} // namespace

TEST(ModelFileText, MatchesGoldenFiles)
{
    struct Case {
        const char *name;
        LayerValues layers;
        const char *golden;
    } const cases[] = {
        {"half-space alone", {{placeholder_m, 100}}, "files_model_halfspace.txt"},
        {"one layer over the half-space", {{10, 100}, {placeholder_m, 1000}}, "files_model_twolayers.txt"},
        {"fractions, tiny and huge values", {{0.125, 33.3}, {1.5e-6, 1e20}, {12345.678, 0.001}},
         "files_model_fractions.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole text, including line ends and the notation of very small and very
        // large numbers.
        EXPECT_EQ(ModelFile::text(layersOf(c.layers)), fixtureText(c.golden));
    }
}

TEST(ModelFileReader, GivesTheModelOfTheFile)
{
    struct Case {
        const char *name;
        LayerValues current;
        std::vector<std::string> lines;
        LayerValues expected;
        std::vector<std::string> messages;
    } const cases[] = {
        {"three layers into the half-space", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,50,20", "Layer,3,90000000000,1000"},
         {{10, 100}, {50, 20}, {placeholder_m, 1000}}, {}},
        {"a 20000 m layer keeps its thickness", {{placeholder_m, 100}}, // no 10 m for a read layer
         {"Layer,1,10,100", "Layer,2,20000,50", "Layer,3,1,1000"},
         {{10, 100}, {20000, 50}, {1, 1000}}, {}},
        {"two layers into five", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {placeholder_m, 5}},
         {"Layer,1,10,100", "Layer,2,20,200"}, {{10, 100}, {20, 200}}, {}},
        {"numbers 3, 1, 2 give three layers", {{placeholder_m, 100}}, // the largest number, not the last
         {"Layer,3,30,300", "Layer,1,10,100", "Layer,2,20,200"}, {{10, 100}, {20, 200}, {30, 300}}, {}},
        {"numbers 2, 1 into five give two", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {placeholder_m, 5}},
         {"Layer,2,20,200", "Layer,1,10,100"}, {{10, 100}, {20, 200}}, {}},
        {"numbers 1, 2, 5 give five", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,20,200", "Layer,5,50,500"},
         {{10, 100}, {20, 200}, {20, 200}, {20, 200}, {50, 500}}, {}},
        {"a gap above the window's own half-space", {{placeholder_m, 100}}, // its placeholder is no thickness
         {"Layer,3,30,300"}, {{10, 100}, {10, 100}, {30, 300}}, {}},
        {"absolute values", {{placeholder_m, 100}}, {"Layer,1,-10,-100"}, {{10, 100}}, {}},
        {"fields after the fourth ignored", {{5, 50}, {placeholder_m, 100}},
         {"Layer,1,5,50", "Layer,2,30,40,extra"}, {{5, 50}, {30, 40}}, {}},
        {"a short line is skipped", {{placeholder_m, 100}},
         {"Layer,1,10,100", "Layer,2,30", "Layer,2,20,200"}, {{10, 100}, {20, 200}}, {tooShort}},
        {"other keys change nothing", {{placeholder_m, 100}},
         {"NumberSoundings,19", "Layer,1,10,100", "firstSpacing,1", "SpacingsInDecade,6",
          "Sounding,1,1,120", "Comment", "", "Layer,2,20,200"},
         {{10, 100}, {20, 200}}, {}},
        {"letter case and blanks around fields", {{placeholder_m, 100}},
         {"LAYER,1,10,100", "  layer , 2 , 20 , 200 "}, {{10, 100}, {20, 200}}, {}},
        {"a thickness that is no number reads as 0", {{placeholder_m, 100}},
         {"Layer,1,ten,100", "Layer,2,20,200"}, {{0, 100}, {20, 200}}, {}},
        {"a fraction of a layer number is dropped", {{placeholder_m, 100}},
         {"Layer,1.9,10,100"}, {{10, 100}}, {}},
        {"layer number 0 is ignored", {{placeholder_m, 100}},
         {"Layer,0,10,100", "Layer,1,20,200"}, {{20, 200}}, {badNumber}},
        {"layer number -3 is ignored", {{placeholder_m, 100}},
         {"Layer,-3,10,100", "Layer,1,20,200"}, {{20, 200}}, {badNumber}},
        {"layer number 2000000000 is ignored", {{placeholder_m, 100}},
         {"Layer,1,20,200", "Layer,2000000000,10,100"}, {{20, 200}}, {badNumber}},
        {"layer number 101 is ignored", {{placeholder_m, 100}},
         {"Layer,1,20,200", "Layer,101,10,100"}, {{20, 200}}, {badNumber}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines(c.current, c.lines);
        ASSERT_TRUE(reading.model);
        // The thickness of the lowest layer is compared too: it stays as the file gave it, such as
        // 20 m, and is not replaced by the placeholder.
        EXPECT_EQ(valuesOf(*reading.model), c.expected);
        EXPECT_EQ(reading.messages, c.messages);
    }
}

// The layer number in the message counts from 1, as in the file.
std::string unusable(int layer)
{
    return "Layer " + std::to_string(layer)
        + " of this file has a resistivity of 0 or one too large or too small to compute with; the model was not read";
}

// Resistivity is checked more strictly than thickness: text that is no number reads as 0 in both,
// which is accepted as a thickness but refused as a resistivity. A value of 1e200 is itself a
// valid double, but its square, 1e400, is past the largest one. One unusable layer refuses the
// whole file, even between good ones.
TEST(ModelFileReader, RefusesAFileWithoutALayerOrWithOneTheEngineCannotUse)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    } const cases[] = {
        {"no line at all", {}, {noLayer}},
        {"only data lines", {"NumberSoundings,19", "Sounding,1,1,120"}, {noLayer}},
        {"only short and unnamed layer lines", {"Layer,1,10", "Layer,0,10,100"},
         {tooShort, badNumber, noLayer}},
        {"a resistivity of 0", {"Layer,1,10,100", "Layer,2,20,0", "Layer,3,1,1000"}, {unusable(2)}},
        {"a resistivity that is no number", {"Layer,1,10,x"}, {unusable(1)}},
        {"a resistivity whose square overflows", {"Layer,1,10,1e200"}, {unusable(1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines({{placeholder_m, 100}}, c.lines);
        EXPECT_FALSE(reading.model);
        // Unlike the data file's reader, this one adds its closing message to those about single
        // lines: a short line and a bad number are followed by the one saying that no layer could
        // be read.
        EXPECT_EQ(reading.messages, c.messages);
    }
}

// Layer 1 is not named in the lines. It keeps its 10 m and 100 ohm-m from the current model but
// still loses its fixed flags, so a model read from a file never inherits a constraint set for the
// model before it.
TEST(ModelFileReader, FreesEveryParameter)
{
    Layers current = layersOf({{10, 100}, {20, 200}, {placeholder_m, 1000}});
    for (engine::layer &l : current)
        l.fixedThickness = l.fixedResistivity = true;
    // The messages are of no interest here and are dropped.
    ModelFile::Reader reader(current, [](const std::string &) {});
    reader.readLine("Layer,2,25,250");
    reader.readLine("Layer,3,30,300");
    const std::optional<Layers> model = reader.model();
    ASSERT_TRUE(model);
    EXPECT_EQ(valuesOf(*model), (LayerValues{{10, 100}, {25, 250}, {30, 300}}));
    for (const engine::layer &l : *model)
        EXPECT_FALSE(l.fixedThickness || l.fixedResistivity);
}

// Seven significant digits turn 1/3 into 0.3333333 and 123456.789 into 123456.8, while values with
// fewer digits return exactly. The twelve layers show that the window's limit of ten for adding
// layers does not apply to a file.
TEST(ModelFileReader, ReadsBackWhatTheWriterWrites)
{
    struct Case {
        const char *name;
        LayerValues written;
        LayerValues read; // the file keeps 7 significant digits
    } const cases[] = {
        {"half-space alone", {{placeholder_m, 100}}, {{placeholder_m, 100}}},
        {"many digits", {{0.1, 1.0 / 3}, {20000, 2e-7}, {123456.789, 5e15}, {placeholder_m, 7}},
         {{0.1, 0.3333333}, {20000, 2e-7}, {123456.8, 5e15}, {placeholder_m, 7}}},
        {"twelve layers, no limit of 10",
         {{10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100},
          {10, 100}, {10, 100}, {10, 100}, {placeholder_m, 1000}},
         {{10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100}, {10, 100},
          {10, 100}, {10, 100}, {10, 100}, {placeholder_m, 1000}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        std::istringstream text(ModelFile::text(layersOf(c.written)));
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        // Reading starts from a bare half-space, so the further layers can come from the text
        // alone.
        const Reading reading = readLines({{placeholder_m, 100}}, lines);
        ASSERT_TRUE(reading.model);
        EXPECT_EQ(valuesOf(*reading.model), c.read);
    }
}

// ---- The model file in the window

class ModelFileInWindow : public FilesWindowTest {
protected:
    // What the window shows and holds of its model.
    struct Shown {
        LayerValues layers;
        QStringList thicknessCells;
        QString title;
        bool changed;
        // Compares member by member, which lets a test check the whole picture with one EXPECT_EQ.
        // A member added to the struct joins the comparison by itself.
        bool operator==(const Shown &) const = default;
    };
    // Takes the layers from the state but the thicknesses also from the cells of the list, so a
    // model that was taken over without refreshing the list, or the other way round, shows up as a
    // difference. The cells are in the unit displayed and the layers in metres.
    Shown shown() const
    {
        return {valuesOf(mt->state.layers), columnOf(mt->ListBox1(), 1), mt->Title(), mt->state.changed};
    }
};

// The second case reads a file and writes it again: the same bytes must come out, so saving an
// opened model does not alter its numbers.
TEST_F(ModelFileInWindow, SaveModelWritesTheGoldenFile)
{
    struct Case {
        const char *name;
        const char *opened; // none: the new window's model
        const char *golden;
    } const cases[] = {
        {"the half-space of a new window", nullptr, "files_model_halfspace.txt"},
        {"a model read from a file", "files_model_fractions.txt", "files_model_fractions.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.opened) {
            ASSERT_TRUE(mt->OpenModel(fixture(QString::fromLatin1(c.opened))));
        }
        // Set by hand because a model just opened counts as saved; otherwise the check that saving
        // clears the flag would prove nothing.
        mt->state.changed = true;
        const FolderItem f = temporaryFile(QStringLiteral("saved.txt"));
        EXPECT_TRUE(mt->SaveModel(f));
        EXPECT_EQ(contentOf(f), QByteArray::fromStdString(fixtureText(c.golden)));
        EXPECT_EQ(mt->Title(), "saved.txt");
        EXPECT_FALSE(mt->state.changed);
        // With the model saved, the window counts as modified only on account of the data.
        EXPECT_EQ(mt->isModified(), mt->state.dataChanged);
    }
}

TEST_F(ModelFileInWindow, FileSaveModelAsksForThePlace)
{
    // No answer is queued yet, so the dialog is cancelled. The handler returns false, and the new
    // window's model stays unsaved.
    EXPECT_FALSE(mt->FileSaveModel_Action()); // cancelled
    EXPECT_TRUE(mt->state.changed);
    s->saveAnswers.push_back(temporaryFile(QStringLiteral("m.txt")));
    EXPECT_TRUE(mt->FileSaveModel_Action());
    // Both calls asked, the cancelled one included, and both proposed the same name.
    EXPECT_EQ(s->saveRequests, (QStringList{"application/text|myDurnixModel.txt", "application/text|myDurnixModel.txt"}));
    // A new window holds a single half-space of 100 ohm-m, which makes one line.
    EXPECT_EQ(contentOf(temporaryFile(QStringLiteral("m.txt"))), "Layer,1,90000000000,100\n");
}

TEST_F(ModelFileInWindow, AFailedSaveTellsAndChangesNothing)
{
    // Two causes of failure: a place where no file can be created, and a folder that does not
    // exist. Saving does not create the missing folder.
    const FolderItem places[] = {FolderItem(QStringLiteral("/proc/myDurnixModel.txt")), // a read-only folder
                                 temporaryFile(QStringLiteral("gone/myDurnixModel.txt"))};
    for (const FolderItem &f : places) {
        SCOPED_TRACE(f.AbsolutePath().toStdString());
        s->messages.clear();
        s->saveAnswers.push_back(f);
        EXPECT_FALSE(mt->FileSaveModel_Action());
        ASSERT_EQ(s->messages.size(), 1);
        EXPECT_TRUE(s->messages[0].startsWith("Could not save the file \"" + f.AbsolutePath() + "\""));
        // Title and unsaved mark may change only once the file is written; otherwise the user
        // would take the model for saved.
        EXPECT_EQ(mt->Title(), "Model Table");
        EXPECT_TRUE(mt->state.changed);
        EXPECT_TRUE(mt->isModified());
    }
}

TEST_F(ModelFileInWindow, OpenModelShowsTheFilesModel)
{
    // The last row reads "Infinite" whatever thickness the file gives the lowest layer: the third
    // line of the out-of-order file has 0, the others the placeholder. The stored thickness keeps
    // the number from the file.
    struct Case {
        const char *file;
        Shown shown;
    } const cases[] = {
        {"files_model_crlf.txt", // the 20000 m layer keeps its thickness
         {{{10, 100}, {20000, 50}, {placeholder_m, 1000}}, {"10.0", "20000", "Infinite"}, "files_model_crlf.txt", false}},
        {"files_model_cr_mixedcase.txt",
         {{{10, 100}, {20000, 50}, {placeholder_m, 1000}}, {"10.0", "20000", "Infinite"}, "files_model_cr_mixedcase.txt",
          false}},
        {"files_model_twolayers.txt", // five layers down to two, removed from the bottom
         {{{10, 100}, {placeholder_m, 1000}}, {"10.0", "Infinite"}, "files_model_twolayers.txt", false}},
        {"files_model_outoforder.txt", // lines 3, 1, 2: the half-space of line 3 stays
         {{{2, 100}, {10, 10}, {0, 1000}}, {"2.00", "10.0", "Infinite"}, "files_model_outoforder.txt", false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Leaves the window with as many traces of an older model as possible: three layers from
        // the file and two added, a selected row, a bold cell and a fixed thickness. Rows count
        // from 0 and layers from 1, so the bold cell in row 0 belongs to layer 1, the one that is
        // fixed.
        mt->OpenModel(fixture(QStringLiteral("files_model_fractions.txt")));
        mt->addLayer();
        mt->addLayer();
        mt->ListBox1()->setListIndex(1);
        mt->ListBox1()->setCellBold(0, 1, true);
        mt->state.layers(1).fixedThickness = true;
        EXPECT_TRUE(mt->OpenModel(fixture(QString::fromLatin1(c.file))));
        EXPECT_EQ(shown(), c.shown);
        // The bold type and the fixed flag have to go together; a cell left bold would mark a
        // parameter of the new model that is free.
        EXPECT_FALSE(mt->ListBox1()->CellBold(0, 1));
        EXPECT_FALSE(mt->state.layers(1).fixedThickness);
        // The first column must number the remaining rows without a gap after layers were removed.
        EXPECT_EQ(columnOf(mt->ListBox1(), 0).join(','), c.shown.layers.size() == 3 ? "1,2,3" : "1,2");
        // Opening a model also calculates its curves, yet the window must not count as modified,
        // unlike after the user's own calculation.
        EXPECT_TRUE(mt->StatusText()->Text().startsWith("Model shown produced times and curves"));
        EXPECT_FALSE(mt->isModified());
        EXPECT_TRUE(s->messages.isEmpty());
    }
}

// The window takes a file's layers as it reads them: it grows to the highest layer number met
// and deletes down to it from more, and a deletion enables "Calculate from model", "Add
// Layer" and "Invert Data" again (after an inversion and at ten layers they were disabled).
TEST_F(ModelFileInWindow, ReadingEnablesTheButtonsAsDeletingALayerDoes)
{
    struct Case {
        const char *name;
        int layersBefore;
        QByteArray text;
        int layersAfter;
        bool enabled; // Calculate from model, Add Layer, Invert Data
    } const cases[] = {
        {"lines 2, 1 into three", 3, "Layer,2,20,200\nLayer,1,10,100\n", 2, true},
        {"fewer layers than the window", 3, "Layer,1,10,100\nLayer,2,20,200\n", 2, true},
        {"as many layers, in order", 2, "Layer,1,10,100\nLayer,2,20,200\n", 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem f = fileWith(QStringLiteral("model.txt"), c.text);
        ASSERT_TRUE(mt->OpenModel(fixture(QStringLiteral("files_model_halfspace.txt"))));
        // Grows the single half-space to the number of layers the case starts from.
        while (mt->state.layers.upperBound() < c.layersBefore)
            mt->addLayer();
        // Disabled after the layers are added, directly before the file is read, so that a button
        // found enabled later was enabled by the reading. In the last case no layer is deleted and
        // the three stay disabled.
        for (UnixButton *b : {mt->CalcButton(), mt->AddLayerButton(), mt->FromPlotButton()})
            b->setEnabled(false);
        ASSERT_TRUE(mt->OpenModel(f));
        EXPECT_EQ(mt->state.layers.upperBound(), c.layersAfter);
        EXPECT_EQ(mt->CalcButton()->Enabled(), c.enabled);
        EXPECT_EQ(mt->AddLayerButton()->Enabled(), c.enabled);
        EXPECT_EQ(mt->FromPlotButton()->Enabled(), c.enabled);
    }
}

TEST_F(ModelFileInWindow, ARefusedFileLeavesTheWindowAsItWas)
{
    ASSERT_TRUE(mt->OpenModel(fixture(QStringLiteral("files_model_twolayers.txt"))));
    // The marks are set before the picture is taken: an unsaved model and an observed value of 42.
    // A refused file must neither clear the first nor touch the second.
    mt->state.changed = true;
    mt->state.observations(2).appResistivity = 42;
    const Shown before = shown();
    const QString status = mt->StatusText()->Text();
    struct Case {
        const char *file;
        QStringList messages;
    } const cases[] = {
        {"files_model_nolayer.txt",
         {"A layer line with a layer number outside 1 to 100 was ignored", "A layer line was too short and was ignored",
          "No layer could be read from this file"}},
        {"files_model_missing.txt", {"Error reading this file.  Sorry."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        s->messages.clear();
        EXPECT_FALSE(mt->OpenModel(fixture(QString::fromLatin1(c.file))));
        // The messages come in the order of the file's lines, with the refusal last. A file that
        // cannot be opened gives the general message alone.
        EXPECT_EQ(s->messages, c.messages);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(mt->StatusText()->Text(), status);
        EXPECT_EQ(mt->state.observations(2).appResistivity, 42);
    }
}

// The unit affects the display alone: 10 m and 20000 m appear as 0.0100 and 20.0 km. The saved
// text has the metres again, so a file means the same whichever unit was chosen when it was
// written or read.
TEST_F(ModelFileInWindow, KilometreDisplayReadsAndWritesMetres)
{
    choose("Unitskilometers");
    ASSERT_TRUE(mt->OpenModel(fixture(QStringLiteral("files_model_crlf.txt"))));
    EXPECT_EQ(columnOf(mt->ListBox1(), 1), (QStringList{"0.0100", "20.0", "Infinite"}));
    const FolderItem f = temporaryFile(QStringLiteral("km.txt"));
    ASSERT_TRUE(mt->SaveModel(f));
    EXPECT_EQ(contentOf(f), "Layer,1,10,100\nLayer,2,20000,50\nLayer,3,90000000000,1000\n");
}
