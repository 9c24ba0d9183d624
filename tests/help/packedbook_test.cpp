// The single-file help book: VVInitialize unpacking an archive beside the application into a
// new private folder, VVExtract copying its items, each failure's dialog, the folder going
// with the engine, and the guide packed by the build read as its folder is.
#include "bookdocument.h"
#include "canvas.h"
#include "helpbook.h"
#include "helptree.h"
#include "htmlview.h"
#include "listbox.h"
#include "virtualvolume.h"
#include "volumeitem.h"

#include "temporarytmpdir.h"
#include "testarchive.h"

#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using TestArchive::Entry;
using TestArchive::Format;
using Type = Entry::Type;

// Shown on its own when no temporary folder can be had or VVExtract cannot make a folder. When the
// archive itself cannot be opened or read, the expected text goes on after a line break with the
// reason.
const QString folderNotCreated = QStringLiteral(
    "A temporary help folder for extracting the VirtualVolume files could not be created.");
// The text names no item, so the tests tell failures apart by their number: one such explanation
// for each item refused.
const QString filesNotCopied = QStringLiteral(
    "One or more VirtualVolume files could not be copied to the temporary help folder.");
const QString guidePage = QStringLiteral("005-Durnix/001-Introduction.htm");

// The engine with the single-file help book switched on.
class PackedBookEngine : public PagoraEngine
{
public:
    // The true handed to the base class selects the single-file book. Unpacking happens during
    // construction, so the archive and the clock have to be set up before an engine is built.
    PackedBookEngine()
        : PagoraEngine(true)
    {
    }
};

// The files below a folder by their paths from it, with their bytes; "/" after a folder.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    // A QMap keeps its keys sorted, so keys() can be compared with a list written in order, where
    // "d/" comes before "d/a.htm".
    QMap<QString, QByteArray> files;
    // System and Hidden are needed to see devices, pipes, broken links and dot files; without them
    // something wrongly unpacked could go unnoticed. Linked folders are not descended into, as
    // FollowSymlinks is not given.
    QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = QDir(folder).relativeFilePath(path);
        QFile file(path);
        if (QFileInfo(path).isDir())
            files.insert(name + u'/', {});
        else
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

std::vector<Entry> entriesOf(const QString &folder)
{
    // Folders get no entry of their own. Unpacking has to make them from the paths of the files,
    // and an empty folder would be lost from the archive.
    std::vector<Entry> entries;
    const QMap<QString, QByteArray> files = filesIn(folder);
    for (auto file = files.begin(); file != files.end(); ++file)
        if (!file.key().endsWith(u'/'))
            entries.push_back({file.key().toUtf8(), Type::File, file.value()});
    return entries;
}

QStringList explanationsOf(const ScriptedServices &services)
{
    // The explanations keep the order of the dialogs. The check of the common message does not end
    // the test, so the caller still compares the whole list.
    QStringList explanations;
    for (const MessageDialog &dialog : services.dialogs) {
        EXPECT_EQ(dialog.Message, QStringLiteral("The Help System encounted a problem."));
        explanations << dialog.Explanation;
    }
    return explanations;
}

// A program tree whose help book comes as one file: <root>/PagoraGuide.vv beside bin/, as the
// build lays it out, with a system temporary folder of its own.
struct PackedTree : HelpTree
{
    void pack(const QByteArray &archive) const { write(QStringLiteral("PagoraGuide.vv"), archive); }
    void packFolder(const QString &folder) const { pack(TestArchive::write(Format::Zip, entriesOf(folder))); }
    // The program's engine, built with the single-file book switched on.
    PagoraEngine &packedEngine()
    {
        // The new engine is complete, its book unpacked, before the assignment releases the one
        // that was there. Windows of the earlier engine can therefore still be open while the new
        // one unpacks, which the test of closing them relies on.
        PagoraGlobals::Pagora = std::make_unique<PackedBookEngine>();
        return *PagoraGlobals::Pagora;
    }

    // Help folders are made in here, so its entries show both what an unpacking made and what it
    // left behind.
    TemporaryTmpDir tmp;
};

