// The data file's writer and reader: the text written and the survey that a file's lines give,
// then both through the model window.

#include "datafile.h"

#include "files_window.h"
#include "label.h"
#include "listbox.h"
#include "menuitem.h"
#include "textfield.h"
#include "unixbutton.h"

#include "numbertext.h"
#include "soundingstate.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// index -> observed value (ohm-m); every other point has none
using Values = std::map<int, double>;

// The bytes of a fixture, as the writers' text.
std::string fixtureText(const char *name)
{
    return contentOf(fixture(QString::fromLatin1(name))).toStdString();
}

// Builds a state with room for observedPoints points, of which numSpacings are in use. With 5 and
// 7, points 6 and 7 are stored but lie beyond the survey shown. Indices in values count from 1 and
// must not exceed observedPoints, because the observations are sized before the values are put in.
engine::SoundingState surveyState(int numSpacings, double firstSpacing, int whichArray,
                                  int observedPoints, const Values &values)
{
    engine::SoundingState state;
    state.whichArray = static_cast<engine::ArrayType>(whichArray);
    state.observations.resize(observedPoints);
    for (const auto &[i, value] : values)
        state.observations(i).appResistivity = value;
    engine::setGeometry(state, {firstSpacing, numSpacings});
    return state;
}

// Collects the points that have an observed value, where 0 or less counts as none. It runs to the
// upper bound of the array and not to the number of spacings, so values kept beyond the points in
// use are compared as well.
Values valuesOf(const DataFile::Observations &points)
{
    Values values;
    for (int i = 1; i <= points.upperBound(); ++i)
        if (points(i).appResistivity > 0)
            values[i] = points(i).appResistivity;
    return values;
}

// The outcome of one reading: survey stays empty when the file is refused, and messages holds the
// texts in the order in which the reader gave them.
struct Reading {
    std::optional<DataFile::Survey> survey;
    std::vector<std::string> messages;
};

// Feeds the lines to a reader that starts from the given array type and the spacing of a default
// state; these hold for whatever the lines leave out. The survey is asked for after the last line
// because some verdicts need the whole file: a firstSpacing line may follow the soundings it
// applies to.
Reading readLines(int whichArray, const std::vector<std::string> &lines)
{
    Reading reading;
    DataFile::Reader reader(static_cast<engine::ArrayType>(whichArray), engine::SoundingState().spacing(),
                            [&](const std::string &text) { reading.messages.push_back(text); });
    for (const std::string &line : lines)
        reader.readLine(line);
    reading.survey = reader.survey();
    return reading;
}

// Splits the writer's text as a file would be read. The newline that ends the last line does not
// produce an extra empty line.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The tests compare these texts word for word with what the reader reports, so a change of wording
// in the reader has to be made here too.
const std::string noSounding = "No sounding could be read from this file";
const std::string illegalCount = "Illegal number of soundings";
const std::string tooShort = "A sounding line was too short and was ignored";
const std::string badIndex = "A sounding line with an index outside 1 to 19 was ignored";
const std::string badFirstSpacing = "The first spacing of this file is 0 or less; the data were not read";
const std::string hugeFirstSpacing =
    "The first spacing of this file is too large or too small to compute with; the data were not read";

} // namespace

