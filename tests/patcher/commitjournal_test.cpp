/*
 * Runs a five-step commit journal against real files and checks that it ends either fully done or
 * fully undone. Commit builds the files, records the steps and takes a snapshot, which the tests
 * compare with the tree after complete() has run. A file system that fails at a chosen call stands
 * in for errors and for a process that dies, and a later complete() on the working one has to
 * finish or roll back what was left. The last test covers the journal's text form.
 */
#include "failingfilesystem.h"
#include "patcherbench.h"
#include "qtprinters.h"
#include "treesnapshot.h"

#include "commitjournal.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using testing::differences;
using testing::FailingFileSystem;
using testing::Failure;
using testing::PatcherBench;
using testing::snapshotOf;
using testing::TreeSnapshot;

// A commit like a run's: the new version in from the stage, the old one out into it, a
// special file into a folder that is made, another over an existing file.
class Commit {
public:
    // The files have to be there before the steps are recorded, since info() reads each source
    // where it lies at that moment. The snapshot comes last, so that it holds the whole starting
    // state.
    Commit()
    {
        bench.write(QStringLiteral("Applications/Old.app/Contents/tool"), "old tool\n");
        bench.write(QStringLiteral("Applications/settings.txt"), "old settings\n");
        bench.write(QStringLiteral("stage/new/New.app/Contents/tool"), "new tool\n");
        bench.write(QStringLiteral("stage/specials/1"), "support\n");
        bench.write(QStringLiteral("stage/specials/2"), "new settings\n");
        // A rename does not make its target's parent, so the folder that receives Old.app has to
        // exist beforehand.
        QDir().mkpath(bench.path(QStringLiteral("stage/old")));
        const auto info = [&](const char *path) {
            return bench.fileSystem.info(bench.path(QString::fromUtf8(path)), Follow::No);
        };
        journal.application = apps(QStringLiteral("/Old.app"));
        journal.move(stage(QStringLiteral("/new/New.app")), apps(QStringLiteral("/New.app")),
                     info("stage/new/New.app"), false);
        journal.move(apps(QStringLiteral("/Old.app")), stage(QStringLiteral("/old/Old.app")),
                     info("Applications/Old.app"), false);
        journal.makeFolder(apps(QStringLiteral("/Support")));
        journal.move(stage(QStringLiteral("/specials/1")), apps(QStringLiteral("/Support/support.txt")),
                     info("stage/specials/1"), false);
        journal.move(stage(QStringLiteral("/specials/2")), apps(QStringLiteral("/settings.txt")),
                     info("stage/specials/2"), true);
        before = everything();
    }

    // The relative part is appended as it is and so begins with a slash; an empty one gives the
    // folder itself.
    QString apps(const QString &relative) const { return bench.path(QStringLiteral("Applications")) + relative; }
    QString stage(const QString &relative) const { return bench.path(QStringLiteral("stage")) + relative; }
    // Every entry; a folder without its time, which a rename in it changes, undone or not.
    TreeSnapshot everything() const
    {
        TreeSnapshot snapshot = snapshotOf(bench.root.path());
        for (auto &[path, entry] : snapshot) {
            if (entry.kind == 'd')
                entry.modifiedNs = 0;
        }
        return snapshot;
    }
    void expectCompleted() const
    {
        EXPECT_EQ(bench.read(QStringLiteral("Applications/New.app/Contents/tool")), QByteArray("new tool\n"));
        EXPECT_EQ(bench.read(QStringLiteral("Applications/Support/support.txt")), QByteArray("support\n"));
        EXPECT_EQ(bench.read(QStringLiteral("Applications/settings.txt")), QByteArray("new settings\n"));
        EXPECT_FALSE(QFile::exists(apps(QStringLiteral("/Old.app"))));
        // What the commit replaced waits in the stage.
        EXPECT_EQ(bench.read(QStringLiteral("stage/specials/2")), QByteArray("old settings\n"));
        EXPECT_TRUE(QFile::exists(stage(QStringLiteral("/old/Old.app/Contents/tool"))));
    }

    PatcherBench bench;
    CommitJournal journal;
    // The keys are paths below the bench's root with a leading slash, such as "/stage/specials/1".
    TreeSnapshot before;
};

// Inheriting Commit gives each test its own tree and journal. The tests that loop use this one
// only to count the steps and build a new Commit for each round.
class CommitJournalTest : public ::testing::Test, protected Commit {};

