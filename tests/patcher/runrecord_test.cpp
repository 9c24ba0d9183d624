/*
 * Checks the record a run keeps of its work, and how the next start uses it to finish or clear up
 * after a run that died. The run writes through a file system that the test kills with dieHere;
 * the next start works on the real one in the same folders. A test usually begins a record, makes
 * a stage, perhaps records a commit, kills the run and then looks at what finishAtNextStart
 * reports and what is left on the disk. The death must come before record.end(), which otherwise
 * removes the stage and the record as a run that ends well does.
 */
#include "failingfilesystem.h"
#include "patcherbench.h"
#include "qtprinters.h"

#include "commitjournal.h"
#include "runrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using testing::FailingFileSystem;
using testing::PatcherBench;

// Uses lstat, so a link is judged itself and not its target. The mask keeps the set-id and sticky
// bits, so an expected 0700 also says that these are clear. A path that cannot be examined gives
// 0, which matches none of the modes expected here.
quint32 modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A run that works on a file system that dies when the test says so, and the start after it,
// on the real one, in the same folders.
class DyingRun {
public:
    QString place() const { return bench.path(QStringLiteral("Applications/.sefrin-stage-1")); }
    QStringList records() const { return QDir(bench.stateFolder()).entryList(QDir::Files); }
    // Takes everything from the bench except the file system: bench.services() would hand the next
    // start the one that has died.
    PlatformServices nextStart()
    {
        return {bench.realFileSystem, bench.processes, bench.console, bench.prompter, bench.strings,
                bench.runFolder,      bench.sleeper,   bench.resources(), bench.path(QStringLiteral("home")),
                bench.stateFolder()};
    }
    // What the next start finishes; its give-back records the places it is handed, and answers
    // givesBack.
    std::vector<RunRecord::Interrupted> finishAtNextStart(bool givesBack = true)
    {
        // Adds one entry per start, even an empty one, so the length of placesToGiveBack also
        // tells how often give-back was called.
        return RunRecord::finishInterruptedRuns(nextStart(), [&](const QStringList &places) {
            placesToGiveBack << places;
            return givesBack;
        });
    }
    // Begins the run's record and makes its place, with an application staged in it.
    void beginWithAPlace()
    {
        ASSERT_TRUE(record.begin());
        // The place is announced before anything is put in it, so a run that dies in between
        // leaves no folder that its record does not name.
        ASSERT_TRUE(record.willMake(place()));
        bench.write(QStringLiteral("Applications/.sefrin-stage-1/new/App/tool"), "new tool\n");
    }
    // A journal that moves the staged application in, and the user's settings out of the way.
    CommitJournal journal() const
    {
        CommitJournal journal;
        journal.application = bench.path(QStringLiteral("Applications/App"));
        // The details of both things to move are read from the disk here, so the stage and the
        // settings must exist before journal() is called.
        journal.move(place() + QStringLiteral("/new/App"), bench.path(QStringLiteral("Applications/App")),
                     bench.realFileSystem.info(place() + QStringLiteral("/new/App"), Follow::No), false);
        // The settings end up inside the stage, so once the commit is complete they go when the
        // stage is removed.
        journal.move(bench.path(QStringLiteral("Applications/settings")), place() + QStringLiteral("/settings"),
                     bench.realFileSystem.info(bench.path(QStringLiteral("Applications/settings")), Follow::No),
                     false);
        return journal;
    }

    // The order of these members matters: bench takes the address of dying, and record is built
    // from bench's services. Members are built from top to bottom and destroyed in reverse, so
    // each outlives what uses it.
    FailingFileSystem dying;
    PatcherBench bench{&dying};
    RunRecord record{bench.services()};
    QList<QStringList> placesToGiveBack; // at each start
};

// The run is a class of its own so that a test with a table of cases can make a new one for each
// case, while the other tests use the fixture's.
class RunRecordTest : public ::testing::Test, public DyingRun {};

TEST_F(RunRecordTest, IsKeptInAStateFolderForTheUserAlone)
{
    ASSERT_TRUE(record.begin());

    // The folder above the state folder is made by begin() too, and must be just as private.
    EXPECT_EQ(modeOf(bench.path(QStringLiteral("state"))), 0700u);
    EXPECT_EQ(modeOf(bench.stateFolder()), 0700u);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(modeOf(bench.stateFolder() + u'/' + records().front()), 0600u);
    record.end();
    EXPECT_EQ(records(), QStringList());
}

TEST_F(RunRecordTest, WhatALiveRunRecordedIsLeftAlone)
{
    beginWithAPlace();

    // The record has not been ended and its run is not dead, so a second start must neither report
    // it nor touch its stage. Only the run's own end() then removes both.
    EXPECT_TRUE(finishAtNextStart().empty());
    EXPECT_TRUE(QFileInfo::exists(place()));
    EXPECT_EQ(records().size(), 1);
    record.end();
    EXPECT_FALSE(QFileInfo::exists(place()));
    EXPECT_EQ(records(), QStringList());
}