TEST(DataFileText, MatchesGoldenFiles)
{
    struct Case {
        const char *name;
        engine::SoundingState state;
        const char *golden;
    } const cases[] = {
        {"19 soundings, values at the first three", surveyState(19, 1, 0, 19, {{1, 120}, {2, 110}, {3, 95}}),
         "files_data_wenner.txt"},
        {"Schlumberger, gaps, a point beyond those in use", // point 7 is not shown, but kept
         surveyState(5, 0.25, 1, 7, {{2, 33.5}, {5, 1e-3}, {7, 40}}), "files_data_schlumberger.txt"},
        {"no point with a value", surveyState(3, 10, 0, 3, {}), "files_data_empty.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text is compared, so the order of the lines, the number format and the line
        // ends are all part of what is fixed here.
        EXPECT_EQ(DataFile::text(c.state), fixtureText(c.golden));
    }
}

TEST(DataFileReader, GivesTheSurveyOfTheFile)
{
    // The count follows the lines in order. A valid NumberSoundings sets it, even below points
    // already read: point 9 followed by a count of 4 gives 4 soundings. Without a valid count the
    // highest index read decides, so a count of 0 and point 7 give 7. A rejected count leaves an
    // earlier one standing: 12 followed by 25 stays 12.
    struct Case {
        const char *name;
        int whichArray;
        std::vector<std::string> lines;
        int numSpacings;
        double firstSpacing;
        int arrayType;
        Values values;
        std::vector<std::string> messages;
    } const cases[] = {
        {"count 10, points 1 to 3", 0,
         {"NumberSoundings,10", "firstSpacing,2", "SpacingsInDecade,6", "ArrayType,1",
          "Sounding,1,2,120", "Sounding,2,2.935599,110", "Sounding,3,4.308869,95"},
         10, 2, 1, {{1, 120}, {2, 110}, {3, 95}}, {}},
        {"count 0, points up to 7", 0, {"NumberSoundings,0", "Sounding,7,10,70"}, 7, 1, 0, {{7, 70}},
         {illegalCount}},
        {"no count, points 1 to 5", 0,
         {"Sounding,1,1,10", "Sounding,2,1.467799,20", "Sounding,3,2.154435,30", "Sounding,4,3.162278,40",
          "Sounding,5,4.641589,50"},
         5, 1, 0, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}, {}},
        {"points 2 and 5, count 19", 1, {"NumberSoundings,19", "Sounding,2,1.467799,20", "Sounding,5,4.641589,50"},
         19, 1, 1, {{2, 20}, {5, 50}}, {}},
        {"the later line for an index wins", 0, {"Sounding,4,3.162278,40", "Sounding,4,3.162278,44"}, 4, 1, 0,
         {{4, 44}}, {}},
        {"absolute values", 0, {"Sounding,3,-2.154435,-80"}, 3, 1, 0, {{3, 80}}, {}},
        {"array type 7", 1, {"ArrayType,7", "Sounding,1,1,10"}, 1, 1, 7, {{1, 10}}, {}},
        {"a later count lowers it below the points", 0, // point 9 stays beyond those in use
         {"Sounding,9,21.54435,90", "Sounding,2,1.467799,20", "NumberSoundings,4"}, 4, 1, 0, {{2, 20}, {9, 90}}, {}},
        {"count 25 is not taken", 0, {"NumberSoundings,25", "Sounding,6,6.812921,60"}, 6, 1, 0, {{6, 60}},
         {illegalCount}},
        {"count 25 after a count of 12", 0, {"NumberSoundings,12", "NumberSoundings,25", "Sounding,1,1,1"},
         12, 1, 0, {{1, 1}}, {illegalCount}},
        {"index 0, -3 and 20 are ignored", 0,
         {"Sounding,0,1,5", "Sounding,-3,1,5", "Sounding,20,1,5", "Sounding,2000000000,1,5",
          "Sounding,2,1.467799,20"},
         2, 1, 0, {{2, 20}}, {badIndex, badIndex, badIndex, badIndex}},
        {"a short line is skipped", 0, {"Sounding,1,1", "Sounding,2,1.467799,20"}, 2, 1, 0, {{2, 20}},
         {tooShort}},
        {"other keys change nothing", 1,
         {"Layer,1,10,100", "SpacingsInDecade,4", "Remark,x", "", "Sounding,1,1,10", "Layer,2,5,5"},
         1, 1, 1, {{1, 10}}, {}},
        {"letter case and blanks around fields", 0,
         {"NUMBERSOUNDINGS, 3", "firstspacing , 0.5", " arraytype,1", "sounding,2, 0.7338996 ,20 "},
         3, 0.5, 1, {{2, 20}}, {}},
        {"a missing value reads as 0", 0, {"NumberSoundings", "Sounding,2,1.467799,20"}, 2, 1, 0, {{2, 20}},
         {illegalCount}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines(c.whichArray, c.lines);
        ASSERT_TRUE(reading.survey);
        const DataFile::Survey &survey = *reading.survey;
        EXPECT_EQ(survey.numSpacings, c.numSpacings);
        EXPECT_EQ(survey.firstSpacing, c.firstSpacing);
        // The array type is a plain number in the survey, and the reader hands it on without
        // checking it against the known arrays: 7 in the file comes out as 7.
        EXPECT_EQ(survey.arrayType, c.arrayType);
        // The array may be longer than the survey but never shorter, since each spacing in use
        // needs its point. In the case with the lowered count, 4 soundings are in use while point
        // 9 is still stored.
        EXPECT_GE(survey.observations.upperBound(), survey.numSpacings);
        EXPECT_EQ(valuesOf(survey.observations), c.values);
        EXPECT_EQ(reading.messages, c.messages);
    }
}

// At 6 spacings per decade point i lies at the first spacing times 10 to the power (i - 1) / 6.
// Point 2 of a survey from 1 m is therefore at 1.467799 m, and a line giving 2 m is about 36
// percent off. A line giving 1.47 m is about 0.15 percent off and passes. The values are taken by
// point number in either case.
TEST(DataFileReader, TellsOnceWhenASpacingIsNotTheSurveys)
{
    // The message quotes the line as it stands in the file. Points 3, 4 and 5 of the first case
    // deviate too, but the first deviating line alone is reported.
    const std::string measured = "The spacings of this file differ from those of the survey: the line "
                                 "\"Sounding,2,2,110\" gives 2 m, where point 2 lies at 1.467799 m "
                                 "(first spacing 1 m, 6 spacings per decade). The values were read by "
                                 "point number.";
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    } const cases[] = {
        {"measured at 1, 2, 3, 5 and 10 m",
         {"Sounding,1,1,120", "Sounding,2,2,110", "Sounding,3,3,95", "Sounding,4,5,90", "Sounding,5,10,80"},
         {measured}},
        {"the survey's spacings in three digits", // within half a percent
         {"Sounding,1,1,120", "Sounding,2,1.47,110", "Sounding,3,2.15,95", "Sounding,4,3.16,90"}, {}},
        {"the first spacing given after the lines",
         {"Sounding,1,0.5,120", "Sounding,2,0.7339,110", "firstSpacing,0.5"}, {}},
        {"the first such line of the file is named",
         {"Sounding,5,10,80", "Sounding,2,2,110"},
         {"The spacings of this file differ from those of the survey: the line \"Sounding,5,10,80\" "
          "gives 10 m, where point 5 lies at 4.641589 m (first spacing 1 m, 6 spacings per decade). "
          "The values were read by point number."}},
        {"a line beyond the count", {"Sounding,2,2,110", "NumberSoundings,1", "Sounding,1,1,120"}, {measured}},
    };
    // The comparison waits for the final first spacing. With 0.5 m given last, point 2 is expected
    // at 0.7339 m and the lines before it agree, whereas a check made line by line against 1 m
    // would have reported them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines(0, c.lines);
        ASSERT_TRUE(reading.survey);
        EXPECT_EQ(reading.messages, c.messages);
    }
    // A file that is refused says only why.
    const Reading refused = readLines(0, {"Sounding,2,2,110", "firstSpacing,-1"});
    // The sounding line in this file does not fit the survey either, but the refusal replaces that
    // message: a remark about values read by point number would be untrue when nothing is taken
    // over.
    EXPECT_FALSE(refused.survey);
    EXPECT_EQ(refused.messages, std::vector<std::string>{badFirstSpacing});
}