TEST_F(CommitJournalTest, TakesEveryStep)
{
    const CommitJournal::Completion completion = journal.complete(bench.fileSystem);

    EXPECT_EQ(completion.outcome, CommitJournal::Outcome::Completed);
    expectCompleted();
    const TreeSnapshot after = everything();
    // Running a finished journal again reports success, so a caller that does not know how far the
    // last run came can simply repeat it.
    EXPECT_EQ(journal.complete(bench.fileSystem).outcome, CommitJournal::Outcome::Completed);
    EXPECT_EQ(differences(after, everything()).toStdString(), ""); // nothing is taken twice

    // Given no failing call, this one serves to record. Applications is listed once although four
    // of the five steps change its entries: New.app arrives, Old.app leaves, Support is made and
    // settings.txt is replaced.
    FailingFileSystem recording;
    journal.syncChangedFolders(recording, bench.console);
    EXPECT_EQ(recording.calls(), QStringList({QStringLiteral("sync ") + stage(QStringLiteral("/new")),
                                              QStringLiteral("sync ") + apps(QString()),
                                              QStringLiteral("sync ") + stage(QStringLiteral("/old")),
                                              QStringLiteral("sync ") + apps(QStringLiteral("/Support")),
                                              QStringLiteral("sync ") + stage(QStringLiteral("/specials"))}));
}

TEST_F(CommitJournalTest, AStepThatFailsUndoesThoseBeforeIt)
{
    // k counts from 1, as the file system counts its calls, hence steps[k - 1] below. For k = 3
    // the two moves of the applications have been made and must be taken back when Support cannot
    // be created.
    for (int k = 1; k <= int(journal.steps.size()); ++k) {
        SCOPED_TRACE(k);
        Commit commit;
        // Just the k-th call fails, so the calls that undo the earlier steps still succeed.
        FailingFileSystem failing(k);

        const CommitJournal::Completion completion = commit.journal.complete(failing);

        EXPECT_EQ(completion.outcome, CommitJournal::Outcome::Undone);
        EXPECT_EQ(completion.failedAt, commit.journal.steps[size_t(k) - 1].to);
        EXPECT_EQ(differences(commit.before, commit.everything()).toStdString(), "");
    }
}

TEST_F(CommitJournalTest, ACommitCutShortIsCompletedLater)
{
    for (int k = 1; k <= int(journal.steps.size()); ++k) {
        SCOPED_TRACE(k);
        Commit commit;
        FailingFileSystem cut(k, Failure::FailsFromThereOn); // the process died before its k-th step

        const CommitJournal::Outcome outcome = commit.journal.complete(cut).outcome;
        // With each later call failing too, the steps already taken cannot be undone, which leaves
        // the tree in between. At k = 1 nothing was taken, so there is nothing to undo and the
        // outcome is Undone.
        EXPECT_EQ(outcome, k == 1 ? CommitJournal::Outcome::Undone : CommitJournal::Outcome::Neither);

        // The same journal now has to pass over the k - 1 steps already taken and take the rest.
        EXPECT_EQ(commit.journal.complete(commit.bench.fileSystem).outcome, CommitJournal::Outcome::Completed);
        commit.expectCompleted();
    }
}

TEST_F(CommitJournalTest, ACommitThatCannotBeCompletedIsUndone)
{
    // The first step was taken, then the special file's staged copy went missing.
    FailingFileSystem cut(2, Failure::FailsFromThereOn);
    ASSERT_EQ(journal.complete(cut).outcome, CommitJournal::Outcome::Neither);
    ASSERT_TRUE(QFile::remove(stage(QStringLiteral("/specials/1"))));
    // Undoing cannot bring back the removed file, so the expected state must do without it.
    before.erase(QStringLiteral("/stage/specials/1"));

    // New.app is already in place from the first attempt. The fourth step finds no source, and the
    // undoing has to reach back to that first step too, not only to those taken in this call.
    const CommitJournal::Completion completion = journal.complete(bench.fileSystem);

    EXPECT_EQ(completion.outcome, CommitJournal::Outcome::Undone);
    EXPECT_EQ(completion.failedAt, apps(QStringLiteral("/Support/support.txt")));
    EXPECT_EQ(differences(before, everything()).toStdString(), "");
}

TEST_F(CommitJournalTest, ReadsBackWhatItWrote)
{
    // Names with blanks, line ends, percent signs and bytes that are not UTF-8.
    journal.makeFolder(apps(QStringLiteral("/odd name\nwith a line end %41")));
    journal.move(QFile::decodeName("/tmp/caf\xe9"), apps(QStringLiteral("/\u00e9t\u00e9")), FileInfo{}, true);

    // Splitting text that ends in a line end leaves an empty last piece, which takeLast() checks
    // and removes. A raw line end inside the folder's name would add a line here, so names must be
    // written escaped; "%41" has to come back as those three characters and not as "A".
    QList<QByteArray> lines = journal.lines().split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray()); // every line has its end
    EXPECT_EQ(CommitJournal::fromLines(lines), journal);

    // In turn: no lines at all, a first line that does not name the application, a move with a
    // field too few, a last field that is no truth value, a word in place of a number, and an
    // unknown step.
    const QList<QByteArray> broken[] = {
        {},
        {"folder /x"},
        {"application /x", "move /a /b 1 2"},
        {"application /x", "move /a /b 1 2 3"},
        {"application /x", "move /a /b one 2 0"},
        {"application /x", "rename /a /b"},
    };
    for (const QList<QByteArray> &text : broken) {
        SCOPED_TRACE(text.join('|').toStdString());
        EXPECT_FALSE(CommitJournal::fromLines(text));
    }
}

} // namespace
} // namespace sefrin