TEST_F(RunRecordTest, TheNextStartRemovesWhatADeadRunLeftWhenOnlyItsUserCanHaveRecordedIt)
{
    // A start deletes the folders that a record names, so it may act only on a record that no one
    // else can have put there. If others can write in the folder, or the file also has a name
    // elsewhere, that is not certain, and the stage stays.
    struct Case {
        const char *name;
        std::function<void(DyingRun &)> meddle;
        bool removed;
    } const cases[] = {
        {"as the run left it", [](DyingRun &) {}, true},
        {"a state folder others may write in", [](DyingRun &t) {
             ASSERT_EQ(::chmod(QFile::encodeName(t.bench.stateFolder()).constData(), 0777), 0);
         }, false},
        {"a record with a second name", [](DyingRun &t) {
             const QString recorded = t.bench.stateFolder() + u'/' + t.records().front();
             ASSERT_TRUE(t.bench.realFileSystem.createHardLink(recorded, t.bench.path(QStringLiteral("elsewhere"))));
         }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DyingRun t;
        t.beginWithAPlace();
        // On the dead file system end() can no longer remove anything, so the stage and the record
        // stay behind as after a kill.
        t.dying.dieHere();
        t.record.end();
        c.meddle(t);

        const std::vector<RunRecord::Interrupted> found = t.finishAtNextStart();

        EXPECT_EQ(QFileInfo::exists(t.place()), !c.removed);
        if (c.removed) {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_FALSE(found[0].commit);
            EXPECT_EQ(found[0].removed, QStringList{t.place()});
            EXPECT_EQ(t.records(), QStringList());
        } else {
            EXPECT_TRUE(found.empty());
        }
    }
}

TEST_F(RunRecordTest, ARecordedPlaceThatIsNoLongerTheRunsFolderStays)
{
    beginWithAPlace();
    const QString elsewhere = bench.path(QStringLiteral("elsewhere"));
    bench.write(QStringLiteral("elsewhere/precious"), "precious\n");
    // The stage is replaced by a link to a folder with someone's file in it. A removal that went
    // by the name alone and followed the link would delete that file. The record is dropped all
    // the same, as nothing of the run is left to clear up.
    ASSERT_TRUE(QDir(place()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere, place()));
    dying.dieHere();
    record.end();

    finishAtNextStart();

    EXPECT_EQ(bench.read(QStringLiteral("elsewhere/precious")), QByteArray("precious\n"));
    EXPECT_EQ(records(), QStringList());
}

TEST_F(RunRecordTest, TheNextStartCompletesACommitThatHadBegun)
{
    struct Case {
        const char *name;
        // Three bytes are enough to leave the journal's last line unfinished. A journal that was
        // not recorded in full means that no step was taken, so the commit counts as not begun:
        // the stage is removed, no application appears and the settings stay where they were.
        qint64 cutShortBy; // bytes of the record the power cut took
        bool begun;
    } const cases[] = {
        {"the journal recorded", 0, true},
        {"its last line cut short", 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DyingRun t;
        t.bench.write(QStringLiteral("Applications/settings"), "the user's settings\n");
        t.beginWithAPlace();
        ASSERT_TRUE(t.record.beginCommit(t.journal()));
        t.dying.dieHere();
        t.record.end();
        const QString recorded = t.bench.stateFolder() + u'/' + t.records().front();
        // Shortens the file directly, after the run's death, to give the state in which only part
        // of the last write reached the disk.
        QFile(recorded).resize(QFileInfo(recorded).size() - c.cutShortBy);

        const std::vector<RunRecord::Interrupted> found = t.finishAtNextStart();

        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].commit.has_value(), c.begun);
        // When the commit had not begun there is no such file, and the read is expected to give an
        // empty array.
        EXPECT_EQ(t.bench.read(QStringLiteral("Applications/App/tool")), c.begun ? QByteArray("new tool\n") : QByteArray());
        EXPECT_EQ(QFileInfo::exists(t.bench.path(QStringLiteral("Applications/settings"))), !c.begun);
        EXPECT_EQ(found[0].removed, QStringList{t.place()});
        EXPECT_FALSE(QFileInfo::exists(t.place()));
        EXPECT_EQ(t.records(), QStringList());
        if (c.begun) {
            EXPECT_EQ(found[0].commit, CommitJournal::Outcome::Completed);
            EXPECT_EQ(found[0].application, t.bench.path(QStringLiteral("Applications/App")));
        }
    }
}

TEST_F(RunRecordTest, AJournalThatCannotBeReadKeepsTheStage)
{
    bench.write(QStringLiteral("Applications/settings"), "the user's settings\n");
    beginWithAPlace();
    ASSERT_TRUE(record.beginCommit(journal()));
    dying.dieHere();
    record.end();
    const QString recorded = bench.stateFolder() + u'/' + records().front();
    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every step's keyword is spoilt but the length stays the same, so the journal is complete and
    // yet unreadable. Unlike one cut short, it may belong to a commit that had already taken
    // steps, and the stage may then hold the only copy of something. So the outcome is Neither,
    // and both the stage and the record are kept.
    const QByteArray damaged = file.readAll().replace("\nmove ", "\nmova ");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();

    const std::vector<RunRecord::Interrupted> found = finishAtNextStart();

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].commit, CommitJournal::Outcome::Neither);
    EXPECT_TRUE(QFileInfo::exists(place() + QStringLiteral("/new/App/tool")));
    EXPECT_EQ(records().size(), 1);
}

