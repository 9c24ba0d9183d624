/*
 * Checks the file layer on a real disk: LinuxFileSystem's reads, creations, copies, removals and
 * renames, then RunFolder and Forks, which are built on it. Each test lays out files and links in
 * a bench's folder, calls one operation and looks at both its answer and the disk. Much of it
 * concerns links: reads may follow them under conditions, while changes act on the link or refuse.
 */
#include "patcherbench.h"

#include "forks.h"
#include "runfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace sefrin {
namespace {

using testing::PatcherBench;

TEST(LinuxFileSystem, ReadsBeneathAFolderOnly)
{
    PatcherBench bench;
    bench.write(QStringLiteral("Resources/Patch1/patch.plist"), "inside");
    // This file lies beside the folder Resources, one level above what the reads below may reach.
    bench.write(QStringLiteral("secret"), "outside");
    QDir().mkpath(bench.path(QStringLiteral("Resources/links")));
    // The first argument is the text the link holds. A relative one counts from the link's own
    // folder, so "../../secret" leaves Resources, while "../Patch1/patch.plist" climbs one level
    // and stays in it.
    QFile::link(bench.path(QStringLiteral("secret")), bench.path(QStringLiteral("Resources/links/absolute")));
    QFile::link(QStringLiteral("../../secret"), bench.path(QStringLiteral("Resources/links/climbing")));
    QFile::link(QStringLiteral("../Patch1/patch.plist"), bench.path(QStringLiteral("Resources/links/inside")));
    struct Case {
        const char *relative;
        bool read;
    } const cases[] = {
        {"Patch1/patch.plist", true},
        {"links/inside", true}, // a link that stays beneath is followed
        {"../secret", false},
        {"Patch1/../../secret", false},
        {"links/absolute", false},
        {"links/climbing", false},
        {"/etc/passwd", false},
        {"", false},
        {"Patch1", false}, // a folder is not a file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.relative);
        const std::optional<QByteArray> bytes = bench.fileSystem.readFileBeneath(
            bench.resources(), QString::fromUtf8(c.relative), 1024);
        EXPECT_EQ(bytes.has_value(), c.read);
    }
    // The file has 6 bytes and the limit is 5: the answer is nothing at all, not the first 5
    // bytes.
    EXPECT_EQ(bench.fileSystem.readFileBeneath(bench.resources(), QStringLiteral("Patch1/patch.plist"), 5),
              std::nullopt); // larger than allowed
}

TEST(LinuxFileSystem, NewFilesAreNeverWrittenThroughWhatExists)
{
    PatcherBench bench;
    bench.write(QStringLiteral("target"), "keep");
    QFile::link(bench.path(QStringLiteral("target")), bench.path(QStringLiteral("link")));
    FileSystem &fs = bench.fileSystem;
    // createFile makes a new entry or fails. A name that is taken counts as existing even when it
    // is a link, so the bytes of "target" stay.
    EXPECT_FALSE(fs.createFile(bench.path(QStringLiteral("target")), "new", 0600));
    EXPECT_FALSE(fs.createFile(bench.path(QStringLiteral("link")), "new", 0600));
    EXPECT_EQ(bench.read(QStringLiteral("target")), QByteArray("keep"));
    // The mode is set in full, with the set-user-ID bit.
    EXPECT_TRUE(fs.createFile(bench.path(QStringLiteral("fresh")), "new", 04711));
    EXPECT_EQ(fs.info(bench.path(QStringLiteral("fresh")), Follow::No).mode, 04711u);
    EXPECT_EQ(fs.info(bench.path(QStringLiteral("link")), Follow::No).kind, EntryKind::Symlink);
    EXPECT_EQ(fs.info(bench.path(QStringLiteral("link")), Follow::Yes).kind, EntryKind::File);
    EXPECT_FALSE(fs.setMode(bench.path(QStringLiteral("link")), 0777)); // never the link's target
    EXPECT_EQ(fs.info(bench.path(QStringLiteral("target")), Follow::No).mode, 0644u);
}

TEST(LinuxFileSystem, CopiesMakeNewFilesOfRegularFilesOnly)
{
    PatcherBench bench;
    // 3 * 1024 * 1024 + 17 = 3145745 bytes, no multiple of a block, so a last partial piece has to
    // be copied as well. The single '\r' would show a copy that changes line ends.
    QByteArray large(3 * 1024 * 1024 + 17, 'x'); // more than one pass of the system's copy may move
    large[12345] = '\r';
    bench.write(QStringLiteral("large"), large);
    bench.write(QStringLiteral("empty"), "");
    bench.write(QStringLiteral("taken"), "keep");
    QDir().mkpath(bench.path(QStringLiteral("folder")));
    QFile::link(bench.path(QStringLiteral("large")), bench.path(QStringLiteral("link")));
    struct Case {
        const char *name;
        const char *source;
        const char *target;
        bool copied;
    } const cases[] = {
        {"a large file", "large", "copy-of-large", true},
        {"an empty file", "empty", "copy-of-empty", true},
        {"through a link to a file", "link", "copy-of-link", true},
        {"onto an existing file", "large", "taken", false},
        {"onto a link", "empty", "link", false},
        {"of a folder", "folder", "copy-of-folder", false},
        {"of nothing", "missing", "copy-of-missing", false},
    };
    FileSystem &fs = bench.fileSystem;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = bench.path(QString::fromUtf8(c.source));
        const QString target = bench.path(QString::fromUtf8(c.target));
        // State of the target before the copy. For a target that does not exist it records that
        // nothing was there, so a refused copy must leave nothing there either.
        const FileInfo before = fs.info(target, Follow::No);
        const std::optional<QByteArray> targetBytes = fs.readFile(target, large.size());
        // The new file gets the mode passed here, not the mode of its source.
        EXPECT_EQ(fs.createFileCopy(source, target, 0700), c.copied);
        if (c.copied) {
            EXPECT_EQ(fs.readFile(target, large.size()), fs.readFile(source, large.size()));
            EXPECT_EQ(fs.info(target, Follow::No).mode, 0700u);
        } else {
            EXPECT_EQ(fs.info(target, Follow::No).kind, before.kind); // nothing made or left behind
            EXPECT_EQ(fs.readFile(target, large.size()), targetBytes);
        }
    }
    // The case "onto a link" copied an empty file onto a link to "large". Had it gone through the
    // link, this file would now be empty.
    EXPECT_EQ(fs.readFile(bench.path(QStringLiteral("large")), large.size()), large);
    EXPECT_EQ(fs.readFile(bench.path(QStringLiteral("large")), large.size() - 1), std::nullopt);
}

