/*
 * Tests how the preferences file is written and read back, using real files in a temporary
 * configuration folder. Writing turns one Settings record into the nine lines of the whole file;
 * reading gives a list of Stored records, one for each line with a known key, in file order, each
 * holding at most one setting. A TemporaryConfigHome must be alive whenever prefs() is called,
 * because that is what leads the folder lookup to the temporary place.
 */
#include "prefsfile.h"

#include "folderitem.h"
#include "specialfolder.h"
#include "temporaryconfighome.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bounds = WindowBounds;
using Stored = PrefsFile::Stored;

QByteArray fileText(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Replaces any text already at path. A failed ASSERT_TRUE leaves just this function, so the caller
// carries on; the macro also requires the void return type.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The preferences file in the user's preferences folder.
PrefsFile prefs()
{
    return PrefsFile(SpecialFolder::Preferences());
}

// Gives what the reader makes of a preferences file holding exactly this text. Each call has a new
// home, so no row sees the lines of another.
std::optional<std::vector<PrefsFile::Stored>> readText(const QByteArray &text)
{
    const TemporaryConfigHome home;
    writeText(home.prefsPath(), text);
    return prefs().read();
}

// Pins the exact text: key order, a line feed after each line, true and false as words, and
// numbers in short form such as 0.5.
TEST(PrefsFileWriter, WritesTheNineLinesInOrder)
{
    PrefsFile::Settings moved;
    moved.significantDigits = 7;
    moved.rmsCutoff = 0.5;
    moved.iterations = 35;
    moved.showEM31 = false;
    moved.coilSeparation = 3.67;
    moved.arrayType = engine::ArrayType::Schlumberger;
    moved.distanceUnit = 1000;
    moved.modelWindow = {50, 20, 449, 522};
    // Bounds are top, left, height, width. The negative top is written as it stands, -4.
    moved.plotWindow = {-4, 300, 420, 610};

    struct Case { const char *name; PrefsFile::Settings settings; const char *text; };
    const Case cases[] = {
        {"defaults", {},
         "SigDigits,3\nRMScutoff,2\nIterations,20\nShowEM31,true\nCoilSeparation,3.67\n"
         "ArrayType,0\nDistanceUnit,1\nmodelWindow,0,0,0,0\nplotWindow,0,0,0,0\n"},
        {"every setting moved", moved,
         "SigDigits,7\nRMScutoff,0.5\nIterations,35\nShowEM31,false\nCoilSeparation,3.67\n"
         "ArrayType,1\nDistanceUnit,1000\nmodelWindow,50,20,449,522\nplotWindow,-4,300,420,610\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryConfigHome home;
        ASSERT_TRUE(prefs().write(c.settings));
        EXPECT_EQ(fileText(home.prefsPath()), QByteArray(c.text));
    }
}

TEST(PrefsFileWriter, ReplacesTheWholeFile)
{
    const TemporaryConfigHome home;
    // The old file has an unknown key and another line order; neither may survive, as nothing is
    // merged.
    writeText(home.prefsPath(), "plotWindow,1,2,3,4\nColour,blue\nSigDigits,5\n");
    ASSERT_TRUE(prefs().write({}));
    EXPECT_EQ(fileText(home.prefsPath()), PrefsFile::text({}));
}

TEST(PrefsFileWriter, NoFolderWritesNothing)
{
    QTemporaryDir folder;
    // This folder is never created, so it plays a missing preferences folder; write must return
    // false and not make it.
    const QString missing = folder.filePath("gone");
    EXPECT_FALSE(PrefsFile(FolderItem()).write({}));
    EXPECT_FALSE(PrefsFile(FolderItem(missing)).write({}));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(PrefsFileReader, NoFileReadsNothing)
{
    const TemporaryConfigHome home;
    // No value at all, as opposed to the empty list that an existing but empty file gives.
    EXPECT_FALSE(prefs().read().has_value());
    EXPECT_FALSE(PrefsFile(FolderItem()).read().has_value());
}

// One stored record with a single setting filled in.
template <typename Member, typename Value>
Stored with(Member member, Value value)
{
    // Starts with no setting filled in, so equality also proves that the reader left the other
    // settings alone. The pointer to member lets one helper serve fields of different types.
    Stored s;
    s.*member = value;
    return s;
}

// Settings and Stored differ in form: the Schlumberger array type comes back as a true flag, and
// so does unit 1000 as kilometres. Unit 1 would come back as an empty record instead.
TEST(PrefsFileReader, ReadsBackWhatItWrote)
{
    const TemporaryConfigHome home;
    const PrefsFile file = prefs();
    PrefsFile::Settings s;
    // Digits 1, cutoff 0.001 and iterations 1 are the lowest values the reader gives, so they show
    // that a value right on its limit is kept.
    s.significantDigits = 1;
    s.rmsCutoff = 0.001;
    s.iterations = 1;
    s.showEM31 = false;
    s.coilSeparation = 12.125;
    s.arrayType = engine::ArrayType::Schlumberger;
    s.distanceUnit = 1000;
    s.modelWindow = {50, 20, 449, 522};
    s.plotWindow = {60, 500, 420, 610};
    ASSERT_TRUE(file.write(s));

    const std::vector<Stored> expected = {
        with(&Stored::significantDigits, 1),
        with(&Stored::rmsCutoff, 0.001),
        with(&Stored::iterations, 1),
        with(&Stored::showEM31, false),
        with(&Stored::coilSeparation, 12.125),
        with(&Stored::schlumberger, true),
        with(&Stored::kilometres, true),
        with(&Stored::modelWindow, Bounds {50, 20, 449, 522}),
        with(&Stored::plotWindow, Bounds {60, 500, 420, 610}),
    };
    EXPECT_EQ(file.read(), expected);
}

// The rows show these limits: digits 1 to 7, iterations 1 to 1000, cutoff from 0.001 up, window
// top and left within 1000000 either side of 0, height and width 0 to 1000000. A missing or
// unreadable number counts as 0 and is then limited, so RMScutoff,abc gives 0.001. Whole-number
// settings drop their fraction, so 2.9 digits give 2.
TEST(PrefsFileReader, AppliesEachKeyWithinTheDialogsLimits)
{
    // An unknown key or a blank line gives no record, whereas a known key that sets nothing, such
    // as a coil separation of 0, gives an empty one. Hence both {} and {Stored {}} appear as
    // expected lists.
    struct Case { const char *name; const char *text; std::vector<Stored> expected; };
    const Case cases[] = {
        {"empty file", "", {}},
        {"unknown keys and blank lines", "\nColour,red\n,3\nSigDigitsX,4\n", {}},
        {"digits", "SigDigits,4\n", {with(&Stored::significantDigits, 4)}},
        {"digits after iterations", "Iterations,9\nSigDigits,4\n",
         {with(&Stored::iterations, 9), with(&Stored::significantDigits, 4)}},  // one record a line, in order
        {"digits all", "SigDigits,7\n", {with(&Stored::significantDigits, 7)}},
        {"digits missing", "SigDigits\n", {with(&Stored::significantDigits, 1)}},  // the file alone gives 0
        {"digits above all", "SigDigits,9\n", {with(&Stored::significantDigits, 7)}},
        {"digits negative", "SigDigits,-3\n", {with(&Stored::significantDigits, 1)}},
        {"digits fraction", "SigDigits,2.9\n", {with(&Stored::significantDigits, 2)}},
        {"digits twice", "SigDigits,2\nSigDigits,5\n",
         {with(&Stored::significantDigits, 2), with(&Stored::significantDigits, 5)}},
        {"rms half", "RMScutoff,0.5\n", {with(&Stored::rmsCutoff, 0.5)}},
        {"rms zero", "RMScutoff,0\n", {with(&Stored::rmsCutoff, 0.001)}},
        {"rms letters", "RMScutoff,abc\n", {with(&Stored::rmsCutoff, 0.001)}},
        {"rms negative", "RMScutoff,-4\n", {with(&Stored::rmsCutoff, 0.001)}},
        {"iterations", "Iterations,35\n", {with(&Stored::iterations, 35)}},
        {"iterations zero", "Iterations,0\n", {with(&Stored::iterations, 1)}},
        {"iterations huge", "Iterations,1e30\n", {with(&Stored::iterations, 1000)}},
        {"iterations just above the bound", "Iterations,1001\n", {with(&Stored::iterations, 1000)}},
        {"coil", "CoilSeparation,2.5\n", {with(&Stored::coilSeparation, 2.5)}},
        {"coil zero keeps the one in effect", "CoilSeparation,0\n", {Stored {}}},      // the EM31 value would be NaN
        {"coil negative keeps the one in effect", "CoilSeparation,-2\n", {Stored {}}},
        {"coil tiny keeps the one in effect", "CoilSeparation,1e-200\n", {Stored {}}}, // 4/s² overflows
        {"em31 true", "ShowEM31,true\n", {with(&Stored::showEM31, true)}},
        {"em31 letter case and blanks", "showem31, TRUE \n", {with(&Stored::showEM31, true)}},
        {"em31 other word", "ShowEM31,yes\n", {with(&Stored::showEM31, false)}},
        {"em31 missing", "ShowEM31\n", {with(&Stored::showEM31, false)}},
        {"array schlumberger", "ArrayType,1\n", {with(&Stored::schlumberger, true)}},
        {"array two", "ArrayType,2\n", {with(&Stored::schlumberger, false)}},
        {"array missing", "ArrayType\n", {with(&Stored::schlumberger, false)}},
        {"array back to wenner", "ArrayType,1\nArrayType,0\n",
         {with(&Stored::schlumberger, true), with(&Stored::schlumberger, false)}},
        {"kilometres", "DistanceUnit,1000\n", {with(&Stored::kilometres, true)}},
        {"metres", "DistanceUnit,1\n", {Stored {}}},
        {"half a metre", "DistanceUnit,0.5\n", {Stored {}}},
        {"kilometres, then metres", "DistanceUnit,1000\nDistanceUnit,1\n", {with(&Stored::kilometres, true), Stored {}}},
        {"model window", "modelWindow,50,20,449,522\n", {with(&Stored::modelWindow, Bounds {50, 20, 449, 522})}},
        {"model window short", "modelWindow,50,20\n", {with(&Stored::modelWindow, Bounds {50, 20, 0, 0})}},
        {"model window key only", "modelWindow\n", {with(&Stored::modelWindow, Bounds {})}},
        {"model window damaged", "modelWindow,x,20,y,522\n", {with(&Stored::modelWindow, Bounds {0, 20, 0, 522})}},
        {"model window far out", "modelWindow,3e9,-3e9,-5,2000000000\n",
         {with(&Stored::modelWindow, Bounds {1000000, -1000000, 0, 1000000})}},
        {"plot window zeros", "plotWindow,0,0,0,0\n", {with(&Stored::plotWindow, Bounds {})}},
        {"plot window", "plotWindow,60,500,420,610\n", {with(&Stored::plotWindow, Bounds {60, 500, 420, 610})}},
        {"cr line ends", "SigDigits,2\rSigDigits,6\r",
         {with(&Stored::significantDigits, 2), with(&Stored::significantDigits, 6)}},
        {"crlf line ends", "Iterations,5\r\n\r\nIterations,6\r\n",
         {with(&Stored::iterations, 5), with(&Stored::iterations, 6)}},
        {"no last line end", "SigDigits,6", {with(&Stored::significantDigits, 6)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A result without a value never equals a list, so even the empty file row proves that the
        // file was read.
        EXPECT_EQ(readText(c.text), c.expected);
    }
}

} // namespace
