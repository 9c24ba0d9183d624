/*
 * Runs the file classes against real files in temporary folders: reading lines from text,
 * replacing a file through an output stream, naming the children and parents of folders, splitting
 * a comma-separated line, and reading files below one folder. Two helpers do the shared work, one
 * putting raw bytes on disk and the other draining a stream into a list of lines. Tests with many
 * variants walk a table under a scoped trace, so a failure names its case. A refused read shows as
 * a null stream, or from the folder reader as a result other than Done.
 */
#include "folderitem.h"
#include "keyedline.h"
#include "openfolder.h"
#include "specialfolder.h"
#include "textinputstream.h"
#include "textoutputstream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Replaces whatever the file held. A failed assertion leaves only this helper, so the calling test
// still goes on. The file closes as the helper returns, which puts all the bytes in place before
// the caller reads them.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A null stream gives the same empty list as an empty file, so a test that must tell them apart
// has to look at the stream itself.
QStringList readLines(const FolderItem &file)
{
    QStringList lines;
    auto in = file.OpenAsTextFile();
    while (in && !in->isEOF())
        lines << in->ReadLine();
    return lines;
}

} // namespace

TEST(TextInputStream, EveryKindOfLineEndEndsALine)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    };
    // CR followed by LF is one end, not two: "a\r\nb\rc\nd" gives four lines, where splitting at
    // both characters would add an empty one after "a". An end after the last line adds no line
    // either, so "a,1\nb,2\n" gives two.
    const Case cases[] = {
        {"LF", "a,1\nb,2\n", {"a,1", "b,2"}},
        {"CRLF", "a,1\r\nb,2\r\n", {"a,1", "b,2"}},
        {"CR", "a,1\rb,2\r", {"a,1", "b,2"}},
        {"mixed, last line without end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty lines kept", "a\n\nb\n", {"a", "", "b"}},
        {"empty file", "", {}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        writeBytes(path, c.bytes);
        EXPECT_EQ(readLines(FolderItem(path)), c.lines);
    }
}

TEST(TextInputStream, AMissingFileOrAFolderGivesNoStream)
{
    QTemporaryDir dir;
    EXPECT_EQ(FolderItem(dir.filePath(QStringLiteral("none.txt"))).OpenAsTextFile(), nullptr);
    EXPECT_EQ(FolderItem(dir.path()).OpenAsTextFile(), nullptr);
    EXPECT_EQ(FolderItem().OpenAsTextFile(), nullptr);
}

TEST(TextInputStream, AFileAboveTheSizeBoundIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing sets the length without the test having to write that many bytes.
    ASSERT_TRUE(file.resize(TextInputStream::maximumBytes)); // at the bound: read
    file.close();
    EXPECT_NE(FolderItem(path).OpenAsTextFile(), nullptr);
    // One byte more is enough to be refused, so the bound itself is the largest size that opens.
    ASSERT_TRUE(QFile(path).resize(TextInputStream::maximumBytes + 1));
    EXPECT_EQ(FolderItem(path).OpenAsTextFile(), nullptr);
}

TEST(TextOutputStream, WritesLinesWithLineFeedsAndReplacesTheFileOnClose)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath(QStringLiteral("out.txt")));
    writeBytes(file.AbsolutePath(), "old\n");
    auto out = file.CreateTextFile();
    ASSERT_NE(out, nullptr);
    out->WriteLine(QStringLiteral("Layer,1,9e+10,100"));
    // The old line is still there after WriteLine, so what is written must be held elsewhere until
    // Close puts it in place.
    EXPECT_EQ(readLines(file), QStringList{"old"}); // untouched until closed
    EXPECT_TRUE(out->Close());
    QFile f(file.AbsolutePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes, since readLines drops the line ends and could not tell LF from CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("Layer,1,9e+10,100\n"));
}

TEST(TextOutputStream, AFileInAMissingFolderCannotBeCreated)
{
    QTemporaryDir dir;
    EXPECT_EQ(FolderItem(dir.filePath(QStringLiteral("no/such/out.txt"))).CreateTextFile(), nullptr);
}

TEST(FolderItem, ChildAndParentNameItemsWhetherOrNotTheyExist)
{
    QTemporaryDir dir;
    const FolderItem root(dir.path());
    const FolderItem help = root.Child(QStringLiteral("Help"));
    EXPECT_FALSE(help.Exists());
    EXPECT_EQ(help.Name(), QStringLiteral("Help"));
    EXPECT_EQ(help.Parent(), root);
    ASSERT_TRUE(help.CreateAsFolder());
    EXPECT_TRUE(help.Exists());
    EXPECT_TRUE(help.Directory());
    EXPECT_EQ(root.Count(), 1);
    // Items count from 1, and an index past Count gives a null item instead of failing.
    EXPECT_EQ(root.Item(1), help);
    EXPECT_TRUE(root.Item(2).isNull());
}

TEST(SpecialFolder, PreferencesFollowXdgConfigHome)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(SpecialFolder::Preferences(), FolderItem(dir.path()));
    qputenv("XDG_CONFIG_HOME", old);
}

