// The single-file volume: a tar or zip archive read whole, its tree of folders and files, the
// entries that are never copied out, the archives it refuses and why, and copying a file out.
#include "folderitem.h"
#include "virtualvolume.h"
#include "volumeitem.h"

#include "temporarytmpdir.h"
#include "testarchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TestArchive::Entry;
using TestArchive::Format;
using Type = Entry::Type;

// An archive file in a folder of its own, the system's temporary folder being private too.
struct ArchiveFile
{
    // The fixed name "book.vv" is the one the refusals quote. The QFile goes out of scope on
    // return, which flushes and closes it, so the bytes are on disk before the caller opens the
    // path.
    FolderItem holding(const QByteArray &bytes) const
    {
        QFile file(dir.filePath(QStringLiteral("book.vv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return FolderItem(file.fileName());
    }
    // The refusal is kept in this object, so each case takes an ArchiveFile of its own and cannot
    // see the reason left by another.
    std::shared_ptr<const VirtualVolume> open(const QByteArray &bytes)
    {
        return VirtualVolume::Open(holding(bytes), refusal);
    }

    // Declared before tmp and therefore created before it, so this folder is not among the entries
    // of the private temporary folder, which the refusal test expects to find empty.
    QTemporaryDir dir;
    TemporaryTmpDir tmp;
    QString refusal;
};

// Gets the data the way the program does, by copying the file out. The copy goes to a new folder
// on each call, because CopyFileTo refuses a place that is already taken.
QByteArray dataOf(const VolumeItem &file)
{
    QTemporaryDir out;
    const FolderItem copy(out.filePath(QStringLiteral("copy")));
    EXPECT_TRUE(file.CopyFileTo(copy));
    QFile copied(copy.AbsolutePath());
    // The placeholder makes a failed copy show up in a list of items instead of passing for an
    // empty file.
    return copied.open(QIODevice::ReadOnly) ? copied.readAll() : QByteArray("(not copied)");
}

// The items as they stand, one line each in the volume's order: the path of names from the
// root, then "/" after a folder, " = " and the data after a file, " !" after an item that is
// never copied out.
QStringList itemsOf(const VolumeItem &folder, const QString &above = {})
{
    QStringList lines;
    // Items are counted from 1 up to and including Count().
    for (int i = 1; i <= folder.Count(); ++i) {
        const VolumeItem item = folder.Item(i);
        const QString path = above + item.Name();
        switch (item.kind()) {
        case VolumeItem::Kind::Folder:
            // The folder's own line comes first and its contents follow at once, so the list runs
            // depth first. The path passed down ends in "/", and names below are simply added to
            // it.
            lines << path + u'/' << itemsOf(item, path + u'/');
            break;
        case VolumeItem::Kind::File:
            lines << path + QStringLiteral(" = ") + QString::fromUtf8(dataOf(item));
            break;
        case VolumeItem::Kind::Unpackable:
            lines << path + QStringLiteral(" !");
            break;
        }
    }
    return lines;
}

std::vector<VolumeItem> unpackableItems(const VolumeItem &folder)
{
    std::vector<VolumeItem> found;
    for (int i = 1; i <= folder.Count(); ++i) {
        const VolumeItem item = folder.Item(i);
        if (item.kind() == VolumeItem::Kind::Unpackable)
            found.push_back(item);
        // Called for each item whatever its kind; one that holds no items has a count of 0, which
        // ends the recursion.
        const std::vector<VolumeItem> inside = unpackableItems(item);
        found.insert(found.end(), inside.begin(), inside.end());
    }
    return found;
}

// A path of exactly that many bytes, in names of 200 bytes at most.
QByteArray pathOfLength(int bytes)
{
    QByteArray path(bytes, 'n');
    // Slashes fall at 200, 401, 602 and so on, leaving names of 200 bytes between them. For 4096
    // bytes the last is at 4019, which makes 21 names, within the 32 levels allowed, so only the
    // length is put to the test. Stopping before the last byte keeps the path from ending in a
    // slash and becoming a folder.
    for (int slash = 200; slash < bytes - 1; slash += 201)
        path[slash] = '/';
    return path;
}

// A path of that many names.
QByteArray nested(int depth)
{
    // The file's own name counts as a level: nested(32) is 31 times "d/" and then "f.htm".
    QByteArray path = "f.htm";
    for (int i = 1; i < depth; ++i)
        path.prepend("d/");
    return path;
}

// The running number takes the place of "%" and keeps the names distinct: "d%/f" gives "d0/f",
// "d1/f" and so on, each in a folder that the archive does not list.
std::vector<Entry> manyFiles(int count, const char *format)
{
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({QByteArray(format).replace("%", QByteArray::number(i))});
    return entries;
}

} // namespace

TEST(VirtualVolume, ATarAndAZipOfOneTreeGiveItsItemsInTheArchivesOrder)
{
    const std::vector<Entry> entries = {
        {"introduction.html", Type::File, "home"},
        {"005-Durnix/", Type::Folder},
        {"005-Durnix/b.htm", Type::File, "b"},
        {"005-Durnix/a.htm", Type::File, "a"},
        {"./pictures//x.png", Type::File, "png"}, // "." and empty names left out, the folder implied
        {"empty/", Type::Folder},
        {"005-Durnix/b.htm", Type::File, "b again"}, // written again: the later data counts
        {"005-Durnix/c.htm", Type::File, ""},
        {"./", Type::Folder}, // the root itself
    };
    // Nine entries give eight items: "./" adds none, the second b.htm replaces the data of the
    // first but keeps its place, and pictures/ is added because a name implies it. c.htm comes
    // near the end of the archive yet is listed with its folder.
    const QStringList expected = {
        "introduction.html = home", "005-Durnix/", "005-Durnix/b.htm = b again", "005-Durnix/a.htm = a",
        "005-Durnix/c.htm = ", "pictures/", "pictures/x.png = png", "empty/",
    };
    for (const Format format : {Format::Tar, Format::Zip}) {
        SCOPED_TRACE(format == Format::Tar ? "tar" : "zip");
        ArchiveFile file;
        const auto volume = file.open(TestArchive::write(format, entries));
        ASSERT_NE(volume, nullptr) << file.refusal.toStdString();
        EXPECT_TRUE(file.refusal.isEmpty());
        const VolumeItem root = volume->Root();
        EXPECT_EQ(root.kind(), VolumeItem::Kind::Folder);
        // The root has an empty name, so paths in the list begin with the first real name and no
        // slash.
        EXPECT_EQ(root.Name(), QString());
        EXPECT_EQ(itemsOf(root), expected);
    }
}

TEST(VirtualVolume, EntriesThatCouldReachOutsideAreNeverCopiedOut)
{
    struct Case
    {
        const char *name;
        bool zipToo; // zip archives hold no devices, pipes or hard links
        Entry entry;
        const char *item; // where it stands
    };
    // Three kinds of entry: links and special files, names that lead out of the volume, and names
    // that clash with an item already there. The last kind depends on introduction.html and
    // 005-Durnix/a.htm being written before the entry under test.
    const Case cases[] = {
        {"a link in a folder", true, {"005-Durnix/link", Type::Symlink, {}, "a.htm"}, "005-Durnix/link !"},
        {"a link out of the volume", true, {"up", Type::Symlink, {}, "../../etc/passwd"}, "up !"},
        {"a hard link", false, {"hard", Type::Hardlink, {}, "introduction.html"}, "hard !"},
        {"a device", false, {"dev", Type::CharDevice}, "dev !"},
        {"a named pipe", false, {"pipe", Type::Fifo}, "pipe !"},
        {"a name that climbs", true, {"../escape.htm", Type::File, "x"}, "../escape.htm !"},
        {"a name that climbs from a folder", true, {"005-Durnix/../../escape.htm", Type::File, "x"},
         "005-Durnix/../../escape.htm !"},
        {"an absolute name", true, {"/tmp/escape.htm", Type::File, "x"}, "/tmp/escape.htm !"},
        {"a name through a file", true, {"introduction.html/inner.htm", Type::File, "x"}, "introduction.html/inner.htm !"},
        {"a folder where a file stands", true, {"introduction.html/", Type::Folder}, "introduction.html/ !"},
        {"a file where a folder stands", true, {"005-Durnix", Type::File, "x"}, "005-Durnix !"},
        {"a link where a file stands", true, {"introduction.html", Type::Symlink, {}, "/etc/passwd"}, "introduction.html !"},
    };
    for (const Case &c : cases) {
        for (const Format format : {Format::Tar, Format::Zip}) {
            if (format == Format::Zip && !c.zipToo)
                continue;
            SCOPED_TRACE(std::string(c.name) + (format == Format::Tar ? " (tar)" : " (zip)"));
            ArchiveFile file;
            const auto volume = file.open(TestArchive::write(
                format, {{"introduction.html", Type::File, "home"}, {"005-Durnix/a.htm", Type::File, "a"}, c.entry}));
            ASSERT_NE(volume, nullptr) << file.refusal.toStdString();
            // Four lines are expected: the file, the folder, the file inside it, and the entry
            // under test. The count also shows that names such as "../escape.htm" stand as one
            // item with the slashes in its name, since a folder ".." made for it would add a fifth
            // line.
            const QStringList items = itemsOf(volume->Root());
            EXPECT_TRUE(items.contains(QString::fromUtf8(c.item))) << items.join(u'|').toStdString();
            // The rest of the volume stands as it would without it.
            EXPECT_EQ(items.size(), 4);
            EXPECT_TRUE(items.contains(QStringLiteral("introduction.html = home")));
            EXPECT_TRUE(items.contains(QStringLiteral("005-Durnix/a.htm = a")));
            for (const VolumeItem &item : unpackableItems(volume->Root())) {
                // Nothing stands at this place, so the refusal must come from the item itself and
                // not from an occupied destination.
                const FolderItem destination(file.dir.filePath(QStringLiteral("copy")));
                EXPECT_FALSE(item.CopyFileTo(destination));
                EXPECT_FALSE(QFileInfo::exists(destination.AbsolutePath()));
            }
        }
    }
}

TEST(VirtualVolume, RefusesAFileItCannotReadAsAnArchive)
{
    // The first entry takes a header of 512 bytes and its 1000 bytes of data filled up to 1024, so
    // the second header starts at 1536. Changing a byte of its name makes the header disagree with
    // its checksum.
    const QByteArray tar = TestArchive::write(Format::Tar, {{"a.htm", Type::File, QByteArray(1000, 'a')}, {"b.htm", Type::File, "b"}});
    QByteArray spoiledHeader = tar;
    spoiledHeader[512 + 1024 + 10] = '#'; // the second entry's name, after the first's header and data
    QByteArray zip = TestArchive::write(Format::Zip, {{"a.htm", Type::File, QByteArray(1000, 'a')}});
    // The local header has 30 bytes, the name 5 and the extra field 20, so the data starts at 55
    // and both indexes mean byte 58. XOR with a value other than zero changes the byte whatever it
    // was.
    zip[30 + 5 + 20 + 3] = char(zip[58] ^ 0x5a); // inside the compressed data, after the name and its extra field
    struct Case
    {
        const char *name;
        const char *kind; // of the file: "none", "folder", "pipe", or bytes
        QByteArray bytes;
        const char *reason;
    };
    // Reasons are compared by their beginning only, since the rest of some comes from the archive
    // library. The shortened tar keeps the first header and 512 of the 1000 data bytes.
    const Case cases[] = {
        {"no such file", "none", {}, "\"book.vv\" cannot be opened: No such file or directory."},
        {"a folder", "folder", {}, "\"book.vv\" is not a file."},
        {"a named pipe, without waiting", "pipe", {}, "\"book.vv\" is not a file."},
        {"an empty file", "bytes", "", "\"book.vv\" cannot be read as a tar or zip archive: Unrecognized archive format."},
        {"a page", "bytes", "<html><body>Help</body></html>",
         "\"book.vv\" cannot be read as a tar or zip archive: Unrecognized archive format."},
        {"a tar cut short", "bytes", tar.left(1024), "\"book.vv\" cannot be read as a tar or zip archive: Truncated"},
        {"a tar with a spoiled header", "bytes", spoiledHeader, "\"book.vv\" cannot be read as a tar or zip archive: Damaged"},
        {"a zip with spoiled data", "bytes", zip, "\"book.vv\" cannot be read as a tar or zip archive: ZIP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFile file;
        const QString path = file.dir.filePath(QStringLiteral("book.vv"));
        // For "none" no branch below applies and the path stays empty. Opening a pipe for reading
        // waits for a writer, so a volume that did not check the kind of file first would hang the
        // test.
        const QByteArray kind(c.kind);
        if (kind == "folder")
            ASSERT_TRUE(QDir().mkdir(path));
        else if (kind == "pipe")
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "bytes")
            file.holding(c.bytes);
        // Called directly and not through file.open(), which would write an archive to the path
        // first.
        EXPECT_EQ(VirtualVolume::Open(FolderItem(path), file.refusal), nullptr);
        EXPECT_TRUE(file.refusal.startsWith(QString::fromUtf8(c.reason))) << file.refusal.toStdString();
        EXPECT_TRUE(file.refusal.endsWith(u'.'));
        EXPECT_EQ(file.tmp.entries(), QStringList()); // nothing held for it stays behind
    }
}

TEST(VirtualVolume, AnArchiveBeyondABoundIsRefusedWithTheBound)
{
    // The archive has 1536 bytes, a header and 1024 more, and 1536 times 1032 is 1,585,152, below
    // the 2,097,152 bytes declared. The ratio refuses it long before the bound of 256 MiB matters.
    QByteArray declaresTooMuch = TestArchive::tarHeaderDeclaring("big.png", qint64(2) << 20) + QByteArray(1024, '\0');
    // Here 300 KiB follow the header, so the ratio would allow about 317 million bytes, more than
    // the 300 MiB declared, and the refusal has to come from the bound of 256 MiB.
    QByteArray declaresBeyondTheBound = TestArchive::tarHeaderDeclaring("big.png", qint64(300) << 20) + QByteArray(300 << 10, '\0');
    struct Case
    {
        const char *name;
        QByteArray archive;
        const char *refusal; // none: read
    };
    // Each bound is tried at its last allowed value and just past it. For implied folders, 10001
    // files in as many folders make 20002 items, though the archive lists only 10001.
    const Case cases[] = {
        {"as many items as the bound", TestArchive::write(Format::Tar, manyFiles(20000, "f%")), nullptr},
        {"one item more", TestArchive::write(Format::Tar, manyFiles(20001, "f%")), "\"book.vv\" holds more than 20000 items."},
        {"the folders that names imply count", TestArchive::write(Format::Tar, manyFiles(10001, "d%/f")),
         "\"book.vv\" holds more than 20000 items."},
        {"a name 32 deep", TestArchive::write(Format::Tar, {{nested(32)}}), nullptr},
        {"a name 33 deep", TestArchive::write(Format::Tar, {{nested(33)}}), "\"book.vv\" holds a name nested more than 32 levels deep."},
        {"a name of 4096 bytes", TestArchive::write(Format::Tar, {{pathOfLength(4096)}}), nullptr},
        {"a name of 4097 bytes", TestArchive::write(Format::Tar, {{pathOfLength(4097)}}),
         "\"book.vv\" holds a name longer than 4096 bytes."},
        {"more data than a small archive can hold", declaresTooMuch, "\"book.vv\" unpacks to more than 1032 times its own size."},
        {"more data than the bound", declaresBeyondTheBound, "\"book.vv\" unpacks to more than 256 MiB."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFile file;
        const auto volume = file.open(c.archive);
        // A volume and a refusal exclude each other: when the archive is read, the reason must be
        // empty.
        EXPECT_EQ(volume == nullptr, c.refusal != nullptr);
        EXPECT_EQ(file.refusal, QString::fromUtf8(c.refusal ? c.refusal : ""));
    }
}

TEST(VolumeItem, CopiesAFileOutOnlyToAPlaceThatHoldsNothing)
{
    ArchiveFile file;
    auto volume = file.open(TestArchive::write(Format::Zip, {{"a.htm", Type::File, "page"}, {"f/", Type::Folder}}));
    ASSERT_NE(volume, nullptr);
    // Items come in the archive's order, so the file is 1 and the folder is 2.
    const VolumeItem page = volume->Root().Item(1);
    const VolumeItem folder = volume->Root().Item(2);
    volume.reset(); // the items keep their volume
    QTemporaryDir out;
    const auto at = [&out](const char *name) { return FolderItem(out.filePath(QString::fromLatin1(name))); };
    const auto contents = [&out](const char *name) {
        QFile copied(out.filePath(QString::fromLatin1(name)));
        return copied.open(QIODevice::ReadOnly) ? copied.readAll() : QByteArray();
    };
    QFile old(out.filePath(QStringLiteral("old.htm")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The link's target does not exist. A check that follows links would find nothing at link.htm,
    // and writing through it would create elsewhere.htm, which is looked for below.
    ASSERT_TRUE(QFile::link(out.filePath(QStringLiteral("elsewhere.htm")), out.filePath(QStringLiteral("link.htm"))));

    EXPECT_TRUE(page.CopyFileTo(at("a.htm")));
    EXPECT_EQ(contents("a.htm"), "page");
    EXPECT_FALSE(page.CopyFileTo(at("a.htm"))); // once only
    EXPECT_FALSE(page.CopyFileTo(at("old.htm")));
    // A refused copy must leave the file that stood there untouched, not emptied or partly
    // written.
    EXPECT_EQ(contents("old.htm"), "old");
    EXPECT_FALSE(page.CopyFileTo(at("link.htm"))); // a link is not followed
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("elsewhere.htm"))));
    // The folder for the copy has to exist already; it is not created.
    EXPECT_FALSE(page.CopyFileTo(at("missing/a.htm")));
    EXPECT_FALSE(page.CopyFileTo(FolderItem()));
    EXPECT_FALSE(folder.CopyFileTo(at("f")));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("f"))));
    // A default-made item belongs to no volume; copying it fails and its count is 0, so callers
    // can use it without testing for null first.
    EXPECT_FALSE(VolumeItem().CopyFileTo(at("null")));

    // Items by index: a file holds none, and no index outside 1 to the count gives one.
    EXPECT_EQ(page.Count(), 0);
    EXPECT_TRUE(page.Item(1).isNull());
    EXPECT_TRUE(folder.Item(0).isNull());
    EXPECT_TRUE(page.Item(-1).isNull());
    EXPECT_EQ(VolumeItem().Count(), 0);
}

TEST(VirtualVolume, WithoutATemporaryFolderNothingIsHeldAnywhere)
{
    ArchiveFile file;
    // Written while the temporary folder still exists; only the opening is to meet the missing
    // one.
    const FolderItem archive = file.holding(TestArchive::write(Format::Zip, {{"a.htm", Type::File, "a"}}));
    const QStringList here = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Names a folder that was never made inside the private one, so files cannot be held there.
    qputenv("TMPDIR", QFile::encodeName(file.tmp.path() + QStringLiteral("/missing")));
    EXPECT_EQ(VirtualVolume::Open(archive, file.refusal), nullptr);
    EXPECT_EQ(file.refusal, QStringLiteral("The files of \"book.vv\" cannot be held for unpacking: there is no temporary folder."));
    // The working directory is where files would land if an empty or relative temporary path were
    // used, so its entries must be the same as before.
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), here);
}