TEST(LinuxFileSystem, RemovesOneEntryNeverWhatALinkLeadsTo)
{
    PatcherBench bench;
    bench.write(QStringLiteral("file"), "bytes");
    QDir().mkpath(bench.path(QStringLiteral("empty")));
    bench.write(QStringLiteral("full/inside"), "bytes");
    QFile::link(bench.path(QStringLiteral("full")), bench.path(QStringLiteral("link")));
    struct Case {
        const char *name;
        bool removed;
    } const cases[] = {
        {"file", true},
        {"empty", true},
        {"full", false}, // a folder goes only when it is empty
        {"link", true},  // the link, not the folder it leads to
        {"missing", false},
    };
    FileSystem &fs = bench.fileSystem;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = bench.path(QString::fromUtf8(c.name));
        EXPECT_EQ(fs.removeEntry(path), c.removed);
        // Of the five names just "full" is still there: "missing" was not removed but never
        // existed.
        EXPECT_EQ(fs.info(path, Follow::No).exists(), !c.removed && std::string(c.name) != "missing");
    }
    // Neither the attempt on the folder nor the removal of the link to it touched what is inside.
    EXPECT_EQ(bench.read(QStringLiteral("full/inside")), QByteArray("bytes"));
}

TEST(LinuxFileSystem, RenamesReplaceRefuseOrExchange)
{
    PatcherBench bench;
    FileSystem &fs = bench.fileSystem;
    const QString a = bench.path(QStringLiteral("a"));
    const QString b = bench.path(QStringLiteral("b"));
    bench.write(QStringLiteral("a"), "A");
    bench.write(QStringLiteral("b"), "B");
    // Both names exist, so NoReplace refuses. Exchange then swaps them, which leaves "B" under a,
    // and Replace moves that "B" over the "A" under b.
    EXPECT_FALSE(fs.rename(a, b, RenameMode::NoReplace));
    EXPECT_TRUE(fs.rename(a, b, RenameMode::Exchange));
    EXPECT_EQ(bench.read(QStringLiteral("a")), QByteArray("B"));
    EXPECT_EQ(bench.read(QStringLiteral("b")), QByteArray("A"));
    EXPECT_TRUE(fs.rename(a, b, RenameMode::Replace));
    EXPECT_FALSE(fs.info(a, Follow::No).exists());
    EXPECT_EQ(bench.read(QStringLiteral("b")), QByteArray("B"));
}

