/*
 * Stages a fake application, changes it and then commits or discards the stage, checking the real
 * folder on disk after each. The fixture writes the application, snapshots its folder, begins the
 * run record and opens the stage, so a test starts with an open stage. Tests name files by their
 * installed paths and turn them with stage.physical() into staged ones before they write. Commit
 * puts the staged result in place, while discard has to leave the folder equal to the snapshot.
 */
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patcherbench.h"
#include "qtprinters.h"
#include "treesnapshot.h"

#include "ourfilemanager.h"
#include "runrecord.h"
#include "stagedapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::differences;
using testing::PatcherBench;
using testing::snapshotOf;

class StagedApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The snapshot comes before the record begins and the stage opens, so it shows the folder
        // as no run has touched it.
        app = writeApplication(twoPatchChain().patches[0].from, bench.path(QStringLiteral("Applications")));
        before = snapshotOf(folder());
        ASSERT_TRUE(record.begin());
        ASSERT_TRUE(stage.open(app));
    }

    QString folder() const { return bench.path(QStringLiteral("Applications")); }
    QString inApp(const char *relative) const { return app + QString::fromUtf8(relative); }
    QStringList names() const
    {
        // Hidden entries are listed too, so a leftover whose name starts with a dot would show.
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The order of these members matters: files, record and stage are built from bench's services,
    // and stage also takes files and record. They are built from top to bottom and destroyed the
    // other way round.
    PatcherBench bench;
    OurFileManager files{bench.services()};
    RunRecord record{bench.services()};
    StagedApplication stage{bench.services(), files, record};
    QString app;
    testing::TreeSnapshot before;
};

TEST_F(StagedApplicationTest, ChangesInTheStageNeverReachTheInstalledApplication)
{
    const QString tool = stage.physical(inApp("/Contents/MacOS/Fake"));
    ASSERT_NE(tool, inApp("/Contents/MacOS/Fake"));
    EXPECT_GT(bench.fileSystem.info(tool, Follow::No).links, 1u); // shared with the installed file

    // A hard link shares its inode, so a mode or time set through the staged name would show on
    // the installed file too. The count of 1 afterwards shows that the tool has an inode of its
    // own.
    ASSERT_TRUE(stage.detach(tool));
    EXPECT_EQ(bench.fileSystem.info(tool, Follow::No).links, 1u);
    ASSERT_TRUE(bench.fileSystem.setMode(tool, 0700));
    ASSERT_TRUE(bench.fileSystem.setTimes(tool, 0, 0));
    // No detach() comes before the changes made through files, so these calls have to leave the
    // installed files alone by themselves.
    ASSERT_TRUE(files.forks().writeResourceFork(stage.physical(inApp("/Contents/Resources/Fake.rsrc")), "new fork"));
    ASSERT_TRUE(files.removeFile(stage.physical(inApp("/Contents/Resources/old.txt"))));
    ASSERT_TRUE(files.copyFileDecompress(stage.physical(inApp("/Contents/Info.plist")),
                                         stage.physical(inApp("/Contents/Resources/readme.txt")), false));

    // The stage is still open, so the .sefrin- prefix is passed to keep its own entries out of the
    // comparison.
    EXPECT_EQ(differences(before, snapshotOf(folder(), QStringLiteral(".sefrin-"))).toStdString(), "");
}

TEST_F(StagedApplicationTest, WritesOnlyBeneathTheStageWithoutLinks)
{
    const QString resources = stage.physical(inApp("/Contents/Resources"));
    ASSERT_TRUE(files.removeFile(resources));
    ASSERT_TRUE(bench.fileSystem.createSymlink(bench.path(QStringLiteral("elsewhere")), resources));

    EXPECT_TRUE(stage.mayWrite(inApp("/Contents/Info.plist")));
    // Neither New nor folders exists yet; missing parents beneath the stage are no reason to
    // refuse.
    EXPECT_TRUE(stage.mayWrite(inApp("/Contents/New/folders/file")));
    EXPECT_FALSE(stage.mayWrite(inApp("/Contents/Resources/readme.txt")));
    EXPECT_FALSE(stage.mayWrite(folder() + QStringLiteral("/Other.app/file"))); // not the run's
}

