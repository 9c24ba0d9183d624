// How a run of the two-patch chain puts its result in place: what it syncs before and after
// its renames, what the log says of what the special file replaces, and what the next start
// does with a run that was cut short.

#include "failingfilesystem.h"
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patchrunbench.h"
#include "qtprinters.h"
#include "recordingview.h"
#include "runlogprinter.h"

#include "maincontroller.h"
#include "packagepath.h"
#include "permissionsolver.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::FailingFileSystem;
using testing::Failure;
using testing::PatchRunBench;

// The calls of a clean run of the chain.
QStringList callsOfACleanRun()
{
    // Built without a failure, the file system only records the calls that pass through it. A
    // later run that makes the same calls can then be cut at a chosen one.
    FailingFileSystem recording;
    PatchRunBench run(&recording);
    EXPECT_TRUE(run.launchTheTwoPatchChain());
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
    // The same for every bench but the bench's own folder.
    QStringList calls = recording.calls();
    // replaceInStrings changes the list in place. With the root folder turned into /ROOT, patterns
    // can name whole paths although each bench has its own folder.
    return calls.replaceInStrings(run.bench.root.path(), QStringLiteral("/ROOT"));
}

// The entries beneath folder by their paths inside it: a regular file with its inode, a folder
// with 0.
std::map<QString, quint64> entriesIn(const QString &folder)
{
    std::map<QString, quint64> entries;
    // Hidden and system entries are asked for too, so that a side file with a leading dot is not
    // overlooked.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link is neither a folder nor a regular
        // file and is left out below.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        // Cutting off the folder keeps the slash, so the keys read like "/Contents/Info.plist" and
        // can be appended to another root.
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
            entries[path.mid(folder.size())] = S_ISDIR(st.st_mode) ? 0 : st.st_ino;
    }
    return entries;
}

// The number of the change (counted from 1, syncs left out) that the first call matching
// pattern is; 0 when none is.
int changeNumberOf(const QStringList &calls, const QRegularExpression &pattern)
{
    // The result is handed to a FailingFileSystem as the change to fail at, so both must count
    // alike. For the calls folder, sync, rename, the rename is change 2.
    int change = 0;
    for (const QString &call : calls) {
        if (call.startsWith(QStringLiteral("sync ")))
            continue;
        ++change;
        if (pattern.match(call).hasMatch())
            return change;
    }
    return 0;
}

