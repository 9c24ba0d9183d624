/*
 * Builds a package of two patches with the package maker and checks that the reading side
 * understands what was written. The fixture writes the package into a bench's resources before
 * each of its tests, which then load it through a PatchPackage, recompute its digests from freshly
 * written applications and run its differences through the real patch command. Patch folders are
 * numbered from 1, while the specification and the written lists are vectors counted from 0. The
 * last test runs the fixture command as a process of its own instead.
 */
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patcherbench.h"

#include "compress.h"
#include "digest.h"
#include "digesttext.h"
#include "ourfilemanager.h"
#include "patchmanager.h"
#include "patchpackage.h"
#include "propertylist.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::PatcherBench;

// Applies a difference with GNU patch, as the fork patcher will.
QByteArray patched(const QByteArray &before, const QByteArray &diff)
{
    // Both inputs are real files in a folder that goes with this scope; patch changes the first in
    // place, and its content is read back as the result.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("file")));
    file.open(QIODevice::WriteOnly);
    file.write(before);
    file.close();
    QFile patch(folder.filePath(QStringLiteral("patch")));
    patch.open(QIODevice::WriteOnly);
    patch.write(diff);
    patch.close();
    QProcess tool;
    // With nothing to read on standard input, patch cannot sit waiting for an answer.
    tool.setStandardInputFile(QProcess::nullDevice());
    // --force and --forward make a difference that seems reversed or already applied fail instead
    // of being undone, --fuzz=0 demands that the context lines match exactly, and --binary leaves
    // CR bytes alone. With looser options an ill-fitting difference might still apply and the
    // comparison would prove less.
    tool.start(QStringLiteral("patch"),
               {QStringLiteral("--force"), QStringLiteral("--forward"), QStringLiteral("--no-backup-if-mismatch"),
                QStringLiteral("--reject-file=-"), QStringLiteral("--fuzz=0"), QStringLiteral("--binary"),
                file.fileName(), patch.fileName()});
    tool.waitForFinished();
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAll().toStdString();
    // Opened anew by its path, so that the result is read even if patch put a new file in the old
    // one's place.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class TwoPatchPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The specification is kept beside the written package, because the tests compare what
        // they load against both. A failed write ends SetUp with a fatal failure, and the test's
        // body is then skipped.
        spec = twoPatchChain();
        written = writePackage(spec, bench.resources());
        ASSERT_TRUE(written);
    }

    // Gives a package file as the applier would use it: the stored bytes, or their decompressed
    // content. The relative path is joined without a separator, so it must begin with a slash, as
    // in "/Data/Contents/Info.plist".
    std::optional<QByteArray> content(int number, const QString &relative, bool compressed)
    {
        const std::optional<QByteArray> bytes = bench.fileSystem.readFile(
            PatchPackage(bench.fileSystem, bench.resources()).patchFolder(number) + relative, 1 << 24);
        if (!compressed)
            return bytes;
        return Compress(bench.console, bench.prompter, bench.strings).decompress(bytes);
    }

    PatcherBench bench;
    PackageSpec spec;
    std::optional<WrittenPackage> written;
};

TEST_F(TwoPatchPackage, ReadsBackAsItWasWritten)
{
    for (const auto &[relative, bytes] : written->files) {
        SCOPED_TRACE(relative.toStdString());
        EXPECT_EQ(bench.read(QStringLiteral("Resources/") + relative), bytes);
    }
    EXPECT_EQ(readPropertyList(bench.read(QStringLiteral("Resources/main.plist"))), written->mainPlist);
    const PatchPackage package(bench.fileSystem, bench.resources());
    const Loaded<MainSettings> main = package.loadMain();
    ASSERT_TRUE(main.value) << main.error.toStdString();
    EXPECT_EQ(main.value->theApptoPatchName, QStringLiteral("Fake"));
    EXPECT_TRUE(main.value->displayMenu);
    EXPECT_EQ(main.value->NumberOfPatch, 2);
    ASSERT_EQ(main.value->Scripts.size(), 2u);
    EXPECT_EQ(main.value->Scripts[0].shouldBeLaunchBeforePatching, 1);

    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // The folder Patch2 belongs to element 1 of the vectors, hence n - 1.
        EXPECT_EQ(readPropertyList(bench.read(QStringLiteral("Resources/Patch%1/patch.plist").arg(n))),
                  written->patchPlists[size_t(n - 1)]);
        const Loaded<PatchDescription> patch = package.loadPatch(n);
        ASSERT_TRUE(patch.value) << patch.error.toStdString();
        EXPECT_EQ(patch.value->nameOfApp, spec.patches[size_t(n - 1)].to.name);
        // The chain's second patch alone is compressed and supports prebinding, so the tests that
        // walk the chain meet both forms.
        EXPECT_EQ(patch.value->Compression, n == 2);
        EXPECT_EQ(patch.value->prebindingSupport, n == 2);
    }
}