QStringList sourcesOfThePages(const FolderItem &helpFolder)
{
    // Sources come back in the order of the contents and as written there; the caller turns each
    // into a file with followPagePath.
    BookDocument contents;
    EXPECT_EQ(contents.read(helpFolder.Child(QStringLiteral("pgtoc.xml"))), BookDocument::Read::Parsed);
    QStringList sources;
    for (qsizetype i = 0; i < contents.elementCount(); ++i)
        if (HelpBook::isSearchedPage(contents.element(i)))
            sources << contents.element(i).source().toString();
    return sources;
}

// What a reader meets in the help window opened on the guide: the contents opened whole, the
// index, the hits of a few searches, and the text of every page of the contents.
QStringList whatTheGuideShows(PagoraEngine &engine)
{
    engine.Run(engine.configuration().HelpFolder.Child(QStringLiteral("005-Durnix")).Child(QStringLiteral("001-Introduction.htm")));
    // value(0) gives null when there is no window, where first() would need a non-empty list.
    PagoraViewer *viewer = helpWindows().value(0);
    if (!viewer)
        return {QStringLiteral("no help window")};
    QStringList shown;
    // The contents have to be expanded before their rows are read, so that the rows under closed
    // headings are compared too.
    press(viewer->controls().BtnExpand);
    shown << rowsOf(viewer->controls().HelpList);
    for (int row = 0; row < viewer->controls().IndexList->ListCount(); ++row)
        shown << QStringLiteral("index: ") + viewer->controls().IndexList->Cell(row, 0) + QStringLiteral(" -> ")
                + viewer->controls().IndexList->Cell(row, 3);
    // Each query adds exactly one line, even one without hits, so a search that finds nothing in
    // one book and something in the other shows up as a difference.
    for (const char *query : {"resistivity", "Schlumberger", "EM31", "no such words"}) {
        viewer->OpenSearch(QString::fromLatin1(query));
        QStringList hits;
        for (int row = 0; row < viewer->controls().SearchList->ListCount(); ++row)
            hits << viewer->controls().SearchList->Cell(row, 0);
        shown << QStringLiteral("search ") + QLatin1String(query) + QStringLiteral(": ") + hits.join(QStringLiteral(", "));
    }
    // The folder is taken from the window's own configuration, so for a packed book the pages are
    // read from where it was unpacked.
    for (const QString &source : sourcesOfThePages(viewer->configuration.HelpFolder)) {
        viewer->OpenPage(HelpBook::followPagePath(viewer->configuration.HelpFolder, source).item);
        shown << source + QStringLiteral(": ") + viewer->controls().HelpView->PlainText();
    }
    return shown;
}

} // namespace

TEST(PackedBook, TheGuidePackedByTheBuildShowsWhatItsFolderShows)
{
    // Declared outside the block because the first tree must be gone before the second is built:
    // whatTheGuideShows takes the first help window there is.
    QStringList fromTheFolder;
    {
        HelpTree tree;
        tree.copyBook(QStringLiteral(DURNIX_HELP_BOOK));
        fromTheFolder = whatTheGuideShows(tree.engine());
        EXPECT_TRUE(tree.services->dialogs.isEmpty());
    }
    PackedTree tree;
    tree.copyPictures();
    // The tree is given no book folder through copyBook, so what the window shows has to come from
    // this file. Without the copy the rest would mean nothing, hence the assertion.
    ASSERT_TRUE(QFile::copy(QStringLiteral(DURNIX_PACKED_GUIDE), tree.at(QStringLiteral("PagoraGuide.vv")).AbsolutePath()));
    PagoraEngine &engine = tree.packedEngine();
    // Compares names, folders and bytes before any window opens, which separates a fault in
    // packing or unpacking from one in showing the book.
    EXPECT_EQ(filesIn(engine.configuration().HelpFolder.AbsolutePath()), filesIn(QStringLiteral(DURNIX_HELP_BOOK)));
    const QStringList fromThePackedBook = whatTheGuideShows(engine);
    EXPECT_TRUE(tree.services->dialogs.isEmpty());
    // Two equal lists prove little if both are short: with no window on either side, each would
    // hold just the line "no help window".
    EXPECT_GT(fromTheFolder.size(), 40);
    EXPECT_EQ(fromThePackedBook, fromTheFolder);
    ASSERT_FALSE(helpWindows().isEmpty());
    // Confirms that the window really ran in single-file mode and not on a book folder.
    EXPECT_TRUE(helpWindows().first()->configuration.UseVirtualVolume);
}