TEST(PatchRunCommit, SyncsWhatItWroteBeforeItsRenamesAndTheFoldersTheyChangedAfter)
{
    // The run is judged by the order of its recorded calls: a position in the list stands for a
    // moment of the run.
    FailingFileSystem recording;
    PatchRunBench run(&recording);
    ASSERT_TRUE(run.writePackage(twoPatchChain()));
    const QString apps = run.applications();
    const QString app = run.install(twoPatchChain().patches[0].from);
    // Taken before the run: a file that the new version shares with the installed one keeps its
    // inode, and this set later tells such files from those the run wrote.
    QSet<quint64> installed;
    for (const auto &[path, inode] : entriesIn(app))
        installed << inode;
    run.launch(app);
    ASSERT_EQ(run.view.statusColour, TextColour::Success);
    const QStringList calls = recording.calls();
    // Both searches give -1 for a call that is not there. A plain "before the journal" would hold
    // for that too, so a lower bound is checked beside it.
    const auto indexOf = [&](const QString &call) { return calls.indexOf(call); };
    const auto lastIndexOf = [&](const QRegularExpression &pattern) { return calls.lastIndexOf(pattern); };

    // The commit: its journal recorded and synced, its first and last rename into place.
    // (A list's search by pattern matches a whole call; the stage lies in the same folder.)
    const qsizetype firstRename = calls.indexOf(QRegularExpression(
        QStringLiteral("rename .* -> ") + QRegularExpression::escape(apps + u'/') + QStringLiteral("(?!\\.sefrin-).*")));
    // Renames within the stage do not count, because the pattern passes over targets whose name
    // starts with .sefrin-. The two calls just before this one are read next.
    ASSERT_GT(firstRename, 0);
    // sizeof counts the closing NUL, so sizeof "sync " - 1 is 5, the length of the prefix to drop.
    // What is left is the path of the run's record.
    const QString record = calls[firstRename - 1].mid(int(sizeof "sync ") - 1);
    // Append, sync and rename must follow one another directly: were a file renamed before the
    // journal is on the disk, a power cut could leave a change that the next start knows nothing
    // of.
    ASSERT_EQ(calls[firstRename - 2].toStdString(), ("append " + record).toStdString()); // the journal
    ASSERT_EQ(calls[firstRename - 1].toStdString(), ("sync " + record).toStdString());
    const qsizetype journal = firstRename - 2;
    const qsizetype lastRename = lastIndexOf(QRegularExpression(QStringLiteral("rename .*")));
    // The next append to the same record after the last rename is the note that the commit is
    // settled.
    const qsizetype settled = calls.indexOf(QStringLiteral("append ") + record, lastRename);
    ASSERT_GT(settled, lastRename);
    // The stage's name is learned from the call that made the folder.
    const QString stage = calls.filter(QRegularExpression(QStringLiteral("^folder .*/\\.sefrin-stage-[^/]*$")))
                              .front()
                              .mid(int(sizeof "folder ") - 1);

    // Every file the run wrote into the stage (those it shares with the installed version are
    // on the disk already), after its last change, then its folder, before the journal.
    QStringList written{QStringLiteral("/specials/1")};
    // These two folders hold the staged version and the special files; the folders inside the new
    // application are added below.
    QStringList folders{QStringLiteral("/new"), QStringLiteral("/specials")};
    // The stage is gone after a successful run, but a rename keeps inodes and inner paths, so the
    // installed result still tells what the stage held.
    for (const auto &[path, inode] : entriesIn(apps + QStringLiteral("/Fake 1.2.app"))) {
        if (inode == 0)
            folders << QStringLiteral("/new/Fake 1.2.app") + path;
        else if (!installed.contains(inode))
            written << QStringLiteral("/new/Fake 1.2.app") + path;
    }
    // Guards the loop below, which would prove little if hardly any file were found to be written
    // by the run.
    ASSERT_GT(written.size(), 8);
    for (const QString &file : written) {
        SCOPED_TRACE(file.toStdString());
        const qsizetype synced = indexOf(QStringLiteral("sync ") + stage + file);
        ASSERT_GE(synced, 0);
        EXPECT_LT(synced, journal);
        const QString escaped = QRegularExpression::escape(stage + file);
        // The pattern takes any call but a sync that ends with this path. The sync has to come
        // after the last of them, or the final change to the file might not be on the disk.
        EXPECT_GT(synced, lastIndexOf(QRegularExpression(QStringLiteral("(?!sync ).* ") + escaped)));
        // The file's bytes go first and the folder entry that names it second.
        EXPECT_GT(indexOf(QStringLiteral("sync ") + deletingLastPathComponent(stage + file)), synced);
    }
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const qsizetype synced = indexOf(QStringLiteral("sync ") + stage + folder);
        EXPECT_GT(synced, 0);
        EXPECT_LT(synced, journal);
        // Folders are synced from the inside out, each before the one that holds it.
        EXPECT_LT(synced, indexOf(QStringLiteral("sync ") + deletingLastPathComponent(stage + folder)));
    }
    // The stage is the parent of /new and /specials, so the loop above has already shown that its
    // sync exists; left to check is that it precedes the journal.
    EXPECT_LT(indexOf(QStringLiteral("sync ") + stage), journal);

    // Then the folders whose entries the renames changed, before the commit is settled.
    for (const QString &folder : {apps, apps + QStringLiteral("/Fake Support")}) {
        SCOPED_TRACE(folder.toStdString());
        // The search starts at the last rename, because an earlier sync of the same folder would
        // not cover the entries changed since. The first folder receives the new application, the
        // second the special file.
        const qsizetype synced = calls.indexOf(QStringLiteral("sync ") + folder, lastRename);
        EXPECT_GT(synced, lastRename);
        EXPECT_LT(synced, settled);
    }
    // Until the commit is settled a next start may still need the staged files to complete it, so
    // the stage must outlast that note.
    EXPECT_GT(indexOf(QStringLiteral("remove ") + stage), settled);
}

