/*
 * Saves real files in a temporary folder and checks what is left on disk afterwards. The failure
 * tests follow one path: save an old content, provoke an error, then compare the returned reason,
 * and in most of them the old bytes or the folder's entries, with what they should be. Faults and
 * limits are objects that act while they live, so they sit in blocks of their own that end before
 * the helpers read the disk.
 */
#include "savedfile.h"

#include "failingfilecalls.h"
#include "filesizelimit.h"
#include "folderitem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's bytes, read by its own name's bytes.
QByteArray bytesOf(const QByteArray &path)
{
    // Opened through the system call with the bytes as given, so a name that is not valid UTF-8 is
    // found too.
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    // One read of at most 4096 bytes; a longer file would come back cut, so contents compared
    // through this helper must stay below that.
    QByteArray bytes(4096, '\0');
    const ssize_t got = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    // A failed read gives -1, which becomes an empty array and so stays distinct from "<missing>".
    bytes.truncate(qMax<ssize_t>(got, 0));
    return bytes;
}

// Every entry of the folder, hidden ones included: a save leaves nothing of its own behind.
QStringList entriesOf(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder of its
// own.
class SaveFile : public ::testing::Test
{
protected:
    FolderItem file(const QByteArray &name) const
    {
        // Joined as bytes, so the name reaches the file system without passing through a QString.
        return FolderItem::fromNativePath(QFile::encodeName(folder.path()) + '/' + name);
    }

    QTemporaryDir folder;
};

TEST_F(SaveFile, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    const FolderItem f = file("f.txt");
    // The old content is longer than the new one, so a save that wrote over the file without
    // shortening it would leave a visible tail.
    ASSERT_TRUE(saveFile(f, "a much longer old content\n"));
    ASSERT_EQ(::chmod(f.NativePath().constData(), 0640), 0);
    ASSERT_TRUE(saveFile(f, "new\n"));
    EXPECT_EQ(bytesOf(f.NativePath()), "new\n");
    struct stat info;
    ASSERT_EQ(::stat(f.NativePath().constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(folder), QStringList{"f.txt"});
}

TEST_F(SaveFile, AReadOnlyFileStaysRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    const FolderItem f = file("f.txt");
    ASSERT_TRUE(saveFile(f, "old\n"));
    // Renaming a new file over this one would need write permission on the folder only, so the
    // refusal has to come from the file's own mode.
    ASSERT_EQ(::chmod(f.NativePath().constData(), 0444), 0);
    QString reason;
    EXPECT_FALSE(saveFile(f, "new\n", &reason));
    EXPECT_EQ(reason, qt_error_string(EACCES));
    EXPECT_EQ(bytesOf(f.NativePath()), "old\n");
}

TEST_F(SaveFile, EveryFailureKeepsTheOldFileAndGivesTheSystemsReason)
{
    const FolderItem f = file("f.txt");
    const QByteArray old = "old line\n";
    const QByteArray bytes = "Layer,1,10,100\nLayer,2,9e+10,250\n";
    for (const SaveFault &fault : everySaveFault(bytes.size())) {
        SCOPED_TRACE(fault.name.toStdString());
        // Written afresh in each round, before the fault is active, so a fault that did damage the
        // file cannot spoil the next case.
        ASSERT_TRUE(saveFile(f, old));
        QString reason;
        bool saved = true;
        {
            // Lives only for the one save; the checks below make file calls of their own, which
            // must not fail.
            const FailingFileCalls failing(fault);
            saved = saveFile(f, bytes, &reason);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason, qt_error_string(fault.error));
        EXPECT_EQ(bytesOf(f.NativePath()), old);
        EXPECT_EQ(entriesOf(folder), QStringList{"f.txt"});
    }
}

TEST_F(SaveFile, AFileSizeLimitGivesItsOwnReason)
{
    const FolderItem f = file("f.txt");
    ASSERT_TRUE(saveFile(f, "old\n"));
    QString reason;
    bool saved = true;
    {
        // The new content has 15 bytes and breaks the limit of 5 partway through, while the 4
        // bytes of "old\n" are already on disk.
        const FileSizeLimit cut(5);
        saved = saveFile(f, "Layer,1,10,100\n", &reason);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, qt_error_string(EFBIG));
    EXPECT_EQ(bytesOf(f.NativePath()), "old\n");
}

TEST_F(SaveFile, NamesUpToTheLongestTheFolderTakesAreSaved)
{
    for (int length : {249, 252, 255}) {
        SCOPED_TRACE(length);
        // The extension counts towards the length: for 255 that is 251 letters and ".txt". A
        // temporary name made by adding even one byte to it would be too long for a folder that
        // takes 255, so the save cannot depend on such a name.
        const QByteArray name = QByteArray(length - 4, 'n') + ".txt";
        EXPECT_TRUE(saveFile(file(name), "x\n"));
        EXPECT_EQ(bytesOf(file(name).NativePath()), "x\n");
    }
    QString reason;
    EXPECT_FALSE(saveFile(file(QByteArray(256, 'n')), "x\n", &reason));
    EXPECT_EQ(reason, qt_error_string(ENAMETOOLONG));
}

TEST_F(SaveFile, ANameThatIsNotUtf8KeepsItsBytes)
{
    // The bytes 0xff and 0xfe never occur in UTF-8, so a round trip through QString would change
    // this name.
    const QByteArray name = "mod\xff\xfe" "l.txt";
    ASSERT_TRUE(saveFile(file(name), "Layer,1,9e+10,100\n"));
    EXPECT_EQ(bytesOf(file(name).NativePath()), "Layer,1,9e+10,100\n");
    const FolderItem root = FolderItem::fromNativePath(QFile::encodeName(folder.path()));
    // A count of 1 also shows that no second file appeared under a converted name.
    ASSERT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Item(1), file(name));
    EXPECT_TRUE(root.Item(1).Delete()); // Qt's own folder removal cannot name it
}

TEST_F(SaveFile, ALinkIsFollowedAndStays)
{
    const FolderItem target = file("target.txt");
    ASSERT_TRUE(saveFile(target, "old\n"));
    // The link's target is relative and is resolved from the folder that holds the link, not from
    // the current directory.
    ASSERT_EQ(::symlink("target.txt", file("link.txt").NativePath().constData()), 0);
    ASSERT_TRUE(saveFile(file("link.txt"), "new\n"));
    EXPECT_EQ(bytesOf(target.NativePath()), "new\n");
    struct stat info;
    // lstat looks at the link itself, where stat would report on the target. Had the save put a
    // regular file in the link's place, this check would fail and the target would still hold
    // "old\n".
    ASSERT_EQ(::lstat(file("link.txt").NativePath().constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SaveFile, AFailureBehindALinkNamesWhereItLeads)
{
    // No file can be created in /proc, so the save fails at the target although the folder holding
    // the link is writable.
    ASSERT_EQ(::symlink("/proc/durnix-no-such-file", file("link.txt").NativePath().constData()), 0);
    QString reason;
    EXPECT_FALSE(saveFile(file("link.txt"), "x\n", &reason));
    EXPECT_EQ(reason, qt_error_string(ENOENT) + " (the link leads to \"/proc/durnix-no-such-file\")");
}

TEST_F(SaveFile, WhatIsNoRegularFileIsNeverReplaced)
{
    struct Case
    {
        const char *name;
        int (*make)(const char *path);
        const char *child; // the file saved inside the place, or none: the place itself
        QString reason;
    };
    // Opening a named pipe for writing waits until someone reads from it, so the save has to find
    // out what stands there before it opens it, or the test would hang.
    const Case cases[] = {
        {"a folder", [](const char *path) { return ::mkdir(path, 0700); }, nullptr, qt_error_string(EISDIR)},
        {"a named pipe", [](const char *path) { return ::mkfifo(path, 0600); }, nullptr,
         QStringLiteral("it is not a regular file")},
        {"a missing folder", [](const char *) { return 0; }, "f.txt", qt_error_string(ENOENT)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem place = file(c.name);
        ASSERT_EQ(c.make(place.NativePath().constData()), 0);
        const FolderItem target = c.child ? place.Child(QString::fromLatin1(c.child)) : place;
        // Taken after the place is made, so equal lists afterwards mean that the save neither
        // removed the folder or pipe nor left a file beside it, and did not create the missing
        // folder.
        const QStringList before = entriesOf(folder);
        QString reason;
        EXPECT_FALSE(saveFile(target, "x\n", &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(entriesOf(folder), before);
    }
}

TEST(SaveFileMessage, NamesTheFileAndTheReason)
{
    EXPECT_EQ(couldNotSaveMessage(FolderItem(QStringLiteral("/tmp/a.txt")), QStringLiteral("No space left on device")),
              QStringLiteral("Could not save the file \"/tmp/a.txt\": No space left on device"));
}

} // namespace