// A refused file gives no survey at all, even if some of its soundings were readable: in the case
// with 1e60, sounding 1 is fine and is still dropped. At 6 spacings per decade point 19 lies at
// 1000 times the first spacing, so 1e306 m would put it at 1e309 m, past the largest double of
// about 1.8e308.
TEST(DataFileReader, RefusesAFileWithoutAUsableSurvey)
{
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    } const cases[] = {
        {"first spacing -2", {"NumberSoundings,19", "firstSpacing,-2", "Sounding,1,1,10", "Sounding,1,1"},
         {badFirstSpacing}}, // nothing is read after the refusal
        {"first spacing 0", {"firstSpacing,0", "Sounding,1,1,10"}, {badFirstSpacing}},
        {"first spacing whose last spacing overflows", {"firstSpacing,1e306", "Sounding,1,1,10"}, {hugeFirstSpacing}},
        {"first spacing below every sample", {"firstSpacing,1e-306", "Sounding,1,1,10"}, {hugeFirstSpacing}},
        {"an observed value too large to compute with", {"firstSpacing,1", "Sounding,1,1,10", "Sounding,2,1.5,1e60"},
         {"The observed value of sounding 2 of this file is too large or too small to compute with; the data were not read"}},
        // A refusal is told once: by the lines that gave no count, or else by the file's message.
        {"no count", {"firstSpacing,1", "SpacingsInDecade,6"}, {noSounding}},
        {"count 0 and no point", {"NumberSoundings,0"}, {illegalCount}},
        {"only points outside 1 to 19", {"Sounding,0,1,5", "Sounding,20,1,5"}, {badIndex, badIndex}},
        {"only sounding 0", {"Sounding,0,1,100"}, {badIndex}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = readLines(0, c.lines);
        EXPECT_FALSE(reading.survey);
        // The message list is compared as a whole, so a second message for the same refusal fails
        // the case. That is how a file with a count of 0 and no point is held to the message about
        // the count, without the general one after it.
        EXPECT_EQ(reading.messages, c.messages);
    }
}

