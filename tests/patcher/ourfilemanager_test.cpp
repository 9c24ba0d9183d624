/*
 * Exercises OurFileManager against real files in a scratch folder: telling kinds of files,
 * copying, cloning, moving, expanding, removing, digesting and restoring attributes. Most tests
 * lay out sources through the fixture, call one operation, then read the result back with
 * readApplication, so data, resource fork, type, creator and mode are compared together rather
 * than one by one. Side files named with a leading "._" hold the forks, so a check on a file
 * usually has a twin for its side file. The fault tests put a FailingFileSystem under the bench
 * and repeat one copy, failing it at a later change each time.
 */
#include "failingfilesystem.h"
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patcherbench.h"
#include "propertylistwriter.h"

#include "compress.h"
#include "digest.h"
#include "forkpath.h"
#include "ourfilemanager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace sefrin {
namespace {

using fixtures::FakeFile;
using fixtures::readApplication;
using fixtures::writeFakeFile;
using testing::FailingFileSystem;
using testing::PatcherBench;

// The MD5 of zero bytes, which an empty file must give; a missing file gives an empty string
// instead.
constexpr char kEmptyMD5[] = "d41d8cd98f00b204e9800998ecf8427e";
// 1500000000 seconds in nanoseconds. The cast comes before the multiplication because the product,
// 1.5e18, overflows an int but fits a qint64.
constexpr qint64 kOldTimeNs = qint64(1500000000) * 1000000000;

// A null argument leaves its key out, while "" stores the key with an empty value; the bundle
// cases rely on the difference, with NoClass.app lacking a key and NoNib.app holding an empty one.
QVariantMap info(const char *principal, const char *nib, const char *java)
{
    QVariantMap map;
    if (principal)
        map.insert(QStringLiteral("NSPrincipalClass"), QString::fromUtf8(principal));
    if (nib)
        map.insert(QStringLiteral("NSMainNibFile"), QString::fromUtf8(nib));
    if (java)
        map.insert(QStringLiteral("NSJavaNeeded"), QString::fromUtf8(java));
    return map;
}

// The names in folder that are not its own: temporary leftovers of an interrupted copy.
QStringList temporaryLeftovers(const QString &folder)
{
    QStringList left;
    // Hidden is needed because names that begin with a dot are otherwise passed over, and System
    // because broken links would be.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The whole path is searched, so entries inside a leftover folder count too, and folder
        // must not itself have the marker anywhere in its path.
        if (path.contains(QStringLiteral(".sefrin-")))
            left << path;
    }
    return left;
}

class OurFileManagerTest : public ::testing::Test {
protected:
    QString at(const char *relative) const { return bench.path(QString::fromUtf8(relative)); }

    // ASSERT_TRUE returns only from this helper: a failed write marks the test as failed, but the
    // test body still runs on.
    void writeFile(const char *relative, const QByteArray &data, const QByteArray &fork = {},
                   quint32 mode = 0644)
    {
        ASSERT_TRUE(writeFakeFile(FakeFile{QString(), data, fork, mode, "TEXT", "ttxt", {}}, at(relative)));
    }

    // Compresses bytes into the form that copyFileDecompress expands, so a test can state the
    // expanded content in plain text.
    QByteArray container(const QByteArray &bytes)
    {
        return Compress(bench.console, bench.prompter, bench.strings).compress(bytes).value();
    }

    // Must stay above files: members are built in the order of declaration and destroyed in
    // reverse, and files is built from the services of bench.
    PatcherBench bench;
    OurFileManager files{bench.services()};
};