TEST(PackedBook, UnpacksIntoANewPrivateFolderAfterClosingTheHelpWindows)
{
    PackedTree tree;
    // The tree holds the book both as a folder and as a file. The folder serves to have a help
    // window open before the packed engine is built.
    tree.copyBook();
    tree.packFolder(QStringLiteral(DURNIX_TEST_FIXTURES "/book"));
    // The QPointer turns null if the window is deleted, so the check after unpacking accepts a
    // window that is closed as well as one already gone.
    QPointer<PagoraViewer> open = tree.openOn(guidePage);
    ASSERT_FALSE(open.isNull());

    PagoraEngine &engine = tree.packedEngine();
    EXPECT_TRUE(open.isNull() || open->isClosed());
    EXPECT_TRUE(tree.services->dialogs.isEmpty());
    EXPECT_EQ(tree.services->beeps, 0);
    // "Help", then day 36 of the year, 9 h 3 min 7 s without leading zeros, then its own ending.
    const QFileInfo folder(engine.configuration().HelpFolder.AbsolutePath());
    EXPECT_EQ(folder.absolutePath(), QFileInfo(tree.tmp.path()).absoluteFilePath());
    // The parts are joined without padding: 36, 9, 3 and 7 give 36937. The ending of six
    // characters keeps two folders of the same moment apart.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Help36937-\\w{6}$")).match(folder.fileName()).hasMatch())
        << folder.fileName().toStdString();
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(folder.absoluteFilePath()).constData(), &info), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be exactly read,
    // write and enter for the owner and nothing else.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(filesIn(folder.absoluteFilePath()), filesIn(QStringLiteral(DURNIX_TEST_FIXTURES "/book")));

    engine.Run(engine.configuration().HelpFolder.Child(QStringLiteral("005-Durnix")).Child(QStringLiteral("001-Introduction.htm")));
    const PagoraViewer *viewer = helpWindows().value(0);
    ASSERT_NE(viewer, nullptr);
    // The window must be given the unpacked folder, not the book folder that also stands in this
    // tree.
    EXPECT_EQ(viewer->configuration.HelpFolder, engine.configuration().HelpFolder);
    EXPECT_TRUE(viewer->controls().HelpView->PlainText().contains(QStringLiteral("Introduction")));
}