TEST(DataFileReader, ReadsBackWhatTheWriterWrites)
{
    struct Case {
        const char *name;
        engine::SoundingState written;
        // Seven significant digits turn 0.1 + 1/3 into 0.4333333, 1/7 into 0.1428571 and
        // 12345.6789 into 12345.68. The expected values are these rounded ones, which lets the
        // comparison below be exact.
        int numSpacings;      // what the file gives back
        double firstSpacing;  // (the file keeps 7 significant digits)
        Values values;
    } const cases[] = {
        {"19 soundings", surveyState(19, 1, 0, 19, {{1, 120}, {2, 110}, {19, 95}}), 19, 1,
         {{1, 120}, {2, 110}, {19, 95}}},
        {"many digits", surveyState(7, 0.1 + 1.0 / 3, 1, 7, {{3, 1.0 / 7}, {7, 12345.6789}}), 7, 0.4333333,
         {{3, 0.1428571}, {7, 12345.68}}},
        {"a point beyond those in use", surveyState(4, 2.5, 0, 19, {{2, 20}, {12, 120}}), 12, 2.5,
         {{2, 20}, {12, 120}}}, // its line raises the count again
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SoundingState &state = c.written;
        // The reader is started with the other array type, 1 for 0 and 0 for 1. The type expected
        // below can then come from the ArrayType line of the text alone and not from the starting
        // value.
        const Reading reading = readLines(1 - int(state.whichArray), linesOf(DataFile::text(state)));
        ASSERT_TRUE(reading.survey);
        const DataFile::Survey &survey = *reading.survey;
        EXPECT_EQ(survey.numSpacings, c.numSpacings);
        EXPECT_EQ(survey.firstSpacing, c.firstSpacing);
        EXPECT_EQ(survey.arrayType, int(state.whichArray));
        EXPECT_EQ(valuesOf(survey.observations), c.values);
        // No message also means that the rounded spacings in the written lines stay within the
        // tolerance of the spacing check.
        EXPECT_TRUE(reading.messages.empty());
    }
}

// ---- The data file in the window

class DataFileInWindow : public FilesWindowTest {
protected:
    // Brings the window to a known start: five soundings from 1 m, a status text that the window
    // does not write itself, the Calculate button enabled and no messages. Opening comes first
    // because it can change the status line, the button and the messages; what differs afterwards
    // is then the work of the next call.
    void openCount5()
    {
        ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count5.txt"))));
        mt->StatusText()->setText(QStringLiteral("Before"));
        mt->CalcButton()->setEnabled(true);
        s->messages.clear();
    }
};