// Java.app and Flat.app differ only in where Info.plist lies, and both must be found. Each of the
// three cases after them changes one value of the same dictionary, which shows that a Java bundle
// needs a principal class, a nib that is not empty and "YES" in capitals.
TEST_F(OurFileManagerTest, TellsTheKindsOfFiles)
{
    writeFile("plain.txt", "text");
    writeFile("forked", "data", "fork");
    bench.write(QStringLiteral("damaged"), "data");
    // Bytes that are no AppleDouble file, placed where the side file of "damaged" belongs.
    bench.write(QStringLiteral("._damaged"), "no side file");
    QDir().mkpath(at("Empty.app"));
    const auto bundle = [&](const char *name, const QVariantMap &dictionary, const char *where) {
        bench.write(QString::fromUtf8(name) + QString::fromUtf8(where),
                    fixtures::writePropertyList(dictionary));
    };
    bundle("Plain.app", info("App", "Main", nullptr), "/Contents/Info.plist");
    bundle("Java.app", info("App", "Main", "YES"), "/Contents/Info.plist");
    bundle("Flat.app", info("App", "Main", "YES"), "/Info.plist");
    bundle("NoNib.app", info("App", "", "YES"), "/Contents/Info.plist");
    bundle("NoClass.app", info(nullptr, "Main", "YES"), "/Contents/Info.plist");
    bundle("LowerYes.app", info("App", "Main", "yes"), "/Contents/Info.plist");
    struct Case {
        const char *path;
        FileKind kind;
    } const cases[] = {
        {"missing", FileKindMissing},
        {"plain.txt", FileKindDataOnly},
        {"forked", FileKindWithResourceFork},
        {"damaged", FileKindWithResourceFork}, // a fork that cannot be read
        {"Empty.app", FileKindBundle},
        {"Plain.app", FileKindBundle},
        {"Java.app", FileKindJavaBundle},
        {"Flat.app", FileKindJavaBundle},
        {"NoNib.app", FileKindBundle},
        {"NoClass.app", FileKindBundle},
        {"LowerYes.app", FileKindBundle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files.typeOfFile(at(c.path)), c.kind);
    }
    // A folder that cannot be listed is told apart from an empty one: Empty.app above counts as a
    // bundle, this one as no bundle. The file system is declared before the bench that is given
    // its address, so it outlives the bench.
    FailingFileSystem unlistable;
    unlistable.listingFails(true);
    PatcherBench other(&unlistable);
    QDir().mkpath(other.path(QStringLiteral("Folder")));
    EXPECT_EQ(OurFileManager(other.services()).typeOfFile(other.path(QStringLiteral("Folder"))),
              FileKindNoBundle);
}

// The result has three values: 1 when the path itself exists, 2 when the folders above it are
// there or could be made, 0 when they could not. The second call below a/b/c shows that folders
// already present give 2 as well.
TEST_F(OurFileManagerTest, MakesTheFoldersAboveAFile)
{
    writeFile("exists", "x");
    EXPECT_EQ(files.createDirectoryFromFile(at("exists")), 1);
    EXPECT_EQ(files.createDirectoryFromFile(at("a/b/c/file")), 2);
    EXPECT_TRUE(QFileInfo(at("a/b/c")).isDir());
    EXPECT_EQ(files.createDirectoryFromFile(at("a/b/c/other")), 2);
    EXPECT_EQ(files.createDirectoryFromFile(at("exists/below/file")), 0); // a file is in the way
    EXPECT_TRUE(files.createDirectory(at("a/b")));
    EXPECT_FALSE(files.createDirectory(at("exists/x")));
}