TEST(FolderItem, AChildNameNeverReachesOutOfItsFolder)
{
    QTemporaryDir dir;
    const FolderItem root(dir.path());
    // The dot names and the empty name stand for no entry of their own, and the others hold a
    // separator. Each has to give a null item, while a name that merely starts with dots stays
    // valid.
    for (const char *name : {"..", ".", "", "../etc", "a/b", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(root.Child(QString::fromLatin1(name)).isNull());
    }
    EXPECT_EQ(root.Child(QStringLiteral("..hidden")).Name(), QStringLiteral("..hidden")); // still one name
}

TEST(TextInputStream, AHeadHoldsTheWholeLinesWithinIt)
{
    struct Case
    {
        const char *name;
        qint64 headBytes;
        QStringList lines;
    };
    // The file has 11 bytes. The first 6 are "a,1\nb,", so the unfinished second line is dropped;
    // the first 8 stop right after the second line end, so both lines count. A head of 100 covers
    // the whole file, and then the last line counts although nothing ends it.
    const Case cases[] = {
        {"cut inside the second line", 6, {"a,1"}},
        {"cut on a line end", 8, {"a,1", "b,2"}},
        {"the whole file", 100, {"a,1", "b,2", "c,3"}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    writeBytes(path, "a,1\nb,2\nc,3");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        const auto in = TextInputStream::OpenHead(FolderItem(path), c.headBytes);
        while (in && !in->isEOF())
            lines << in->ReadLine();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextInputStream, OnlyARegularFileIsReadAndOpeningNeverWaits)
{
    QTemporaryDir dir;
    const FolderItem pipe(dir.filePath(QStringLiteral("pipe")));
    ASSERT_EQ(mkfifo(pipe.NativePath().constData(), 0600), 0);
    EXPECT_EQ(pipe.OpenAsTextFile(), nullptr); // no writer: opening it blocking would wait for one
    EXPECT_EQ(TextInputStream::OpenHead(pipe, 100), nullptr);
    // A device like this reports no length, so the size bound alone would not turn it away.
    EXPECT_EQ(FolderItem(QStringLiteral("/dev/zero")).OpenAsTextFile(), nullptr); // endless
}

TEST(KeyedLine, KeepsTheFirstFieldsAndCountsAll)
{
    // Six commas in the text and 10,000,000 after it make 10,000,006, hence 10,000,007 fields.
    // Fields count from 1 with the key as the first, so field 4 is "3" and the last one kept,
    // field 5, is "4". The "5" after it is counted but reads as empty.
    const std::string commas = "Layer,1,2,3,4,5,6" + std::string(10'000'000, ',');
    const KeyedLine line(commas);
    EXPECT_EQ(line.fieldCount(), 10'000'007u);
    EXPECT_TRUE(line.isKey("layer"));
    EXPECT_EQ(line.field(KeyedLine::keptFields), "4");
    EXPECT_EQ(line.field(KeyedLine::keptFields + 1), "");
    EXPECT_EQ(line.number(4), 3);
}

TEST(OpenFolder, ReadsTextFilesBelowItAndNothingThatLeavesIt)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("root/sub")));
    writeBytes(dir.filePath(QStringLiteral("root/sub/page.htm")), "below");
    writeBytes(dir.filePath(QStringLiteral("outside.htm")), "outside");
    const QString root = dir.filePath(QStringLiteral("root"));
    // A relative link is resolved from the folder that holds it, so the first stays below the root
    // and the second climbs out. The third names a file that does lie below, but by a path from
    // the top of the file system.
    QFile::link(QStringLiteral("sub/page.htm"), root + QStringLiteral("/near.htm"));
    QFile::link(QStringLiteral("../outside.htm"), root + QStringLiteral("/out.htm"));
    QFile::link(root + QStringLiteral("/sub/page.htm"), root + QStringLiteral("/absolute.htm"));
    QFile::link(QStringLiteral("sub/none.htm"), root + QStringLiteral("/dangling.htm"));
    ASSERT_EQ(mkfifo(QFile::encodeName(root + QStringLiteral("/pipe.htm")).constData(), 0600), 0);
    QFile huge(root + QStringLiteral("/huge.htm"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(TextInputStream::maximumBytes + 1));
    huge.close();
    struct Case
    {
        const char *path;
        OpenFolder::Read read;
        const char *bytes;
    };
    // Undecided is for a path or link that leads out of the folder or restarts from the top;
    // NoFile is for what is absent or no readable regular file. An absolute path passed in gives
    // NoFile, unlike a link with an absolute target.
    const Case cases[] = {
        {"sub/page.htm", OpenFolder::Read::Done, "below"},
        {"near.htm", OpenFolder::Read::Done, "below"},              // a link that stays below
        {"out.htm", OpenFolder::Read::Undecided, ""},               // a link out of it
        {"absolute.htm", OpenFolder::Read::Undecided, ""},          // named from the root
        {"sub/../../outside.htm", OpenFolder::Read::Undecided, ""}, // up and out
        {"/etc/hostname", OpenFolder::Read::NoFile, ""},
        {"none.htm", OpenFolder::Read::NoFile, ""},
        {"dangling.htm", OpenFolder::Read::NoFile, ""},
        {"sub/page.htm/x", OpenFolder::Read::NoFile, ""},
        {"sub", OpenFolder::Read::NoFile, ""},      // a folder
        {"pipe.htm", OpenFolder::Read::NoFile, ""}, // never waited for
        {"huge.htm", OpenFolder::Read::NoFile, ""},
        {"", OpenFolder::Read::NoFile, ""},
    };
    const OpenFolder folder{FolderItem(root)};
    // One buffer serves every case, so a read that gives nothing must also empty it: out.htm
    // expects no bytes right after near.htm left "below" there.
    QByteArray bytes = "from before";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folder.ReadTextFile(QByteArray(c.path), bytes), c.read);
        EXPECT_EQ(bytes, QByteArray(c.bytes));
    }
    EXPECT_EQ(OpenFolder(FolderItem(dir.filePath(QStringLiteral("missing")))).ReadTextFile("x", bytes),
              OpenFolder::Read::NoFile);
}