// Clearing and setting the immutable attribute needs root; a file system without it reports
// every file as not immutable, and the test has nothing to show there.
TEST(LinuxFileSystem, TheImmutableFlagLocksAFileAsRoot)
{
    PatcherBench bench;
    FileSystem &fs = bench.fileSystem;
    const QString file = bench.path(QStringLiteral("locked"));
    bench.write(QStringLiteral("locked"), "data");
    if (::geteuid() != 0)
        GTEST_SKIP() << "setting the immutable flag needs root";
    if (!fs.setImmutable(file, true))
        GTEST_SKIP() << "this file system has no immutable flag";
    // Root passes the ordinary permission checks, so the refusals below come from the flag and not
    // from the file's mode.
    EXPECT_TRUE(fs.isImmutable(file));
    EXPECT_FALSE(fs.removeEntry(file));
    EXPECT_FALSE(fs.rename(file, bench.path(QStringLiteral("moved")), RenameMode::NoReplace));
    EXPECT_FALSE(fs.setMode(file, 0600));
    // The flag has to go before the file can: an immutable file cannot be removed, even by root.
    EXPECT_TRUE(fs.setImmutable(file, false));
    EXPECT_FALSE(fs.isImmutable(file));
    EXPECT_TRUE(fs.removeEntry(file));
    EXPECT_FALSE(fs.isImmutable(bench.path(QStringLiteral("missing"))));
}

TEST(RunFolder, IsPrivateAndGoesWithTheRun)
{
    PatcherBench bench;
    RunFolder folder(bench.fileSystem, bench.root.path());
    const std::optional<QString> path = folder.path();
    ASSERT_TRUE(path);
    EXPECT_EQ(bench.fileSystem.info(*path, Follow::No).mode, 0700u);
    // The name asked for is no more than a hint: slashes do not get through, so the path stays
    // directly in the run's folder, and asking twice gives two different paths.
    const std::optional<QString> first = folder.newPath(QStringLiteral("../../escape"));
    const std::optional<QString> second = folder.newPath(QStringLiteral("../../escape"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->startsWith(*path + u'/'));
    EXPECT_FALSE(first->mid(path->size() + 1).contains(u'/'));
    // newPath reserves a name but makes no file, or this exclusive creation would fail.
    EXPECT_TRUE(bench.fileSystem.createFile(*first, "copy", 0700));
    QDir().mkpath(*path + QStringLiteral("/inner"));
    // The folder now holds a file and another folder, so clear() has to remove the contents before
    // the folder itself.
    folder.clear();
    EXPECT_FALSE(bench.fileSystem.info(*path, Follow::No).exists());
    const std::optional<QString> again = folder.path();
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *path); // a new folder, made exclusively
}

TEST(Forks, TheResourceForkLivesInTheSideFile)
{
    PatcherBench bench;
    Forks forks(bench.fileSystem);
    const QString file = bench.path(QStringLiteral("file"));
    bench.write(QStringLiteral("file"), "data");
    // An existing file without a side file has an empty resource fork; a missing file has none,
    // which is nullopt. Callers can tell the two apart.
    EXPECT_EQ(forks.readResourceFork(file), QByteArray());
    // A path with "/..namedfork/rsrc" at its end, as macOS writes it, means the resource fork of
    // the file before it. readFork and writeFork take such paths and plain ones.
    EXPECT_EQ(forks.readFork(file + QStringLiteral("/..namedfork/rsrc")), QByteArray());
    EXPECT_EQ(forks.readResourceFork(bench.path(QStringLiteral("missing"))), std::nullopt);

    EXPECT_TRUE(forks.writeFork(file + QStringLiteral("/..namedfork/rsrc"), "fork"));
    EXPECT_EQ(forks.readFork(file + QStringLiteral("/..namedfork/rsrc")), QByteArray("fork"));
    EXPECT_EQ(forks.readFork(file), QByteArray("data"));
    FinderInfo info;
    info.setType("APPL");
    EXPECT_TRUE(forks.setFinderInfo(file, info));
    EXPECT_EQ(forks.finderInfo(file).type(), QByteArray("APPL"));
    // Fork, Finder information and creation date share one side file, so setting one of them has
    // to keep the others.
    EXPECT_EQ(forks.readResourceFork(file), QByteArray("fork"));
    EXPECT_TRUE(forks.setCreationDate(file, 1234567890));
    EXPECT_EQ(forks.creationDate(file), 1234567890);

    // Emptying the fork and the Finder information is not enough to drop the side file while
    // another entry remains.
    EXPECT_TRUE(forks.writeResourceFork(file, QByteArray()));
    EXPECT_TRUE(forks.setFinderInfo(file, FinderInfo()));
    EXPECT_TRUE(QFile::exists(bench.path(QStringLiteral("._file")))); // still holds the date

    // Bytes that cannot be parsed give nullopt, not an empty fork, so damage is not mistaken for a
    // file without one.
    bench.write(QStringLiteral("._file"), "not a side file");
    EXPECT_EQ(forks.readResourceFork(file), std::nullopt);
    EXPECT_FALSE(forks.writeResourceFork(file, "x")); // a damaged side file is not overwritten
    EXPECT_EQ(bench.read(QStringLiteral("._file")), QByteArray("not a side file"));
}

} // namespace
} // namespace sefrin