TEST_F(OurFileManagerTest, CopiesCarryForksModesAndTimes)
{
    // The mode includes the set-user-ID bit, which a change of owner or a later write can clear,
    // so a copy has to set the mode after those steps.
    writeFile("tool", "#!/bin/sh\n", "tool fork", 04755);
    // A time far in the past, so that a copy which merely got the current time cannot pass.
    bench.fileSystem.setTimes(at("tool"), kOldTimeNs, kOldTimeNs);
    QDir().mkpath(at("Folder.app/Contents"));
    writeFile("Folder.app/Contents/inner", "inner", "inner fork", 0600);
    // The target is relative, so a link copied unchanged leads into the copy and not back to the
    // source.
    QFile::link(QStringLiteral("Contents/inner"), at("Folder.app/link"));
    ::chmod(at("Folder.app").toLocal8Bit().constData(), 0750);

    struct Case {
        const char *name;
        const char *source;
        const char *destination;
        bool workingCopy; // copyFile555
    } const cases[] = {
        {"a file", "tool", "copies/tool", false},
        {"a working copy", "tool", "copies/work", true},
        {"a folder", "Folder.app", "copies/Folder.app", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool done = c.workingCopy ? files.copyFile555(at(c.source), at(c.destination))
                                        : files.copyFile(at(c.source), at(c.destination));
        ASSERT_TRUE(done);
        const FileInfo source = bench.fileSystem.info(at(c.source), Follow::No);
        const FileInfo copy = bench.fileSystem.info(at(c.destination), Follow::No);
        EXPECT_EQ(copy.mode, c.workingCopy ? OurFileManager::kWorkingCopyMode : source.mode);
        // For the folder this holds only if its time is set after its contents are in place, since
        // adding an entry changes the time of a folder.
        EXPECT_EQ(copy.modifiedNs, source.modifiedNs);
        const auto original = readApplication(at(c.source));
        auto copied = readApplication(at(c.destination));
        ASSERT_TRUE(original && copied);
        // The mode of a working copy differs by design and was checked above; the original mode is
        // put in its place so that the comparison below still covers the rest.
        if (c.workingCopy)
            copied->files.front().mode = original->files.front().mode;
        copied->name = original->name;
        EXPECT_EQ(copied->files, original->files); // data, forks, codes and modes
    }
    // symLinkTarget gives an absolute path, so this proves that the link resolves inside the copy.
    EXPECT_EQ(QFile::symLinkTarget(at("copies/Folder.app/link")), at("copies/Folder.app/Contents/inner"));
    EXPECT_TRUE(temporaryLeftovers(at("copies")).isEmpty());
}

// A clone makes its own folders and links but shares the files as hard links. Bytes written in
// place to a file of the clone would therefore change the source too; a file has to be replaced,
// not rewritten, to part the two.
TEST_F(OurFileManagerTest, ClonesShareTheFilesAndCopyTheRest)
{
    QDir().mkpath(at("Folder.app/Contents"));
    writeFile("Folder.app/Contents/inner", "inner", "inner fork", 0600);
    QFile::link(QStringLiteral("Contents/inner"), at("Folder.app/link"));
    ::chmod(at("Folder.app").toLocal8Bit().constData(), 0750);
    // Set last, because creating the link and the files inside has already changed the time of the
    // folder.
    bench.fileSystem.setTimes(at("Folder.app"), kOldTimeNs, kOldTimeNs);

    ASSERT_TRUE(files.cloneTree(at("Folder.app"), at("clone/Folder.app")));

    for (const char *shared : {"/Contents/inner", "/Contents/._inner"}) {
        SCOPED_TRACE(shared);
        const FileInfo source = bench.fileSystem.info(at("Folder.app") + QLatin1String(shared), Follow::No);
        const FileInfo clone = bench.fileSystem.info(at("clone/Folder.app") + QLatin1String(shared), Follow::No);
        // The same inode means one file under two names, hence a link count of 2. The side file is
        // shared in the same way as the data.
        EXPECT_EQ(clone.inode, source.inode);
        EXPECT_EQ(clone.links, 2u);
    }
    const FileInfo folder = bench.fileSystem.info(at("clone/Folder.app"), Follow::No);
    EXPECT_EQ(folder.mode, 0750u);
    EXPECT_EQ(folder.modifiedNs, kOldTimeNs);
    EXPECT_EQ(QFile::symLinkTarget(at("clone/Folder.app/link")), at("clone/Folder.app/Contents/inner"));
    auto clone = readApplication(at("clone/Folder.app"));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->files, readApplication(at("Folder.app"))->files);
    // The clone made above is now in the way, so the second call has to refuse.
    EXPECT_FALSE(files.cloneTree(at("Folder.app"), at("clone/Folder.app"))); // never onto something
}