TEST(PatchRunCommit, TheLogNamesWhatTheSpecialFileReplaces)
{
    // Each case puts something else where the special file will go. The lines are those expected
    // at the end of the log, in the order they are written.
    struct Case {
        const char *name;
        std::function<void(PatchRunBench &)> install;
        std::vector<const char *> lines; // after the chain's lines; %1 the folder of the applications
    } const cases[] = {
        {"nothing there", [](PatchRunBench &) {}, {}},
        {"a file", [](PatchRunBench &run) {
             // The old file also has a resource fork. It is replaced along with its file and gets
             // no line of its own.
             run.bench.write(QStringLiteral("Applications/Fake Support/support.txt"), "support files 1.0\n");
             run.files.forks().writeResourceFork(run.applications() + QStringLiteral("/Fake Support/support.txt"), "fork");
         }, {"File  : %1/Fake Support/support.txt has been replaced"}},
        {"a folder", [](PatchRunBench &run) {
             run.bench.write(QStringLiteral("Applications/Fake Support/support.txt/b.txt"), "b\n");
             run.bench.write(QStringLiteral("Applications/Fake Support/support.txt/a/c.txt"), "c\n");
             // The fork of b.txt belongs to b.txt and adds no line, whereas ._lone has no file
             // beside it that it could belong to and is logged as a file itself.
             run.files.forks().writeResourceFork(run.applications() + QStringLiteral("/Fake Support/support.txt/b.txt"), "fork");
             run.bench.write(QStringLiteral("Applications/Fake Support/support.txt/._lone"), "a side file alone\n");
         }, {"Folder  : %1/Fake Support/support.txt has been replaced",
             "File  : %1/Fake Support/support.txt/._lone has been deleted",
             "Folder  : %1/Fake Support/support.txt/a has been deleted",
             "File  : %1/Fake Support/support.txt/a/c.txt has been deleted",
             "File  : %1/Fake Support/support.txt/b.txt has been deleted"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        c.install(run);

        run.launch(app);

        ASSERT_EQ(run.view.statusColour, TextColour::Success);
        EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake Support/support.txt")), QByteArray("support files 1.1\n"));
        // The name is the only entry left, hidden ones included, so no part of the old file, its
        // fork or the old folder stays behind.
        EXPECT_EQ(QDir(run.applications() + QStringLiteral("/Fake Support")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("support.txt")});
        const std::vector<LogLine> &log = run.controller.errorStr.lines();
        // The log must be at least as long as the expected tail, or stepping back from its end
        // would leave the vector.
        ASSERT_GE(log.size(), c.lines.size());
        std::vector<LogLine> expected;
        for (const char *line : c.lines)
            expected.push_back({QString::fromUtf8(line).arg(run.applications()), TextColour::Black});
        EXPECT_EQ(std::vector<LogLine>(log.end() - qsizetype(c.lines.size()), log.end()), expected);
        // The line just before the tail is the chain's own last one, so nothing unexpected stands
        // between the two. With no expected lines it is the last line of the log.
        EXPECT_TRUE(log[log.size() - c.lines.size() - 1].text.contains(QStringLiteral("extra.txt has been created")));
    }
}

// A solver that restores what the user may and answers the start's give-back from a script,
// keeping the places it was handed.
class ScriptedGivingBack final : public PermissionSolver {
public:
    bool verifyPermissionsForFiles(MainController &, const QString &) override { return true; }
    bool changePermissionsForFile(MainController &controller, const QString &path, const FileEntry &entry) override
    {
        // Restores attributes directly through the controller's file manager, with no helper of
        // higher rights involved.
        return restoreEntryAttributes(controller.theFileManager(), path, entry);
    }
    GivenBack giveBackAfterInterruptedRuns(const QStringList &places) override
    {
        // Each call adds one list as one element, so the size tells how often the solver was asked
        // and the last element what it was asked most recently.
        placesAsked << places;
        return answer;
    }

    // Returned unchanged on each call; a test sets it before the start it is meant for.
    GivenBack answer;
    QList<QStringList> placesAsked;
};

TEST(PatchRunCommit, TheNextStartTellsWhatItGaveBackBesideWhatItFinished)
{
    constexpr char kFinished[] = "Sefrin has finished what an interrupted run left: See Logs tells what it did";
    // The first answer gives back three files and has no reasons; the second gives back none and
    // has one. A reason turns the status red and follows the summary as a red line of the log.
    struct Case {
        const char *name;
        PermissionSolver::GivenBack answer;
        QStringList status;
        TextColour colour;
        std::vector<LogLine> told; // after what the start finished
    } const cases[] = {
        {"given back", {true, 3, {}},
         {kFinished, QStringLiteral("Files that an interrupted run had handed to you have been given back: 3")},
         TextColour::Default,
         {{QStringLiteral("Files that an interrupted run had handed to you have been given back: 3"), TextColour::Black}}},
        {"refused", {true, 0, {QStringLiteral("/somewhere: refused")}},
         {kFinished, QStringLiteral("Files that an interrupted run had handed to you could not all be given back")},
         TextColour::Red,
         {{QStringLiteral("Files that an interrupted run had handed to you could not all be given back"), TextColour::Red},
          {QStringLiteral("/somewhere: refused"), TextColour::Red}}},
    };
    const int change =
        changeNumberOf(callsOfACleanRun(), QRegularExpression(QStringLiteral("^rename /ROOT/Applications/Fake.app -> ")));
    // 0 would mean that no call of the clean run matched, and there would be no place to cut.
    ASSERT_GT(change, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A run cut short in its commit, which the next start completes: the application is
        // renamed then.
        FailingFileSystem cut(change, Failure::FailsFromThereOn);
        PatchRunBench run(&cut);
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString apps = run.applications();
        // The file system fails from the chosen change on, so this run cannot clean up after
        // itself and leaves its stage and its record to the next start.
        run.launch(run.install(twoPatchChain().patches[0].from));
        testing::PatcherBench &bench = run.bench;
        // The same folders as in the cut run, above all the state folder with its record, but on
        // the file system that works.
        const PlatformServices services{bench.realFileSystem, bench.processes, bench.console, bench.prompter,
                                        bench.strings, bench.runFolder, bench.sleeper, bench.resources(),
                                        bench.path(QStringLiteral("home")), bench.stateFolder()};
        testing::RecordingView view;
        ScriptedGivingBack solver;
        solver.answer = c.answer;
        MainController next(services, view, solver);

        next.finishInterruptedRuns();

        // What the start finished is told first and the give-back second, in one status text with
        // a line for each.
        EXPECT_EQ(view.status, c.status.join(u'\n'));
        EXPECT_EQ(view.statusColour, c.colour);
        EXPECT_FALSE(view.seeLogsHidden);
        const std::vector<LogLine> &log = next.errorStr.lines();
        // The lines before these tell what was completed; only the tail about the give-back is
        // compared here.
        ASSERT_GE(log.size(), c.told.size());
        EXPECT_EQ(std::vector<LogLine>(log.end() - qsizetype(c.told.size()), log.end()), c.told);
        // It was asked to look where the completed commit put the application, and where the
        // run had found it.
        ASSERT_EQ(solver.placesAsked.size(), 1);
        EXPECT_TRUE(solver.placesAsked[0].contains(apps + QStringLiteral("/Fake 1.2.app")));
        EXPECT_TRUE(solver.placesAsked[0].contains(apps + QStringLiteral("/Fake.app")));
        // A give-back that failed keeps the run's record, so that the next start looks there again.
        EXPECT_EQ(QDir(bench.stateFolder()).entryList(QDir::Files).size(), c.answer.reasons.isEmpty() ? 0 : 1);
        // An answer without reasons now stands for a give-back in which nothing was refused.
        solver.answer = {};
        MainController later(services, view, solver);
        later.finishInterruptedRuns();
        // The place of the completed run comes up again only if its record was kept. Once the
        // give-back has gone through, that record is removed as well.
        EXPECT_EQ(solver.placesAsked.back().contains(apps + QStringLiteral("/Fake 1.2.app")), !c.answer.reasons.isEmpty());
        EXPECT_EQ(QDir(bench.stateFolder()).entryList(QDir::Files), QStringList());
    }
}

TEST(PatchRunCommit, TheNextStartFinishesARunCutShortAndSaysWhatItDid)
{
    // One clean run gives the calls for all cases; each case then finds its own place to cut in
    // them.
    const QStringList calls = callsOfACleanRun();
    // The cases differ in how far the run came. Before the commit there is nothing to complete or
    // undo, so told is null; inside it, the next start goes forward if the staged version is there
    // and back if it is not.
    struct Case {
        const char *name;
        QRegularExpression cutAt; // the first change that did not happen
        bool stagedVersionLost;  // removed from the stage before the next start
        const char *status;
        const char *told;
        bool completed;
    } const cases[] = {
        {"in the patch pass", QRegularExpression(QStringLiteral("^rename .* -> .*/new/Fake.app/Contents/Info.plist$")),
         false, "Nothing has been patched", nullptr, false},
        {"in the commit", QRegularExpression(QStringLiteral("^rename /ROOT/Applications/Fake.app -> ")), false,
         "The changes to %1/Fake.app could neither be completed nor undone: Sefrin tries again when it next starts",
         "An interrupted run on %1/Fake.app has been completed: its new version is in place", true},
        {"in the commit, the staged version lost since",
         QRegularExpression(QStringLiteral("^rename .* -> /ROOT/Applications/Fake 1.2.app$")), true,
         "Nothing has been patched",
         "An interrupted run on %1/Fake.app has been undone: the application is as it was", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int change = changeNumberOf(calls, c.cutAt);
        ASSERT_GT(change, 0);
        // The numbered change and all after it fail, which stands in for a run that was stopped at
        // that point.
        FailingFileSystem cut(change, Failure::FailsFromThereOn);
        PatchRunBench run(&cut);
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString apps = run.applications();
        run.launch(run.install(twoPatchChain().patches[0].from));
        // Three of the texts name the application by its folder, and arg fills that in for %1; a
        // text without the mark comes through unchanged.
        EXPECT_EQ(run.view.status, QString::fromUtf8(c.status).arg(apps));
        const QStringList stages = QDir(apps).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                       .filter(QStringLiteral(".sefrin-stage-"));
        // Exactly one stage is left behind, since removing it failed like the other changes after
        // the cut.
        ASSERT_EQ(stages.size(), 1);
        const QString stage = apps + u'/' + stages.front();
        if (c.stagedVersionLost) {
            // Takes away what the journal's renames would have put in place, so the commit can no
            // longer be completed.
            ASSERT_TRUE(QDir(stage + QStringLiteral("/new")).removeRecursively());
        }
        // The cut run wrote to the same console; from here on it holds only what the next start
        // says.
        run.bench.console.lines.clear();

        // The next start, on a disk that works again.
        testing::PatcherBench &bench = run.bench;
        const PlatformServices services{bench.realFileSystem, bench.processes, bench.console, bench.prompter,
                                        bench.strings, bench.runFolder, bench.sleeper, bench.resources(),
                                        bench.path(QStringLiteral("home")), bench.stateFolder()};
        testing::RecordingView view;
        // Starts hidden, so that the check below shows that the start itself brought the button to
        // the logs into view.
        view.seeLogsHidden = true;
        DirectPermissionSolver solver;
        MainController next(services, view, solver);
        next.finishInterruptedRuns();

        QStringList told;
        // A run that never reached its commit changed nothing among the applications, so only the
        // removal of its stage is told.
        if (c.told)
            told << QString::fromUtf8(c.told).arg(apps);
        told << QStringLiteral("What an interrupted run left behind has been removed: ") + stage;
        QStringList logged;
        for (const LogLine &line : next.errorStr.lines())
            logged << line.text;
        EXPECT_EQ(logged, told);
        // The log and the console must carry the same lines in the same order.
        EXPECT_EQ(bench.console.lines, told);
        EXPECT_FALSE(view.seeLogsHidden);
        EXPECT_EQ(view.status, QStringLiteral("Sefrin has finished what an interrupted run left: See Logs tells what it did"));
        EXPECT_EQ(QFileInfo::exists(apps + QStringLiteral("/Fake 1.2.app")), c.completed);
        // Exactly one of the two names may exist: the new one if the commit was completed, the old
        // one if it was undone or had not begun.
        EXPECT_NE(QFileInfo::exists(apps + QStringLiteral("/Fake.app")), c.completed);
        EXPECT_FALSE(QFileInfo::exists(stage));
        // With the run's record gone too, a further start finds nothing left to finish.
        EXPECT_EQ(QDir(bench.stateFolder()).entryList(QDir::Files), QStringList());
    }
}

} // namespace
} // namespace sefrin
