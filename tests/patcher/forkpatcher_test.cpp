/*
 * Runs ForkPatcher on single files in the bench's folder and checks three things after each call:
 * the outcome, the file with its forks and attributes, and the line in the log. A test installs a
 * file, writes a difference into the package, takes a working copy through target() and hands both
 * to one of the patch methods. The fixture keeps the log and the working copy between calls, so
 * tests that loop over cases clear the log first.
 */
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patcherbench.h"
#include "qtprinters.h"

#include "forkpatcher.h"
#include "patchmanager.h"
#include "prebindingmanager.h"
#include "runlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using fixtures::FakeFile;
using fixtures::readApplication;
using fixtures::sha1TextOf;
using fixtures::writeFakeFile;
using testing::PatcherBench;

class ForkPatcherTest : public ::testing::Test {
protected:
    QString at(const QString &relative) const { return bench.path(relative); }

    void install(const FakeFile &file, const QString &relative = QStringLiteral("App/file"))
    {
        ASSERT_TRUE(writeFakeFile(file, at(relative)));
    }

    // The difference from before, as the fork patcher hands it on, to after, in the package.
    QString packagePatch(const QString &name, const QByteArray &before, const QByteArray &after)
    {
        // The patch of a resource fork lies in this folder too, under the file's name with
        // "__Sefrin" added.
        const QString relative = QStringLiteral("Resources/Patch1/Data/") + name;
        // The old side of the difference has normalised line ends, so "a\r\nb\r\n" is compared as
        // "a\nb\n".
        bench.write(relative, *fixtures::unifiedDiff(normalisedLineEnds(before), after));
        return at(relative);
    }

    FakeFile fileAt(const QString &relative = QStringLiteral("App/file"))
    {
        // A single file reads back as an application with one entry, whose path is ".", so the
        // first entry is the file itself.
        return readApplication(at(relative)).value_or(fixtures::FakeApplication()).files.at(0);
    }

    // A ForkTarget points into this member, so the copy has to outlive the call that uses the
    // target. The next call of target() replaces it, and a target made earlier must not be used
    // after that.
    std::optional<WorkingCopy> copy;
    ForkTarget target(const QString &file = QStringLiteral("App/file"),
                      const QString &saveTo = QStringLiteral("App/file"))
    {
        // When no working copy could be taken the target carries a null pointer, and the patch
        // methods have to cope with it.
        copy = patcher.takeWorkingCopy(at(file), false, false);
        return ForkTarget{at(file), at(file), at(saveTo), copy ? &*copy : nullptr};
    }

    PatcherBench bench;
    OurFileManager files{bench.services()};
    PrebindingManager prebinding{bench.services()};
    RunLog log;
    // Declared last because it is built from the members above, which C++ initialises in the order
    // of their declaration.
    ForkPatcher patcher{bench.services(), files, prebinding, log};
};

TEST_F(ForkPatcherTest, PatchesTheDataForkAndGivesTheResultTheFilesAttributes)
{
    // 0555 has no write bit, so an ordinary user could not write the result into the existing
    // file. 04755 has the set-user-ID bit, which Linux clears when an ordinary user writes to the
    // file, so the mode has to be set after the bytes.
    for (const quint32 mode : {0755u, 0555u, 04755u}) {
        SCOPED_TRACE(mode);
        log.clear();
        install({".", "a\r\nb\r\n", "fork\n", mode, "APPL", "TOOL", {}});
        const QString patch = packagePatch(QStringLiteral("file"), "a\r\nb\r\n", "a\nB\n");

        EXPECT_EQ(patcher.patchDataForFile(target(), patch, sha1TextOf("a\r\nb\r\n"), false, false),
                  ForkOutcome::Patched);

        // The line ends of the result are those of the patched text: the untouched line "a\r\n"
        // comes out as "a\n".
        EXPECT_EQ(fileAt(), (FakeFile{".", "a\nB\n", "fork\n", mode, "APPL", "TOOL", {}}));
        EXPECT_EQ(log.lines(), (std::vector<LogLine>{
                                   {QStringLiteral("Data of file : %1 -> patched").arg(at(QStringLiteral("App/file"))),
                                    TextColour::Black}}));
    }
}