// Each case moves the same new file, with its fork, onto a different kind of destination. The old
// fork and the old folder must be gone afterwards, and neither the source nor its side file may
// stay behind.
TEST_F(OurFileManagerTest, MovesReplaceInOneStepAndTakeTheSideFileAlong)
{
    const QString elsewhere = QStringLiteral("/dev/shm");
    // A rename works only within one file system, so the last case needs a source on another
    // device. Where /dev/shm is on the same device as the bench, or cannot hold a folder, that
    // case is passed over and the others still count.
    const bool otherFileSystem = bench.fileSystem.info(elsewhere, Follow::Yes).device
        != bench.fileSystem.info(bench.root.path(), Follow::Yes).device;
    QTemporaryDir shm(elsewhere + QStringLiteral("/sefrin-test-XXXXXX"));
    struct Case {
        const char *name;
        bool fromElsewhere;
        const char *before; // what the destination holds: "", "file" or "folder"
    } const cases[] = {
        {"onto nothing", false, ""},
        {"onto a file with a resource fork", false, "file"},
        {"onto a folder", false, "folder"},
        {"from another file system", true, "file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromElsewhere && (!otherFileSystem || !shm.isValid()))
            continue;
        const QString source = c.fromElsewhere ? shm.filePath(QStringLiteral("moved")) : at("moved");
        ASSERT_TRUE(writeFakeFile(FakeFile{QString(), "new", "new fork", 0640, "TEXT", "ttxt", {}}, source));
        // Clears what the case before left behind. The result is not checked, because in the first
        // round there is nothing to remove and removeFile then returns false.
        files.removeFile(at("target"));
        if (QByteArray(c.before) == "file")
            writeFile("target", "old", "old fork");
        if (QByteArray(c.before) == "folder")
            writeFile("target/inside", "old");

        ASSERT_TRUE(files.moveFile(source, at("target")));

        EXPECT_FALSE(files.fileExistsAtPath(source));
        EXPECT_FALSE(files.fileExistsAtPath(sideFilePath(source)));
        // readApplication gives a single file the path ".", so the expected file carries it too.
        EXPECT_EQ(readApplication(at("target"))->files.front(),
                  (FakeFile{".", "new", "new fork", 0640, "TEXT", "ttxt", {}}));
        EXPECT_TRUE(temporaryLeftovers(bench.root.path()).isEmpty());
    }
}

// copyFile refuses a destination that exists, unlike copyFileDecompress, which replaces it. Both
// the data and the fork of the old file are checked, as a refusal that came too late could have
// changed either.
TEST_F(OurFileManagerTest, APlainCopyNeverReplaces)
{
    writeFile("source", "new");
    writeFile("destination", "old", "old fork");
    EXPECT_FALSE(files.copyFile(at("source"), at("destination")));
    EXPECT_FALSE(files.copyFile(at("missing"), at("elsewhere")));
    // A copy without a source must not leave an empty destination.
    EXPECT_FALSE(QFile::exists(at("elsewhere")));
    EXPECT_EQ(bench.read(QStringLiteral("destination")), QByteArray("old"));
    EXPECT_EQ(files.forks().readResourceFork(at("destination")), QByteArray("old fork"));
}

TEST_F(OurFileManagerTest, ReplacingCopiesAndExpansion)
{
    writeFile("plain", "plain data", "plain fork");
    // Zero bytes are no container, yet with decompress set this must be copied and not reported as
    // an error; its fork comes from its own side file.
    writeFile("empty", "", "empty's fork");
    bench.write(QStringLiteral("packed"), container("expanded data"));
    // The fork of an expanded file comes from a second container beside the first, named with
    // "__Sefrin" added. packed-alone has none, so its destination must end up with no fork, even
    // though the old file there had one.
    bench.write(QStringLiteral("packed__Sefrin"), container("expanded fork"));
    bench.write(QStringLiteral("packed-alone"), container("data alone"));
    QDir().mkpath(at("folder/inner"));
    writeFile("folder/inner/file", "in a folder");

    struct Case {
        const char *name;
        const char *source;
        bool decompress;
        const char *oldKind; // what the destination held: "file", "folder" or "none"
        QByteArray data;
        QByteArray fork;
    } const cases[] = {
        {"a file over a file", "plain", false, "file", "plain data", "plain fork"},
        {"a file over a folder", "plain", false, "folder", "plain data", "plain fork"},
        {"a file where nothing was", "plain", false, "none", "plain data", "plain fork"},
        {"expanded, with its fork", "packed", true, "file", "expanded data", "expanded fork"},
        {"expanded, no fork: the old fork goes", "packed-alone", true, "file", "data alone", ""},
        {"an empty source is copied as it is", "empty", true, "file", "", "empty's fork"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own destination, out/1 to out/6, so none sees what another wrote. The
        // check after the loop uses out/1 again, which then holds a file with a fork.
        const QString destination = at("out/") + QString::number(++n);
        if (QByteArray(c.oldKind) == "file")
            writeFakeFile(FakeFile{QString(), "old", "old fork", 0644, {}, {}, {}}, destination);
        else if (QByteArray(c.oldKind) == "folder")
            writeFakeFile(FakeFile{QString(), "old", {}, 0644, {}, {}, {}}, destination + QStringLiteral("/a/b"));
        ASSERT_TRUE(files.copyFileDecompress(at(c.source), destination, c.decompress));
        EXPECT_EQ(bench.fileSystem.readFile(destination, 1024), c.data);
        EXPECT_EQ(files.forks().readResourceFork(destination), c.fork);
    }
    // Replacing a file by a folder must also remove the side file of the old file, or it would
    // stay beside the folder as a fork that belongs to nothing.
    ASSERT_TRUE(files.copyFileDecompress(at("folder"), at("out/1"), false)); // a folder over a file
    EXPECT_EQ(bench.read(QStringLiteral("out/1/inner/file")), QByteArray("in a folder"));
    EXPECT_FALSE(QFile::exists(at("out/._1"))); // the folder has no side file
    EXPECT_TRUE(temporaryLeftovers(at("out")).isEmpty());
    // A prompt means that an error was reported, and none of these copies may report one.
    EXPECT_TRUE(bench.prompter.asked.empty());
}

TEST_F(OurFileManagerTest, AFailedExpansionLeavesTheDestinationAsItWas)
{
    writeFile("destination", "old", "old fork");
    QByteArray damaged = container("expanded data");
    // Flips the lowest bit of the last byte. The size stays the same, so the damage has to be
    // noticed from the content.
    damaged[damaged.size() - 1] = char(damaged.back() ^ 1);
    bench.write(QStringLiteral("damaged"), damaged);
    bench.write(QStringLiteral("good"), container("expanded data"));
    // The data expands well here and only the fork fails, so both have to be expanded before the
    // destination is touched.
    bench.write(QStringLiteral("good__Sefrin"), "not a container");
    for (const char *source : {"damaged", "good"}) {
        SCOPED_TRACE(source);
        // Cleared for each source, so that the size of 1 below means one message for each failure
        // and not a running total.
        bench.prompter.asked.clear();
        EXPECT_FALSE(files.copyFileDecompress(at(source), at("destination"), true));
        EXPECT_EQ(bench.read(QStringLiteral("destination")), QByteArray("old"));
        EXPECT_EQ(files.forks().readResourceFork(at("destination")), QByteArray("old fork"));
        ASSERT_EQ(bench.prompter.asked.size(), 1u);
        EXPECT_EQ(bench.prompter.asked[0].title, QStringLiteral("Error decompressing"));
    }
    EXPECT_FALSE(files.copyFileDecompress(at("missing"), at("destination"), true));
    EXPECT_TRUE(temporaryLeftovers(bench.root.path()).isEmpty());
}

// A copy that fails at any step of its own is reported and leaves the destination exactly as
// it was: nothing is removed before its replacement exists.
TEST(OurFileManagerFaults, EveryFailingStepLeavesTheDestinationWhole)
{
    // Gives each bench the same start. writeFakeFile writes through QFile and not through the
    // FailingFileSystem, so these writes are neither counted nor made to fail.
    const auto prepare = [](PatcherBench &bench) {
        writeFakeFile(FakeFile{QString(), "old data", "old fork", 0640, "TEXT", {}, {}},
                      bench.path(QStringLiteral("app/file")));
        writeFakeFile(FakeFile{QString(), "new data", "new fork", 0755, "APPL", {}, {}},
                      bench.path(QStringLiteral("source/file")));
        writeFakeFile(FakeFile{QString(), "sub", {}, 0644, {}, {}, {}},
                      bench.path(QStringLiteral("source/folder/sub")));
    };
    struct Case {
        const char *name;
        const char *source;
    } const cases[] = {
        {"a file", "source/file"},
        {"a folder", "source/folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Number of changes a copy makes when nothing fails, found by a first run. It sets the end
        // of the loop below, so the loop follows the code when steps are added or removed.
        int changes = 0;
        {
            FailingFileSystem counting;
            PatcherBench bench(&counting);
            prepare(bench);
            OurFileManager files(bench.services());
            ASSERT_TRUE(files.copyFileDecompress(bench.path(QString::fromUtf8(c.source)),
                                                 bench.path(QStringLiteral("app/file")), false));
            changes = counting.changes();
            // Guards against a loop that tests next to nothing: with a count of 0 it would not run
            // at all and the test would pass.
            ASSERT_GT(changes, 3);
        }
        for (int failAt = 1; failAt <= changes; ++failAt) {
            SCOPED_TRACE(failAt);
            FailingFileSystem failing(failAt);
            // A new file system and a new bench for each step, as a copy that failed or succeeded
            // earlier would change the starting state.
            PatcherBench bench(&failing);
            prepare(bench);
            // Has to be read before the copy, as it is the state a failed copy is measured
            // against.
            const auto before = readApplication(bench.path(QStringLiteral("app")));
            OurFileManager files(bench.services());
            const bool copied = files.copyFileDecompress(bench.path(QString::fromUtf8(c.source)),
                                                         bench.path(QStringLiteral("app/file")), false);
            const auto after = readApplication(bench.path(QStringLiteral("app")));
            const auto source = readApplication(bench.path(QString::fromUtf8(c.source)));
            ASSERT_TRUE(after && before && source);
            if (copied) {
                // Only the clean-up of the old entry may have failed: the copy is whole.
                const auto copy = readApplication(bench.path(QStringLiteral("app/file")));
                ASSERT_TRUE(copy);
                // Paths are relative to what was read, so they agree though the names differ: "."
                // on both sides for the file, "/sub" on both sides for the folder.
                EXPECT_EQ(copy->files, source->files);
            } else {
                EXPECT_EQ(after->files, before->files);
                // Needed beside the comparison above, because readApplication lists files only and
                // would miss an empty temporary folder.
                EXPECT_TRUE(temporaryLeftovers(bench.path(QStringLiteral("app"))).isEmpty());
            }
        }
    }
}

TEST_F(OurFileManagerTest, RemovesFilesWithTheirSideFilesAndNeverFollowsLinks)
{
    writeFile("keep/target", "kept");
    writeFile("tree/a/file", "x", "fork");
    // Points outside the tree. Removing the tree must take away the link alone; a walk that
    // followed it would delete keep/target.
    QFile::link(at("keep"), at("tree/link-to-folder"));
    writeFile("single", "x", "fork");
    EXPECT_TRUE(files.removeFile(at("tree")));
    EXPECT_TRUE(files.removeFile(at("single")));
    EXPECT_FALSE(QFile::exists(at("tree")));
    EXPECT_FALSE(QFile::exists(at("._single")));
    EXPECT_EQ(bench.read(QStringLiteral("keep/target")), QByteArray("kept"));
    EXPECT_FALSE(files.removeFile(at("missing")));
    QFile::link(at("nowhere"), at("dangling"));
    // A link counts as existing even when its target does not, as the question is whether the name
    // is taken.
    EXPECT_TRUE(files.fileExistsAtPath(at("dangling")));
    EXPECT_FALSE(files.fileExistsAtPath(at("nowhere")));
}

TEST_F(OurFileManagerTest, DigestsOfFilesAndForks)
{
    writeFile("empty", "");
    writeFile("abc", "abc", "fork");
    EXPECT_EQ(files.md5ForFile(at("empty"), false, false), QString::fromLatin1(kEmptyMD5));
    // The two digests treat a missing file differently: MD5 gives an empty string, while SHA1,
    // further down, gives the digest of zero bytes, so there a missing file looks like an empty
    // one.
    EXPECT_EQ(files.md5ForFile(at("missing"), false, false), QString());
    EXPECT_EQ(files.md5ForFile(at("abc"), false, false), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // The ending names the resource fork of the file before it, so the digest is that of "fork"
    // and not of "abc".
    EXPECT_EQ(files.md5ForFile(at("abc") + QStringLiteral("/..namedfork/rsrc"), false, true),
              lowerHex(md5Digest("fork")));
    EXPECT_EQ(files.sha1ForFile(at("abc"), false), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(files.sha1ForFile(at("missing"), false), lowerHex(sha1Digest(QByteArray())));
    // A leading "~" stands for the home folder of the bench. The file there holds the same bytes
    // as abc, so equal digests show that the path was expanded.
    bench.write(QStringLiteral("home/in-home"), "abc");
    EXPECT_EQ(files.sha1ForFile(QStringLiteral("~/in-home"), false), files.sha1ForFile(at("abc"), false));
}

// Files that span several of the pieces a file is read in, and their edges.
TEST_F(OurFileManagerTest, DigestsTakeEveryPieceOfTheFile)
{
    constexpr qsizetype kMiB = qsizetype(1) << 20;
    QByteArray noise(3 * kMiB + 7, Qt::Uninitialized);
    // The second term makes one mebibyte differ from the next. With i * 131 alone the bytes would
    // repeat every 256, and a piece read twice or out of order would go unnoticed.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + i / 977) & 0xff);
    // One byte, then a mebibyte less one, exact and plus one, where an error at the edge of a
    // piece would show, then three whole mebibytes with 7 bytes over.
    for (const qsizetype size : {qsizetype(1), kMiB - 1, kMiB, kMiB + 1, noise.size()}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = noise.left(size);
        writeFile("file", bytes);
        EXPECT_EQ(files.md5ForFile(at("file"), false, false), lowerHex(md5Digest(bytes)));
        EXPECT_EQ(files.sha1ForFile(at("file"), false), lowerHex(sha1Digest(bytes)));
    }
}

// The peak of the memory the process has held (VmHWM), in KiB, after it has been set back to
// what the process holds now; nullopt where the system does not tell.
std::optional<qint64> peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   1234 kB" loses its first 6 characters and the blanks around it,
        // and the first word left, 1234, is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}

// On Linux, writing 5 to this file sets VmHWM back to the memory held now. False where the file
// cannot be opened, as on systems without /proc.
bool resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// However large the file, a digest holds one piece of it in memory at a time.
TEST_F(OurFileManagerTest, DigestsOfALargeFileHoldLittleOfItInMemory)
{
    constexpr qint64 kFileMiB = 64;
    // The file is 64 MiB, or 65536 KiB, so a digest that held all of it would go four times over
    // this limit of 16384 KiB.
    constexpr qint64 kMostGrowthKiB = 16 * 1024;
    QFile tool(QStringLiteral(SEFRIN_PREBINDING_TOOL));
    ASSERT_TRUE(tool.open(QIODevice::ReadOnly));
    // The second case digests a copy that the tool has worked on, so a tool that runs has to be in
    // place.
    bench.installPrebindingTool(tool.readAll());
    {
        QFile large(at("large"));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        // Written from one buffer of a mebibyte, so the test itself stays small. The block ends
        // before the measuring starts, which closes the file and frees the buffer.
        const QByteArray mebibyte(1 << 20, 'x');
        for (qint64 i = 0; i < kFileMiB; ++i)
            ASSERT_EQ(large.write(mebibyte), mebibyte.size());
    }
    struct Case {
        const char *name;
        std::function<QString()> digest;
    } const cases[] = {
        {"MD5", [&] { return files.md5ForFile(at("large"), false, false); }},
        {"MD5 of the unprebound copy", [&] { return files.md5ForFile(at("large"), true, false); }},
        {"SHA1", [&] { return files.sha1ForFile(at("large"), false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, since the peak only rises and an earlier case would hide the
        // growth of a later one. GTEST_SKIP returns from the whole test, not just from this round.
        if (!resetPeakMemory())
            GTEST_SKIP() << "the system does not let the peak of memory be measured";
        const std::optional<qint64> before = peakMemoryKiB();
        const QString digest = c.digest();
        const std::optional<qint64> after = peakMemoryKiB();
        ASSERT_TRUE(before && after);
        // A digest that failed early would use little memory too, so an empty result must not
        // pass.
        EXPECT_FALSE(digest.isEmpty());
        EXPECT_LT(*after - *before, kMostGrowthKiB);
    }
}

// With prebinding on, the digest is taken from a copy that the tool has changed, so the expected
// value comes from fakeUnprebinding. A file digested with its resource fork keeps its bytes as
// they are, even with prebinding on.
TEST_F(OurFileManagerTest, DigestsOfTheUnpreboundCopy)
{
    bench.installPrebindingTool(fixtures::fakePrebindingToolScript());
    const QByteArray bound = "binary PREBOUND binary";
    writeFile("tool", bound);
    writeFile("forked", bound, "a fork");
    const QString unbound = lowerHex(md5Digest(fixtures::fakeUnprebinding(bound)));
    const QString asItIs = lowerHex(md5Digest(bound));
    struct Case {
        const char *name;
        const char *file;
        bool prebinding;
        bool withRsrc;
        QString md5;
    } const cases[] = {
        {"prebinding on", "tool", true, false, unbound},
        {"prebinding off", "tool", false, false, asItIs},
        {"a file with a resource fork", "forked", true, true, asItIs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.md5ForFile(at(c.file), c.prebinding, c.withRsrc), c.md5);
        EXPECT_EQ(bench.read(QString::fromUtf8(c.file)), bound); // the file itself is untouched
    }
    EXPECT_EQ(files.sha1ForFile(at("tool"), true), lowerHex(sha1Digest(fixtures::fakeUnprebinding(bound))));
    // A tool that ran well writes nothing to the console, and the working copy it was given must
    // be gone from the run folder.
    EXPECT_TRUE(bench.console.lines.isEmpty());
    EXPECT_TRUE(QDir(*bench.runFolder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A tool that is absent, may not be executed or ends with an error must not stop the digest: it
// falls back to the bytes as they are and puts one line on the console.
TEST_F(OurFileManagerTest, APrebindingToolThatCannotRunLeavesTheBytesAsTheyAre)
{
    writeFile("tool", "PREBOUND");
    const QString asItIs = lowerHex(md5Digest("PREBOUND"));
    struct Case {
        const char *name;
        QByteArray script;
        quint32 mode;
        const char *consoleLine;
    } const cases[] = {
        {"no tool", QByteArray(), 0, "ERROR : redo_prebinding not Launched !"},
        {"not executable", fixtures::fakePrebindingToolScript(), 0644, "ERROR : redo_prebinding not Launched !"},
        {"failing", "#!/bin/sh\nexit 3\n", 0755, "Error: Task exited with code 3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the tool of the case before, so that "no tool" and the mode given for each
        // script hold true.
        QFile::remove(bench.resources() + QStringLiteral("/tools/redo_prebinding/redo_prebinding"));
        if (!c.script.isEmpty())
            bench.write(QStringLiteral("Resources/tools/redo_prebinding/redo_prebinding"), c.script, c.mode);
        bench.console.lines.clear();
        EXPECT_EQ(files.md5ForFile(at("tool"), true, false), asItIs);
        EXPECT_EQ(bench.console.lines, QStringList{QString::fromUtf8(c.consoleLine)});
    }
    // A link to a tool outside the resources is not run.
    bench.write(QStringLiteral("outside-tool"), fixtures::fakePrebindingToolScript(), 0755);
    QFile::remove(bench.resources() + QStringLiteral("/tools/redo_prebinding/redo_prebinding"));
    // The script behind the link works and would change the bytes, so an unchanged digest shows
    // that it was not run.
    QFile::link(at("outside-tool"), bench.resources() + QStringLiteral("/tools/redo_prebinding/redo_prebinding"));
    EXPECT_EQ(files.md5ForFile(at("tool"), true, false), asItIs);
}

// Runs the tool that is built with the project, not the script: it has to end without an error,
// hence the empty console, and leave the bytes alone.
TEST_F(OurFileManagerTest, OurOwnPrebindingToolLeavesTheFileAsItIs)
{
    QFile tool(QStringLiteral(SEFRIN_PREBINDING_TOOL));
    ASSERT_TRUE(tool.open(QIODevice::ReadOnly));
    bench.installPrebindingTool(tool.readAll());
    writeFile("tool", "PREBOUND");
    EXPECT_EQ(files.md5ForFile(at("tool"), true, false), lowerHex(md5Digest("PREBOUND")));
    EXPECT_TRUE(bench.console.lines.isEmpty());
}

TEST_F(OurFileManagerTest, AttributesAreRestoredOwnerFirstLockLast)
{
    writeFile("file", "data");
    std::optional<FileAttributes> wanted = files.attributesOfItem(at("file"));
    ASSERT_TRUE(wanted);
    // The file was written without a creation date, so none may be made up; the one set below has
    // to be stored and read back.
    EXPECT_FALSE(wanted->creationDate);
    wanted->posixPermissions = 04750;
    wanted->modifiedNs = kOldTimeNs;
    wanted->creationDate = 1000000000;
    // Only root may give a file to another owner. For other users the owner stays as it was read,
    // and the check on ownerId below still holds.
    const bool root = ::geteuid() == 0;
    if (root) {
        wanted->ownerId = 65534;
        wanted->groupId = 65534;
    }
    ASSERT_TRUE(files.changeFileAttributes(at("file"), *wanted));
    std::optional<FileAttributes> now = files.attributesOfItem(at("file"));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->posixPermissions, 04750u); // set after the owner, so the set-id bit stays
    EXPECT_EQ(now->modifiedNs, kOldTimeNs);
    EXPECT_EQ(now->creationDate, 1000000000);
    EXPECT_EQ(now->ownerId, wanted->ownerId);

    // Clearing a flag that is not set serves as a probe: it fails where the file system has no
    // immutable flag, and the rest of the test then has no meaning.
    if (!root || !bench.fileSystem.setImmutable(at("file"), false))
        return;
    wanted->immutable = true;
    ASSERT_TRUE(files.changeFileAttributes(at("file"), *wanted));
    EXPECT_TRUE(bench.fileSystem.isImmutable(at("file")));
    // An immutable file refuses a change of mode even from root, so the new mode can only take
    // effect once the lock is off. This also leaves the file removable when the bench is cleared
    // away.
    wanted->immutable = false;
    wanted->posixPermissions = 0600;
    ASSERT_TRUE(files.changeFileAttributes(at("file"), *wanted)); // unlocked first, then changed
    EXPECT_FALSE(bench.fileSystem.isImmutable(at("file")));
    EXPECT_EQ(files.attributesOfItem(at("file"))->posixPermissions, 0600u);
}

// The lock has to hold against both ways of losing the file, replacement and removal, without a
// temporary copy staying beside it.
TEST_F(OurFileManagerTest, ALockedDestinationIsNotReplaced)
{
    writeFile("source", "new");
    writeFile("locked", "old");
    if (::geteuid() != 0 || !bench.fileSystem.setImmutable(at("locked"), true))
        GTEST_SKIP() << "needs root and a file system with the immutable flag";
    EXPECT_FALSE(files.copyFileDecompress(at("source"), at("locked"), false));
    EXPECT_FALSE(files.removeFile(at("locked")));
    // Unlocked before the checks, since a locked file could not be deleted with the scratch folder
    // at the end.
    bench.fileSystem.setImmutable(at("locked"), false);
    EXPECT_EQ(bench.read(QStringLiteral("locked")), QByteArray("old"));
    EXPECT_TRUE(temporaryLeftovers(bench.root.path()).isEmpty());
}

} // namespace
} // namespace sefrin