// What happens to the curve depends on what the file changes. More spacings than the five of the
// start, or another first spacing, lead to a new calculation, which disables the Calculate button.
// Another array type marks the model as not yet calculated. Fewer or equally many spacings from
// the same first one leave the status line and the button alone.
TEST_F(DataFileInWindow, OpenDataTakesTheSurveyOver)
{
    const QString recomputed = QStringLiteral("Model shown produced times and curves");
    struct Case {
        const char *file;
        int numSpacings;
        QString firstSpacingField;
        int whichArray;
        QString status; // its start
        bool calcEnabled;
        QStringList observedCells;
        QStringList messages;
    } const cases[] = {
        {"files_data_count10_crlf.txt", 10, "1", 0, recomputed, false, // the survey grew
         {"", "60.0", "", "", "", "", "", "", "", "90.0"}, {}},
        {"files_data_count3_cr.txt", 3, "1", 0, "Before", true, {"55.0", "", ""}, {}},
        {"files_data_spacing2_mixedcase.txt", 5, "2", 0, recomputed, false, // the first spacing changed
         {"", "60.0", "", "", ""}, {}},
        {"files_data_arraytype1.txt", 5, "1", 1, "Model not yet calculated", true, {"", "", "", "40.0", ""}, {}},
        {"files_data_badcounts.txt", 2, "1", 0, "Before", true, {"", "20.0"},
         {illegalCount.c_str(), badIndex.c_str(), badIndex.c_str(), badIndex.c_str(), tooShort.c_str()}},
        {"files_data_measuredspacings.txt", 5, "1", 0, "Before", true, {"120", "110", "95.0", "90.0", "80.0"},
         {"The spacings of this file differ from those of the survey: the line \"Sounding,2,2,110\" gives 2 m, "
          "where point 2 lies at 1.467799 m (first spacing 1 m, 6 spacings per decade). The values were read "
          "by point number."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each case starts again from the five soundings; otherwise "the survey grew" would depend
        // on the case before.
        openCount5();
        // Set to true so that the check for false further down shows that opening clears the flag,
        // and not that it was never set.
        mt->state.dataChanged = true;
        EXPECT_TRUE(mt->OpenData(fixture(QString::fromLatin1(c.file))));
        EXPECT_EQ(mt->state.numSpacings(), c.numSpacings);
        EXPECT_EQ(mt->EditNumSpacing()->Text(), QString::number(c.numSpacings));
        EXPECT_EQ(mt->EditFirstSpacing()->Text(), c.firstSpacingField);
        EXPECT_EQ(int(mt->state.whichArray), c.whichArray);
        EXPECT_EQ(mt->ArraySchlumberger()->Checked(), c.whichArray == 1);
        // The start of the line is enough to tell the outcomes apart; after a calculation more
        // text with the RMS follows it.
        EXPECT_TRUE(mt->StatusText()->Text().startsWith(c.status)) << mt->StatusText()->Text().toStdString();
        EXPECT_EQ(mt->CalcButton()->Enabled(), c.calcEnabled);
        // A point without an observed value gives an empty cell and not a 0, and the list has
        // exactly one row per spacing in use.
        EXPECT_EQ(columnOf(mt->TimesListBox(), 1), c.observedCells);
        EXPECT_EQ(s->messages, c.messages);
        EXPECT_TRUE(mt->FromPlotButton()->Enabled());
        EXPECT_EQ(mt->Title(), QString::fromLatin1(c.file));
        EXPECT_FALSE(mt->state.dataChanged);
        // With the data just read and unchanged, the window counts as modified only on account of
        // the model.
        EXPECT_EQ(mt->isModified(), mt->state.changed);
        // every spacing comes from the geometry
        EXPECT_DOUBLE_EQ(mt->state.observations(2).x, mt->state.sounding(2).x);
    }
}

// The same survey read again without a new curve: the status line's RMS is that of the data
// now shown, as after an edit of an observed value.
TEST_F(DataFileInWindow, TheStatusLineShowsTheRmsOfTheDataRead)
{
    // The window goes by the wording of the status line. After a calculation or an inversion the
    // old RMS, in either notation, is replaced by "RMS = " and the new figure. A model that is not
    // yet calculated has no RMS, and its text stays; the empty head stands for that.
    struct Case {
        const char *name;
        QString before;
        QString head; // of the status line afterwards, followed by the RMS of the new data
    } const cases[] = {
        {"after a forward run", "Model shown produced times and curves\nRMS: 0",
         "Model shown produced times and curves\nRMS = "},
        {"after an inversion", "Model inverted from data, RMS=0.5", "Model inverted from data, RMS = "},
        {"not yet calculated", "Model not yet calculated", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mt->StatusText()->setText(c.before);
        ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_wenner.txt"))));
        // The texts set above claim an RMS of 0 and 0.5. An RMS above 1 for the data read makes
        // sure that a figure left over from before cannot pass for the new one.
        ASSERT_GT(mt->calcRMS(), 1);
        const QString expected = c.head.isEmpty() ? c.before : c.head + QString::fromStdString(Str(mt->calcRMS()));
        EXPECT_EQ(mt->StatusText()->Text(), expected);
    }
}

// A file can fail in three ways here: its survey is refused, it is a model file without soundings,
// or it cannot be read. In each the old survey, title, status line and unsaved mark have to
// remain, so the reader's result may reach the window only after it is known to be usable.
TEST_F(DataFileInWindow, ARefusedFileLeavesTheWindowAsItWas)
{
    openCount5();
    // Unsaved data is the harder case: a failed open that cleared this flag would let the user
    // close the window without being asked.
    mt->state.dataChanged = true;
    const std::vector<double> observed = observedValues();
    struct Case {
        const char *file;
        QStringList messages;
    } const cases[] = {
        {"files_data_negativespacing.txt", {badFirstSpacing.c_str()}},
        {"files_model_twolayers.txt", {noSounding.c_str()}},
        {"files_data_missing.txt", {"Error reading this file.  Sorry."}},
    };
    // The window is not set up again between the cases, because each must leave it as it was.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        s->messages.clear();
        EXPECT_FALSE(mt->OpenData(fixture(QString::fromLatin1(c.file))));
        EXPECT_EQ(s->messages, c.messages);
        EXPECT_EQ(mt->state.numSpacings(), 5);
        EXPECT_EQ(mt->state.firstSpacing(), 1);
        EXPECT_EQ(observedValues(), observed);
        EXPECT_EQ(mt->TimesListBox()->ListCount(), 5);
        EXPECT_EQ(mt->Title(), "files_data_count5.txt");
        EXPECT_EQ(mt->StatusText()->Text(), "Before");
        EXPECT_TRUE(mt->state.dataChanged);
    }
}

TEST_F(DataFileInWindow, SaveDataWritesTheGoldenFile)
{
    // Points count from 1 and the vector from 0, so i = 1 takes 120. Together with the 19
    // soundings of a new window this is the survey that the writer's test compares with the same
    // golden file.
    for (int i = 1; i <= 3; ++i)
        mt->state.observations(i).appResistivity = std::vector<double>{120, 110, 95}[i - 1];
    mt->state.dataChanged = true;
    const FolderItem f = temporaryFile(QStringLiteral("d.txt"));
    EXPECT_TRUE(mt->saveData(f));
    EXPECT_EQ(contentOf(f), QByteArray::fromStdString(fixtureText("files_data_wenner.txt")));
    EXPECT_EQ(mt->Title(), "d.txt");
    EXPECT_FALSE(mt->state.dataChanged);
    EXPECT_EQ(mt->isModified(), mt->state.changed);
}

// With no answer queued the file dialog counts as cancelled. The menu handler returns true even
// then, unlike FileSaveModel_Action, which returns false; the unsaved mark shows whether anything
// was written.
TEST_F(DataFileInWindow, FileSaveDataIsHandledAlsoWhenCancelled)
{
    mt->state.dataChanged = true;
    EXPECT_TRUE(mt->FileSaveData_Action());
    EXPECT_TRUE(mt->state.dataChanged);
    s->saveAnswers.push_back(temporaryFile(QStringLiteral("d.txt")));
    EXPECT_TRUE(mt->FileSaveData_Action());
    EXPECT_FALSE(mt->state.dataChanged);
    EXPECT_EQ(s->saveRequests, (QStringList{"application/text|myDurnixData.txt", "application/text|myDurnixData.txt"}));
}

TEST_F(DataFileInWindow, AFailedSaveTellsAndKeepsTheDataUnsaved)
{
    mt->state.dataChanged = true;
    // No file can be created under /proc, whatever rights the test runs with, so the failure does
    // not depend on the user's permissions.
    EXPECT_FALSE(mt->saveData(FolderItem(QStringLiteral("/proc/myDurnixData.txt")))); // a read-only folder
    ASSERT_EQ(s->messages.size(), 1);
    EXPECT_TRUE(s->messages[0].startsWith("Could not save the file \"/proc/myDurnixData.txt\""));
    EXPECT_TRUE(mt->state.dataChanged);
    // The title takes the file's name after a successful save, so here it keeps the one of the new
    // window.
    EXPECT_EQ(mt->Title(), "Model Table");
}

// Saves a survey, opens a different one and reads the first back. The file is in metres whatever
// unit is displayed, so a first spacing of 0.991 m has to return exactly with kilometres chosen
// too, without a detour through the displayed number.
TEST_F(DataFileInWindow, SavedAndOpenedAgainGivesTheSameSurvey)
{
    struct Case {
        const char *name;
        const char *unit;
        int numSpacings;
        double firstSpacing;
        double firstSpacingRead; // the file keeps 7 significant digits
        const char *array;
    } const cases[] = {
        {"metres", "Unitsmetersm", 19, 1, 1, "ArrayWenner"},
        {"kilometres", "Unitskilometers", 7, 0.991, 0.991, "ArraySchlumberger"}, // 0.991 / 1000 * 1000 is not 0.991
        {"many digits", "Unitsmetersm", 5, 0.1 + 1.0 / 3, 0.4333333, "ArrayWenner"},
        {"few spacings", "Unitsmetersm", 2, 1234.5678, 1234.568, "ArrayWenner"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.unit);
        choose(c.array);
        // The points are sized before the geometry is set, so that there is one for each spacing
        // the geometry asks for.
        mt->state.observations.resize(c.numSpacings);
        ASSERT_TRUE(engine::setGeometry(mt->state, {c.firstSpacing, c.numSpacings}));
        // Gives values to points 1, 3, 5 and so on, such as 34.25 and 36.25, and leaves gaps
        // between them. These numbers fit into seven digits, which is why the observed values can
        // be compared exactly while the first spacing has an expected value of its own.
        for (int i = 1; i <= c.numSpacings; i += 2)
            mt->state.observations(i).appResistivity = 33.25 + i;
        const engine::ArrayType whichArray = mt->state.whichArray;
        const std::vector<double> observed = observedValues();
        const FolderItem f = temporaryFile(QStringLiteral("survey.txt"));
        ASSERT_TRUE(mt->saveData(f));
        // Another survey is opened in between, so that what is checked afterwards comes from the
        // saved file and not from what the window still held.
        ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_count5.txt"))));
        ASSERT_TRUE(mt->OpenData(f));
        EXPECT_EQ(mt->state.numSpacings(), c.numSpacings);
        EXPECT_EQ(mt->state.firstSpacing(), c.firstSpacingRead);
        EXPECT_EQ(mt->state.whichArray, whichArray);
        EXPECT_EQ(observedValues(), observed);
        EXPECT_TRUE(s->messages.isEmpty());
    }
}

TEST_F(DataFileInWindow, AFailedSaveWhenClosingAsksAgain)
{
    mt->state.dataChanged = true;
    using Answer = Services::Answer;
    // the model: Don't Save; the data: Save into a read-only folder, then Cancel Quit
    s->messageAnswers = {Answer::Alternate, Answer::Action, Answer::Cancel};
    s->saveAnswers.push_back(FolderItem(QStringLiteral("/proc/myDurnixData")));
    // True means that the closing is cancelled. The failed save must not count as saved: the
    // question about the data comes a second time, and the window would be lost with its data if
    // closing went on after the error message.
    EXPECT_TRUE(mt->Event_CancelClose(true));
    // One question for the model and two for the data; the model is not asked about again after
    // the data could not be saved.
    ASSERT_EQ(s->dialogs.size(), 3);
    EXPECT_EQ(s->dialogs[1].Message, "Do you want to save changes to the data before closing?");
    EXPECT_EQ(s->dialogs[2].Message, "Do you want to save changes to the data before closing?");
    EXPECT_EQ(s->messages.size(), 1);
    EXPECT_TRUE(mt->state.dataChanged);
}

// The state stays in metres and the display alone is converted: 2 m is 0.002 km. The entry field
// shows the plain number, while the table cell shows three significant digits, 0.00200.
TEST_F(DataFileInWindow, KilometreDisplayShowsTheFirstSpacingInKilometres)
{
    choose("Unitskilometers");
    ASSERT_TRUE(mt->OpenData(fixture(QStringLiteral("files_data_spacing2_mixedcase.txt"))));
    EXPECT_EQ(mt->EditFirstSpacing()->Text(), "0.002");
    EXPECT_EQ(mt->state.firstSpacing(), 2);
    EXPECT_EQ(mt->TimesListBox()->Cell(0, 0), "0.00200");
}