TEST_F(ForkPatcherTest, ChecksTheDigestsAgainOnlyWhenAsked)
{
    // A digest that no longer matches gives Skipped, not Failed, and leaves the bytes alone. With
    // the check off, the same wrong digest has no influence.
    struct Case {
        const char *name;
        bool check;
        QString digest;
        ForkOutcome outcome;
    } const cases[] = {
        {"checked and still matching", true, sha1TextOf("a\nb\n"), ForkOutcome::Patched},
        {"checked and no longer matching", true, sha1TextOf("other"), ForkOutcome::Skipped},
        {"not checked", false, sha1TextOf("other"), ForkOutcome::Patched},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        install({".", "a\nb\n", {}, 0644, {}, {}, {}});
        const QString patch = packagePatch(QStringLiteral("file"), "a\nb\n", "a\nB\n");

        EXPECT_EQ(patcher.patchDataForFile(target(), patch, c.digest, false, c.check), c.outcome);

        const bool patched = c.outcome == ForkOutcome::Patched;
        EXPECT_EQ(fileAt().data, patched ? QByteArray("a\nB\n") : QByteArray("a\nb\n"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].colour, patched ? TextColour::Black : TextColour::Red);
    }
}

TEST_F(ForkPatcherTest, PatchesBothForksOrTellsWhichOneFailed)
{
    // The log line names the fork that failed. If just the resource fork fails it adds that the
    // data was fine, though the data is not saved either.
    struct Case {
        const char *name;
        bool dataApplies;
        bool rsrcApplies;
        const char *line;
    } const cases[] = {
        {"both", true, true, "Data & Rsrc of file : %1 -> patched"},
        {"the data fork fails", false, true, "Data of file : %1 can't be patched"},
        {"the resource fork fails", true, false, "Rsrc of file : %1 can't be patched (Data ok)"},
        {"both fail", false, false, "Data & Rsrc of file : %1 can't be patched"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const FakeFile before{".", "data 1\n", "fork 1\n", 0644, "TEXT", "FAKE", {}};
        install(before);
        // A difference made from "other\n" removes a line that the file does not have, so it
        // cannot apply.
        const QString patch =
            packagePatch(QStringLiteral("file"), c.dataApplies ? "data 1\n" : "other\n", "data 2\n");
        // The returned path is not needed: patchRsrcAndDataForFile is given the data fork's patch
        // alone and finds this one by its name beside it.
        packagePatch(QStringLiteral("file__Sefrin"), c.rsrcApplies ? "fork 1\n" : "other\n", "fork 2\n");

        const ForkOutcome outcome = patcher.patchRsrcAndDataForFile(
            target(), patch, sha1TextOf("data 1\n"), sha1TextOf("fork 1\n"), false, false);

        const bool patched = c.dataApplies && c.rsrcApplies;
        EXPECT_EQ(outcome, patched ? ForkOutcome::Patched : ForkOutcome::Failed);
        // A file is patched whole or left as it was.
        const FakeFile after{".", "data 2\n", "fork 2\n", 0644, "TEXT", "FAKE", {}};
        EXPECT_EQ(fileAt(), patched ? after : before);
        EXPECT_EQ(log.lines(), (std::vector<LogLine>{
                                   {QString::fromUtf8(c.line).arg(at(QStringLiteral("App/file"))),
                                    patched ? TextColour::Black : TextColour::Red}}));
    }
}

TEST_F(ForkPatcherTest, PatchesTheResourceForkAloneAndSavesUnderTheNewPlace)
{
    install({".", "data\n", "fork 1\n", 0644, "rsrc", "FAKE", {}});
    const QString patch = packagePatch(QStringLiteral("file__Sefrin"), "fork 1\n", "fork 2\n");

    // Here the patch of the resource fork is passed directly. The digest is checked and is that of
    // the fork, not of the data.
    EXPECT_EQ(patcher.patchRsrcForFile(target(QStringLiteral("App/file"), QStringLiteral("App/moved/file")), patch,
                                       sha1TextOf("fork 1\n"), false, true),
              ForkOutcome::Patched);

    // Saving elsewhere is a move: the old place is empty afterwards, and the folder "moved", which
    // the test does not make, exists.
    EXPECT_FALSE(QFile::exists(at(QStringLiteral("App/file"))));
    EXPECT_EQ(fileAt(QStringLiteral("App/moved/file")), (FakeFile{".", "data\n", "fork 2\n", 0644, "rsrc", "FAKE", {}}));
}

TEST_F(ForkPatcherTest, PatchesRegularFilesOnly)
{
    // The text behind the link fits the difference and no digest is checked, so the link itself is
    // what makes the patch fail.
    bench.write(QStringLiteral("elsewhere"), "a\nb\n");
    QDir().mkpath(at(QStringLiteral("App")));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("elsewhere")), at(QStringLiteral("App/file"))));
    const QString patch = packagePatch(QStringLiteral("file"), "a\nb\n", "a\nB\n");

    EXPECT_EQ(patcher.patchDataForFile(target(), patch, QStringLiteral("0"), false, false), ForkOutcome::Failed);

    EXPECT_EQ(bench.read(QStringLiteral("elsewhere")), QByteArray("a\nb\n"));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("App/file"))).isSymLink());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].colour, TextColour::Red);
}

} // namespace
} // namespace sefrin