TEST_F(TwoPatchPackage, HoldsTheEntriesEachVersionNeeds)
{
    const PatchPackage package(bench.fileSystem, bench.resources());
    const PatchDescription first = *package.loadPatch(1).value;
    const PatchDescription second = *package.loadPatch(2).value;
    // Maps compare as a whole: a missing entry, an extra one or one of another type fails the
    // test, while the order of the entries in the package does not matter.
    const auto kinds = [](const PatchDescription &patch) {
        std::map<QString, QString> byPath;
        for (const FileEntry &entry : patch.files)
            byPath[entry.originalPath] = entry.type;
        return byPath;
    };
    const std::map<QString, QString> expectedFirst{
        {QStringLiteral("/Contents/Info.plist"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/MacOS/Fake"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/Resources/readme.txt"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/Resources/Fake.rsrc"), QStringLiteral("RsrcForkCmp")},
        {QStringLiteral("/Contents/Resources/old.txt"), QStringLiteral("Delete")},
        {QStringLiteral("/Contents/Resources/notes.txt"), QStringLiteral("Create")},
    };
    // The first patch creates notes.txt, so the second finds it in place and lists it as
    // DataForkCmp; old.txt is deleted by then and cannot come up again.
    const std::map<QString, QString> expectedSecond{
        {QStringLiteral("/Contents/Info.plist"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/MacOS/Fake"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/Resources/notes.txt"), QStringLiteral("DataForkCmp")},
        {QStringLiteral("/Contents/Resources/extra.txt"), QStringLiteral("Create")},
    };
    EXPECT_EQ(kinds(first), expectedFirst);
    EXPECT_EQ(kinds(second), expectedSecond);
    ASSERT_EQ(first.specials.size(), 1u);
    // The @ of a special path is an ordinary folder name inside the package; it gets its meaning
    // when the destination is resolved.
    EXPECT_EQ(bench.read(QStringLiteral("Resources/Patch1/Special/@/Fake Support/support.txt")),
              QByteArray("support files 1.1\n"));
    const auto notes = std::find_if(second.files.begin(), second.files.end(), [](const FileEntry &e) {
        return e.originalPath == u"/Contents/Resources/notes.txt";
    });
    EXPECT_TRUE(notes->ResourceForkSHA1); // both forks change
}

// Each digest in the package is the one the applier computes of the version before the patch,
// and each difference turns the old fork, as the fork patcher hands it on, into the new one.
TEST_F(TwoPatchPackage, DigestsAndDifferencesFitTheApplications)
{
    const PatchPackage package(bench.fileSystem, bench.resources());
    bench.installPrebindingTool(QByteArray()); // no tool: the chain's tool changes nothing
    for (size_t i = 0; i < spec.patches.size(); ++i) {
        const PatchSpec &patch = spec.patches[i];
        const int number = int(i) + 1;
        SCOPED_TRACE(number);
        const PatchDescription description = *package.loadPatch(number).value;

        // Each patch gets its own freshly written starting version, not the result of the patch
        // before it, so a wrong first difference cannot spoil the checks of the second.
        const QString app = writeApplication(patch.from, bench.path(QStringLiteral("apps%1").arg(number)));
        OurFileManager files(bench.services());
        EXPECT_EQ(files.md5ForFile(app + u'/' + description.fileToChecksum, false, false),
                  *description.md5Checksum);

        for (const FileEntry &entry : description.files) {
            SCOPED_TRACE(entry.originalPath.toStdString());
            // Both pointers are read only past the two early continues: a Create entry leaves
            // before old is needed, and a Delete entry before either is.
            const FakeFile *old = patch.from.file(entry.originalPath);
            const FakeFile *now = patch.to.file(entry.newPath);
            if (entry.kind == FileEntryType::Create) {
                const QString data = QStringLiteral("/Data") + entry.newPath;
                // An empty new file is stored as it is even in a compressed patch, so there is
                // nothing to decompress for it.
                EXPECT_EQ(content(number, data, patch.compression && !now->data.isEmpty()), now->data);
                continue;
            }
            // For a RsrcForkCmp entry the digest is that of the resource fork, reached through the
            // named fork path; the other kinds digest the file at its plain path.
            const QString examined = entry.kind == FileEntryType::RsrcForkCmp
                ? app + entry.originalPath + QStringLiteral("/..namedfork/rsrc")
                : app + entry.originalPath;
            EXPECT_TRUE(sha1TextMatches(*entry.SHA1, files.sha1ForFile(examined, false)));
            if (entry.kind == FileEntryType::Delete)
                continue;
            const QString data = QStringLiteral("/Data") + entry.originalPath;
            // One entry can carry a difference for either fork or for both, so each fork is
            // checked by itself. The resource fork's difference lies beside the data fork's under
            // the same name with __Sefrin added.
            if (old->data != now->data) {
                // The difference was made against the normalised old bytes, so patch must be given
                // those: CR LF in the old fork counts as two line ends here.
                EXPECT_EQ(patched(normalisedLineEnds(old->data), *content(number, data, patch.compression)),
                          now->data);
            }
            if (old->resourceFork != now->resourceFork) {
                EXPECT_EQ(patched(normalisedLineEnds(old->resourceFork),
                                  *content(number, data + QStringLiteral("__Sefrin"), patch.compression)),
                          now->resourceFork);
            }
        }
    }
    EXPECT_TRUE(bench.prompter.asked.empty());
}

TEST_F(TwoPatchPackage, ScriptsCarryTheirChecksumAndType)
{
    const PatchPackage package(bench.fileSystem, bench.resources());
    const PatchDescription first = *package.loadPatch(1).value;
    ASSERT_EQ(first.scripts.size(), 2u);
    const QString script = package.scriptsFolder(1) + u'/' + *first.scripts[0].Name;
    // The checksum is recomputed from the script as it lies in the package, which ties the text in
    // the list to the bytes that would be run.
    EXPECT_EQ(*first.scripts[0].Checksum, sha1Text(sha1Digest(*bench.fileSystem.readFile(script, 1 << 20))));
    EXPECT_EQ(first.scripts[0].Checksum->size(), kSHA1TextLength);
    OurFileManager files(bench.services());
    // The type is Finder information, not part of the script's bytes, so the checksum above would
    // not notice its loss.
    EXPECT_EQ(files.forks().finderInfo(script).type(), QByteArray("osas"));
    EXPECT_EQ(first.scripts[1].shouldBeLaunchBeforePatching, 0);
}

TEST(PackageMaker, TheCommandWritesAnApplicationAndItsPackage)
{
    QTemporaryDir out;
    QProcess command;
    command.start(QStringLiteral(SEFRIN_FIXTURE_COMMAND), {out.path()});
    // The exit code means something only once the process has ended, so running past the 60
    // seconds ends the test here.
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
    EXPECT_TRUE(readApplication(out.filePath(QStringLiteral("Applications/Fake.app"))));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("Resources/main.plist"))));
    // The tool is started as a program, so its mode has to survive the writing as well as its
    // bytes.
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("Resources/tools/redo_prebinding/redo_prebinding"))).isExecutable());
}

} // namespace
} // namespace sefrin