TEST(PackedBook, TheBookIsFoundBesideTheApplicationElseBesideItsFolder)
{
    struct Case
    {
        const char *name;
        const char *placed; // the books, each holding a page of its own place's name
        const char *read;
    };
    // The page's name tells which archive was read. In the last case bin/PagoraGuide.vv holds
    // bin.htm and the one in the root holds root.htm; finding bin.htm alone shows that the first
    // wins and the two are not merged.
    const Case cases[] = {
        {"beside the executable", "bin", "bin"},
        {"beside its folder", "root", "root"},
        {"both: the one beside the executable", "bin root", "bin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PackedTree tree;
        for (const QString &place : QString::fromLatin1(c.placed).split(u' ')) {
            const QString file = place == QLatin1String("bin") ? QStringLiteral("bin/PagoraGuide.vv") : QStringLiteral("PagoraGuide.vv");
            tree.write(file, TestArchive::write(Format::Zip, {{place.toUtf8() + ".htm", Type::File, place.toUtf8()}}));
        }
        const PagoraEngine &engine = tree.packedEngine();
        EXPECT_EQ(filesIn(engine.configuration().HelpFolder.AbsolutePath()).keys(), QStringList{QLatin1String(c.read) + QStringLiteral(".htm")});
    }
}

TEST(PackedBook, EachFailureShowsItsTextAndTheOtherItemsAreCopied)
{
    // A tar entry starts with a header of 512 bytes, so the first 1024 bytes hold at most 512 of
    // the 1000 bytes of a.htm and the archive ends inside its data.
    const QByteArray truncated = TestArchive::write(Format::Tar, {{"a.htm", Type::File, QByteArray(1000, 'a')}}).left(1024);
    struct Case
    {
        const char *name;
        std::optional<QByteArray> archive; // none: no such file beside the application
        QStringList explanations;
        QStringList unpacked; // what the help folder holds after it
    };
    // Refusing an item never stops the ones after it. Of the names that leave the folder,
    // "d/../../x.htm" goes down one level and up two, so it is refused like "../up.htm" and the
    // absolute path; not even "d/" is made for it, while b.htm, last in the archive, is still
    // copied. Links, hard links, devices and pipes are refused by their type, whatever they point
    // to.
    const Case cases[] = {
        {"no such file", std::nullopt,
         {folderNotCreated + QStringLiteral("\n\"PagoraGuide.vv\" cannot be opened: No such file or directory.")}, {}},
        {"a file that is not an archive", QByteArray("<html><body>Help</body></html>"),
         {folderNotCreated + QStringLiteral("\n\"PagoraGuide.vv\" cannot be read as a tar or zip archive: Unrecognized archive format.")},
         {}},
        {"a damaged archive: nothing is copied", truncated,
         {folderNotCreated + QStringLiteral("\n\"PagoraGuide.vv\" cannot be read as a tar or zip archive: Truncated tar archive.")},
         {}},
        {"names that leave the folder",
         TestArchive::write(Format::Zip, {{"a.htm", Type::File, "a"}, {"../up.htm", Type::File, "up"},
                                          {"/tmp/abs.htm", Type::File, "abs"}, {"d/../../x.htm", Type::File, "x"},
                                          {"b.htm", Type::File, "b"}}),
         {filesNotCopied, filesNotCopied, filesNotCopied}, {"a.htm", "b.htm"}},
        {"a link in a folder",
         TestArchive::write(Format::Tar, {{"d/link.htm", Type::Symlink, {}, "/etc/passwd"}, {"d/a.htm", Type::File, "a"}}),
         {filesNotCopied}, {"d/", "d/a.htm"}},
        {"a device, a pipe and a hard link",
         TestArchive::write(Format::Tar, {{"a.htm", Type::File, "a"}, {"dev", Type::CharDevice}, {"pipe", Type::Fifo},
                                          {"hard.htm", Type::Hardlink, {}, "a.htm"}}),
         {filesNotCopied, filesNotCopied, filesNotCopied}, {"a.htm"}},
        {"a file where a folder stands",
         TestArchive::write(Format::Zip, {{"d/a.htm", Type::File, "a"}, {"d", Type::File, "d"}}),
         {filesNotCopied}, {"d/", "d/a.htm"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PackedTree tree;
        if (c.archive)
            tree.pack(*c.archive);
        const PagoraEngine &engine = tree.packedEngine();
        EXPECT_EQ(explanationsOf(*tree.services), c.explanations);
        // Each dialog comes with one beep.
        EXPECT_EQ(tree.services->beeps, c.explanations.size());
        // The help folder is the new one, with what could be copied, and nothing lies beside it.
        ASSERT_FALSE(engine.configuration().HelpFolder.isNull());
        // The folder exists even when the archive could not be opened; it is then simply empty.
        // This also catches "../up.htm" and "d/../../x.htm", which would land beside the help
        // folder.
        EXPECT_EQ(tree.tmp.entries(), QStringList{engine.configuration().HelpFolder.Name()});
        EXPECT_EQ(filesIn(engine.configuration().HelpFolder.AbsolutePath()).keys(), c.unpacked);
        // Looks beside the archive as well, where "../up.htm" would land if it were resolved from
        // bin.
        EXPECT_FALSE(tree.at(QStringLiteral("up.htm")).Exists());
    }
}

TEST(PackedBook, WithoutATemporaryFolderThereIsNoHelpFolder)
{
    PackedTree tree;
    tree.packFolder(QStringLiteral(DURNIX_TEST_FIXTURES "/book"));
    // Set after the tree is built and before the engine, so that the engine finds a temporary path
    // that does not exist.
    qputenv("TMPDIR", QFile::encodeName(tree.tmp.path() + QStringLiteral("/missing")));
    const PagoraEngine &engine = tree.packedEngine();
    // No reason follows the text here, since the archive is not what failed.
    EXPECT_EQ(explanationsOf(*tree.services), QStringList{folderNotCreated});
    // Unlike with a bad archive, where an empty folder remains, the help folder is null.
    EXPECT_TRUE(engine.configuration().HelpFolder.isNull());
    EXPECT_EQ(tree.tmp.entries(), QStringList());
}

TEST(PackedBook, AFolderThatTheNameGivesIsNeverUsed)
{
    // What stands already under the name of the moment, a folder with a book of its own or a
    // link to one, is left alone.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        PackedTree tree;
        tree.packFolder(QStringLiteral(DURNIX_TEST_FIXTURES "/book"));
        // The name of the moment without the ending, the one name that could be foretold from the
        // clock.
        const QString planted = tree.tmp.path() + QStringLiteral("/Help36937");
        // For the link, the book stands elsewhere in the tree and only the link bears the expected
        // name.
        const QString book = link ? tree.root.filePath(QStringLiteral("elsewhere")) : planted;
        // write takes paths from the root of the tree, so the full path is first turned into a
        // relative one.
        tree.write(QDir(tree.root.path()).relativeFilePath(book + QStringLiteral("/pgtoc.xml")), "<helpbook/>");
        if (link)
            ASSERT_TRUE(QFile::link(book, planted));
        const PagoraEngine &engine = tree.packedEngine();
        EXPECT_TRUE(tree.services->dialogs.isEmpty());
        EXPECT_NE(engine.configuration().HelpFolder, FolderItem(planted));
        EXPECT_TRUE(engine.configuration().HelpFolder.Name().startsWith(QStringLiteral("Help36937-")));
        // The planted book must keep its single file unchanged: nothing unpacked into it, nothing
        // replaced or removed.
        EXPECT_EQ(filesIn(book), (QMap<QString, QByteArray>{{QStringLiteral("pgtoc.xml"), "<helpbook/>"}}));
        EXPECT_EQ(filesIn(engine.configuration().HelpFolder.AbsolutePath()), filesIn(QStringLiteral(DURNIX_TEST_FIXTURES "/book")));
    }
    // Day 1 at 10:00:05 and day 11 at 00:00:05 give the same numbers, and two folders.
    PackedTree tree;
    tree.pack(TestArchive::write(Format::Zip, {{"first.htm", Type::File, "first"}}));
    // Day 1, 10 h, 0 min, 5 s join to 1-10-0-5, and day 11, 0 h, 0 min, 5 s to 11-0-0-5; both read
    // 11005.
    tree.services->now = QDateTime(QDate(2024, 1, 1), QTime(10, 0, 5));
    // Both engines are locals, so they live side by side. Through packedEngine the second would
    // release the first, and its folder with it.
    const PackedBookEngine first;
    tree.pack(TestArchive::write(Format::Zip, {{"second.htm", Type::File, "second"}}));
    tree.services->now = QDateTime(QDate(2024, 1, 11), QTime(0, 0, 5));
    const PackedBookEngine second;
    EXPECT_TRUE(first.configuration().HelpFolder.Name().startsWith(QStringLiteral("Help11005-")));
    EXPECT_TRUE(second.configuration().HelpFolder.Name().startsWith(QStringLiteral("Help11005-")));
    EXPECT_EQ(filesIn(first.configuration().HelpFolder.AbsolutePath()).keys(), QStringList{"first.htm"});
    EXPECT_EQ(filesIn(second.configuration().HelpFolder.AbsolutePath()).keys(), QStringList{"second.htm"});
}

TEST(PackedBook, TheUnpackedFolderGoesWithTheEngineWhenTheProgramEnds)
{
    PackedTree tree;
    tree.packFolder(QStringLiteral(DURNIX_TEST_FIXTURES "/book"));
    PagoraEngine &engine = tree.packedEngine();
    // Kept as an item of its own, because the configuration points to another folder after the
    // second unpacking.
    const FolderItem unpacked = engine.configuration().HelpFolder;
    ASSERT_TRUE(unpacked.Child(QStringLiteral("pgtoc.xml")).Exists());
    engine.Run(FolderItem());
    ASSERT_EQ(helpWindows().size(), 1);

    // Unpacking again replaces the folder.
    tree.services->now = tree.services->now.addSecs(1);
    engine.VVInitialize(QStringLiteral("PagoraGuide.vv"));
    EXPECT_TRUE(helpWindows().isEmpty() || helpWindows().first()->isClosed());
    EXPECT_FALSE(unpacked.Exists());
    EXPECT_TRUE(engine.configuration().HelpFolder.Child(QStringLiteral("pgtoc.xml")).Exists());
    // A single entry shows that the old folder went and that the new one is the only one made.
    EXPECT_EQ(tree.tmp.entries(), QStringList{engine.configuration().HelpFolder.Name()});

    // The program's end releases its engine.
    while (WindowCount() > 0)
        WindowAt(0)->Close();
    PagoraGlobals::Pagora.reset();
    // Destroying the engine is what removes the folder; closing the windows comes first, so none
    // is left reading from it.
    EXPECT_EQ(tree.tmp.entries(), QStringList());
}

TEST(PackedBook, TheProgramsEngineReadsTheFolderAndUnpacksNothing)
{
    PackedTree tree;
    tree.copyBook();
    tree.packFolder(QStringLiteral(DURNIX_TEST_FIXTURES "/book"));
    // Both forms of the book are present, and engine() still takes the folder: an archive lying
    // there does not switch the single-file book on by itself.
    EXPECT_EQ(tree.engine().configuration().HelpFolder, tree.at(QStringLiteral("Help")));
    EXPECT_EQ(tree.tmp.entries(), QStringList());
}

TEST(PackedBook, VVExtractReportsEachItemThatItCannotCopy)
{
    struct Case
    {
        const char *name;
        int item;                // of the volume's root; 0: a null item
        const char *destination; // in the output folder; none: a null item
        QStringList explanations;
        QStringList copied;
    };
    // Items count from 1 in the order of the archive: a.htm is 1, the folder d, known only from
    // the path of d/b.htm, is 2, and the link is 3. What fails decides the text: a file, a link or
    // a null item gives filesNotCopied, a folder that cannot be made gives folderNotCreated.
    const Case cases[] = {
        {"a file", 1, "a.htm", {}, {"a.htm"}},
        {"a folder with what it holds", 2, "d", {}, {"d/", "d/b.htm"}},
        {"no item", 0, "a.htm", {filesNotCopied}, {}},
        {"a file into a folder that does not exist", 1, "missing/a.htm", {filesNotCopied}, {}},
        {"a file where one stands", 1, "taken.htm", {filesNotCopied}, {}},
        {"a folder that cannot be made", 2, nullptr, {folderNotCreated}, {}},
        {"a folder where a file stands", 2, "taken.htm", {folderNotCreated}, {}},
        {"a link", 3, "link.htm", {filesNotCopied}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.write(QStringLiteral("Help/pgtoc.xml"), "<helpbook/>");
        tree.write(QStringLiteral("packed.vv"), TestArchive::write(Format::Tar, {{"a.htm", Type::File, "a"},
                                                                                 {"d/b.htm", Type::File, "b"},
                                                                                 {"link.htm", Type::Symlink, {}, "a.htm"}}));
        tree.write(QStringLiteral("out/taken.htm"), "taken");
        QString refusal;
        // The volume is opened here directly and the engine is the one for the book folder, so any
        // dialog comes from VVExtract and not from unpacking a book.
        const auto volume = VirtualVolume::Open(tree.at(QStringLiteral("packed.vv")), refusal);
        ASSERT_NE(volume, nullptr);
        const FolderItem destination = c.destination ? tree.at(QStringLiteral("out/") + QLatin1String(c.destination)) : FolderItem();
        tree.engine().VVExtract(volume->Root().Item(c.item), destination);
        EXPECT_EQ(explanationsOf(*tree.services), c.explanations);
        QMap<QString, QByteArray> copied = filesIn(tree.root.filePath(QStringLiteral("out")));
        // take checks that the file already there kept its bytes and drops it from the map, so the
        // remaining keys are just what was copied.
        EXPECT_EQ(copied.take(QStringLiteral("taken.htm")), "taken");
        EXPECT_EQ(copied.keys(), c.copied);
    }
}