TEST_F(StagedApplicationTest, ACommitPutsTheNewVersionInPlaceUnderItsNewName)
{
    const QString renamed = folder() + QStringLiteral("/Fake 2.app");
    // A plain file already holds the new name, so the commit has to replace it.
    bench.write(QStringLiteral("Applications/Fake 2.app"), "the user's file to overwrite\n");
    // The new name is adopted before it is first passed to physical(), since a path beside the
    // application is not the run's by itself.
    stage.adopt(renamed);
    ASSERT_TRUE(files.moveFile(stage.physical(app), stage.physical(renamed)));
    ASSERT_TRUE(files.removeFile(stage.physical(renamed + QStringLiteral("/Contents/Resources/old.txt"))));
    // The source is given under the old name, which the installed application still has: the move
    // above changed only the staged copy. The folder home/Support does not exist yet.
    ASSERT_TRUE(stage.stageSpecial(bench.path(QStringLiteral("Applications/Fake.app/Contents/Info.plist")),
                                   bench.path(QStringLiteral("home/Support/info.plist"))));

    const StagedApplication::Committed committed = stage.commit(app);

    EXPECT_EQ(committed.outcome, StagedApplication::Outcome::Applied);
    EXPECT_TRUE(committed.replaced.empty());
    EXPECT_FALSE(stage.isOpen());
    // One name is left: the old application, the overwritten file and the stage are all gone.
    EXPECT_EQ(names(), QStringList{QStringLiteral("Fake 2.app")});
    FakeApplication expected = twoPatchChain().patches[0].from;
    expected.name = QStringLiteral("Fake 2.app");
    std::erase_if(expected.files, [](const FakeFile &file) { return file.path.endsWith(QStringLiteral("old.txt")); });
    // Whole FakeFile values are compared, so expected is brought into the form it is compared in:
    // no modification times, and files sorted by path.
    for (FakeFile &file : expected.files)
        file.modified = QDateTime();
    std::sort(expected.files.begin(), expected.files.end(),
              [](const FakeFile &a, const FakeFile &b) { return a.path < b.path; });
    EXPECT_EQ(*readApplication(renamed), expected);
    EXPECT_EQ(bench.read(QStringLiteral("home/Support/info.plist")),
              bench.read(QStringLiteral("Applications/Fake 2.app/Contents/Info.plist")));
}

TEST_F(StagedApplicationTest, DiscardingLeavesEverythingAsItWas)
{
    stage.adopt(folder() + QStringLiteral("/Fake 2.app"));
    ASSERT_TRUE(files.moveFile(stage.physical(app), stage.physical(folder() + QStringLiteral("/Fake 2.app"))));
    ASSERT_TRUE(stage.stageSpecial(inApp("/Contents/Info.plist"), bench.path(QStringLiteral("home/Support/x"))));

    stage.discard();

    // No prefix is left out here, so a stage that stayed behind would count as a difference.
    EXPECT_EQ(differences(before, snapshotOf(folder())).toStdString(), "");
    // The snapshot covers only Applications, so the special file's folder is checked apart.
    EXPECT_FALSE(QFileInfo::exists(bench.path(QStringLiteral("home/Support"))));
}

TEST_F(StagedApplicationTest, ASpecialFileForAnotherFileSystemWaitsOnThatOne)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/sefrin-test-XXXXXX"));
    // A rename cannot cross file systems, so the test needs a folder whose device differs from
    // that of Applications; otherwise it would prove nothing and is skipped.
    if (!other.isValid()
        || bench.fileSystem.info(other.path(), Follow::No).device == bench.fileSystem.info(folder(), Follow::No).device)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const auto namesIn = [](const QString &path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QString destination = other.path() + QStringLiteral("/Support/info.plist");
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "discarded");
        // The first turn uses the stage from SetUp() and its commit closes it, so the second turn
        // has to open a new one.
        if (!stage.isOpen()) {
            ASSERT_TRUE(stage.open(app));
        }

        ASSERT_TRUE(stage.stageSpecial(inApp("/Contents/Info.plist"), destination));
        // The one entry is the staged file's, so Support does not appear at the destination before
        // the commit.
        ASSERT_EQ(namesIn(other.path()).size(), 1);
        EXPECT_TRUE(namesIn(other.path()).front().startsWith(QStringLiteral(".sefrin-stage-")));
        if (committed) {
            EXPECT_EQ(stage.commit(app).outcome, StagedApplication::Outcome::Applied);
            EXPECT_EQ(namesIn(other.path()), QStringList{QStringLiteral("Support")});
            QFile installed(destination);
            ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
            EXPECT_EQ(installed.readAll(), bench.read(QStringLiteral("Applications/Fake.app/Contents/Info.plist")));
            // Support is cleared away, or the second turn would count it beside the staged entry.
            QDir(other.path() + QStringLiteral("/Support")).removeRecursively();
        } else {
            stage.discard();
            EXPECT_EQ(namesIn(other.path()), QStringList());
        }
    }
}

} // namespace
} // namespace sefrin