TEST_F(RunRecordTest, ACommitThatCanBeNeitherCompletedNorUndoneWaitsForTheNextStart)
{
    bench.write(QStringLiteral("Applications/settings"), "the user's settings\n");
    beginWithAPlace();
    const CommitJournal commit = journal();
    ASSERT_TRUE(record.beginCommit(commit));
    dying.dieHere();
    // The application went in place; then the user's settings went, and a new application
    // appeared where the staged one had been.
    ASSERT_TRUE(bench.realFileSystem.rename(commit.steps[0].from, commit.steps[0].to, RenameMode::NoReplace));
    ASSERT_TRUE(QFile::remove(bench.path(QStringLiteral("Applications/settings"))));
    bench.write(QStringLiteral("Applications/.sefrin-stage-1/new/App"), "in the way\n");
    record.end();

    std::vector<RunRecord::Interrupted> found = finishAtNextStart();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].commit, CommitJournal::Outcome::Neither);
    EXPECT_EQ(found[0].application, bench.path(QStringLiteral("Applications/App")));
    EXPECT_TRUE(QFileInfo::exists(place()));
    EXPECT_EQ(records().size(), 1);

    // With the obstacle gone, step 0 can be undone: the application moves back into the stage and
    // is removed with it, so nothing is left at Applications/App, and the record goes too.
    ASSERT_TRUE(QFile::remove(place() + QStringLiteral("/new/App")));
    found = finishAtNextStart();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].commit, CommitJournal::Outcome::Undone);
    EXPECT_FALSE(QFileInfo::exists(bench.path(QStringLiteral("Applications/App"))));
    EXPECT_EQ(records(), QStringList());
}

TEST_F(RunRecordTest, GivingBackLooksWhereTheCommitPutTheApplicationUntilItHasSucceeded)
{
    struct Case {
        const char *name;
        // An unsettled commit is completed by the next start, which reports its outcome. After
        // settle() there is no commit left to report, but the record must still name the places to
        // give back.
        bool settled; // the run took the commit's steps and was killed before it gave back
    } const cases[] = {
        {"a commit the next start completes", false},
        {"a commit the run completed", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DyingRun t;
        t.bench.write(QStringLiteral("Applications/App/tool"), "old tool\n");
        t.beginWithAPlace();
        // The new version takes a new name; the old one goes into the stage.
        const QString app = t.bench.path(QStringLiteral("Applications/App"));
        const QString renamed = t.bench.path(QStringLiteral("Applications/App 2"));
        CommitJournal journal;
        journal.application = app;
        // The new version goes in before the old one goes out, which works because their names
        // differ. The old one then lies in the stage and disappears with it.
        journal.move(t.place() + QStringLiteral("/new/App"), renamed,
                     t.bench.realFileSystem.info(t.place() + QStringLiteral("/new/App"), Follow::No), false);
        journal.move(app, t.place() + QStringLiteral("/old"), t.bench.realFileSystem.info(app, Follow::No), false);
        ASSERT_TRUE(t.record.beginCommit(journal));
        if (c.settled) {
            ASSERT_EQ(journal.complete(t.bench.realFileSystem).outcome, CommitJournal::Outcome::Completed);
            ASSERT_TRUE(t.record.settle());
        }
        t.dying.dieHere();
        t.record.end();

        // The give-back fails (the administrator cancels): the record stays for the next start.
        const std::vector<RunRecord::Interrupted> first = t.finishAtNextStart(false);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].commit.has_value(), !c.settled);
        EXPECT_EQ(t.bench.read(QStringLiteral("Applications/App 2/tool")), QByteArray("new tool\n"));
        EXPECT_FALSE(QFileInfo::exists(t.place()));
        EXPECT_EQ(t.records().size(), 1);
        // The first start has already finished the commit and removed the stage, so the second has
        // nothing to report. It only gives back again, and as that succeeds the record can go.
        EXPECT_TRUE(t.finishAtNextStart().empty());
        EXPECT_EQ(t.records(), QStringList());
        // Both starts were handed the same two places: the application's old path and the new name
        // the commit gave it. With the old path alone, the renamed application would be missed.
        EXPECT_EQ(t.placesToGiveBack, QList<QStringList>(2, QStringList({app, renamed})));
    }
}

TEST_F(RunRecordTest, EveryStartGivesBackEvenWithoutARecord)
{
    EXPECT_TRUE(finishAtNextStart().empty());
    // Give-back is called once with an empty list, so what is passed as give-back must cope with
    // having no places.
    EXPECT_EQ(placesToGiveBack, QList<QStringList>{QStringList()});
}

} // namespace
} // namespace sefrin
