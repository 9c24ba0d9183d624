/*
 * Runs whole launches of MainController on fake applications and packages, and compares everything
 * a user could notice: the folder of the applications, the status and progress in the view, the
 * log, the alerts and the scripts that ran. Most tests follow one order: write the package,
 * perhaps damage it, install a version, take a snapshot of the folder, queue the answers to
 * alerts, launch, compare. The rule behind many of them is that a chain of patches works on a
 * copy, so a run that ends early leaves the installed application unchanged. The last test starts
 * the probe on a terminal instead.
 */
#include "failingfilesystem.h"
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patchrunbench.h"
#include "recordingview.h"
#include "scriptedprivilegedrunner.h"
#include "qtprinters.h"
#include "runlogprinter.h"
#include "treesnapshot.h"

#include "administratorpermissionsolver.h"
#include "appledouble.h"
#include "digest.h"
#include "forkpath.h"
#include "maincontroller.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <chrono>
#include <functional>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::PatchRunBench;
using testing::differences;
using testing::snapshotOf;
using testing::TreeSnapshot;

// The files of app as readApplication gives them back: modification dates are not compared.
FakeApplication asReadBack(FakeApplication app)
{
    for (FakeFile &file : app.files)
        file.modified = QDateTime();
    // The files are compared as a list, so both sides need the same order, whatever order the
    // specification has them in.
    std::sort(app.files.begin(), app.files.end(),
              [](const FakeFile &a, const FakeFile &b) { return a.path < b.path; });
    return app;
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// What a folder holds, names only, for checking that nothing was left behind.
QStringList namesIn(const QString &folder)
{
    // Hidden takes in names that begin with a dot, such as side files and stages, and System takes
    // in links that lead nowhere. Without them a leftover could go unseen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

LogLine black(const QString &text) { return {text, TextColour::Black}; }
LogLine red(const QString &text) { return {text, TextColour::Red}; }
// Lines about created files have the default colour, while patched and deleted files have black
// ones.
LogLine plain(const QString &text) { return {text, TextColour::Default}; }

// The last line of the log of a run whose changes were thrown away.
constexpr char kDiscarded[] =
    "These changes were made on a copy of the application and have been discarded: the application is as it was.";

TEST(PatchRun, AppliesTheTwoPatchChainFromEndToEnd)
{
    PatchRunBench run;
    const PackageSpec spec = twoPatchChain();
    ASSERT_TRUE(run.writePackage(spec));
    const FakeApplication &v1 = spec.patches[0].from;
    const FakeApplication &v3 = spec.patches[1].to;
    const QString p1 = run.install(v1);
    const QString folder = run.applications();
    // The name between the two links. The application is not found under it afterwards, but the
    // log of the second link and the alerts use it.
    const QString p2 = folder + QStringLiteral("/Fake 1.1.app");
    const QString p3 = folder + QStringLiteral("/Fake 1.2.app");
    // Taken before the launch, since these files are replaced by patched ones and their old dates
    // can then no longer be read.
    const QDateTime infoModified = modified(p1 + QStringLiteral("/Contents/Info.plist"));
    const QDateTime readmeModified = modified(p1 + QStringLiteral("/Contents/Resources/readme.txt"));

    run.launch(p1);

    // The application, renamed, with every fork, mode, Finder code and creation date.
    EXPECT_FALSE(QFileInfo::exists(p1));
    // The first link's new name must not be left on the disk: the user sees the last name alone.
    EXPECT_FALSE(QFileInfo::exists(p2));
    const std::optional<FakeApplication> result = readApplication(p3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, asReadBack(v3));
    // Dates: the tool's from its entry; patched files without dates in their entry keep theirs.
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/MacOS/Fake")), v3.file(QStringLiteral("/Contents/MacOS/Fake"))->modified);
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/Info.plist")), infoModified);
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/Resources/readme.txt")), readmeModified);
    EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake Support/support.txt")),
              QByteArray("support files 1.1\n"));

    // Each link first examines all its files and then changes them. The first link has 6 lines of
    // each sort and the second 4, which makes 20. Paths in the second half carry the name the
    // application has by then.
    const std::vector<LogLine> log{
        black(QStringLiteral("Examining File : /Contents/Info.plist  -> OK")),
        black(QStringLiteral("Examining File : /Contents/MacOS/Fake  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/readme.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/Fake.rsrc  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/old.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/notes.txt  -> OK")),
        black(QStringLiteral("Data of file : %1/Contents/Info.plist -> patched").arg(p1)),
        black(QStringLiteral("Data of file : %1/Contents/MacOS/Fake -> patched").arg(p1)),
        black(QStringLiteral("Data of file : %1/Contents/Resources/readme.txt -> patched").arg(p1)),
        black(QStringLiteral("Rsrc of file : %1/Contents/Resources/Fake.rsrc -> patched").arg(p1)),
        black(QStringLiteral("File  : %1/Contents/Resources/old.txt has been deleted").arg(p1)),
        plain(QStringLiteral("File  : %1/Contents/Resources/notes.txt has been created").arg(p1)),
        black(QStringLiteral("Examining File : /Contents/Info.plist  -> OK")),
        black(QStringLiteral("Examining File : /Contents/MacOS/Fake  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/notes.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/extra.txt  -> OK")),
        black(QStringLiteral("Data of file : %1/Contents/Info.plist -> patched").arg(p2)),
        black(QStringLiteral("Data of file : %1/Contents/MacOS/Fake -> patched").arg(p2)),
        black(QStringLiteral("Data & Rsrc of file : %1/Contents/Resources/notes.txt -> patched").arg(p2)),
        plain(QStringLiteral("File  : %1/Contents/Resources/extra.txt has been created").arg(p2)),
    };
    EXPECT_EQ(run.controller.errorStr.lines(), log);

    // Whole percents with the fraction dropped. The first link has 14 steps, so its third is 300 /
    // 14 = 21 and its seventh 50. The second link starts again and has 8 steps, so its third is
    // 300 / 8 = 37. The 0.01 at the start comes once for the run, not once for each link.
    const std::vector<double> progress{0.01, 7, 14, 21, 28, 35, 42, 50, 57, 64, 71, 78, 85, 92, 100,
                                       12, 25, 37, 50, 62, 75, 87, 100};
    EXPECT_EQ(run.view.progress, progress);
    // The status names the application as it was when the last link began, so a chain that ends at
    // "Fake 1.2.app" reports "Fake 1.1.app".
    EXPECT_EQ(run.view.status, QStringLiteral("Fake 1.1.app has been successfully patched"));
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
    EXPECT_TRUE(run.view.accepted);
    EXPECT_TRUE(run.view.progressHidden);
    EXPECT_FALSE(run.view.seeLogsHidden);

    // Before-scripts of the identified patch and the package; after-scripts of the last patch.
    const QStringList scripts{QStringLiteral("patch1-before ") + p1, QStringLiteral("global-before ") + p1,
                              QStringLiteral("patch2-after ") + p3, QStringLiteral("global-after ") + p3};
    EXPECT_EQ(run.scriptLog(), scripts);
    EXPECT_EQ(run.controller.patchApplied, QStringList({QStringLiteral("1"), QStringLiteral("2")}));

    // Nothing left behind: no stage beside the application, no private run folder.
    EXPECT_EQ(namesIn(folder), QStringList({QStringLiteral("Fake 1.2.app"), QStringLiteral("Fake Support")}));
    EXPECT_TRUE(namesIn(run.bench.root.path()).filter(QStringLiteral("sefrin-run")).isEmpty());
    EXPECT_EQ(run.bench.sleeper.pauses.size(), 2u); // one before each rename
    // A run in which all digests match and no name is taken asks the user nothing.
    EXPECT_TRUE(run.bench.prompter.asked.empty());
}

TEST(PatchRun, AsksWhatToDoAboutADigestMismatch)
{
    struct Case {
        const char *name;
        // The answer is the place of the button in the alert's list: 0 is Cancel, 1 is Continue
        // and 2 is See Logs.
        int answer;
        const char *status;
        bool patched;
        int logsShown;
    } const cases[] = {
        {"Cancel", 0, "", false, 0},
        {"See Logs", 2, "", false, 1},
        {"Continue (skip some files)", 1, "Fake.app has been patched (but 1 files were skipped)", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(alteredFirstVersion());
        const TreeSnapshot before = snapshotOf(run.applications());
        // Must be set before the launch, because the alert is answered while the launch is
        // running.
        run.bench.prompter.answers = {c.answer};

        run.launch(app);

        ASSERT_EQ(run.bench.prompter.asked.size(), 1u);
        const Alert &alert = run.bench.prompter.asked.front();
        EXPECT_EQ(alert.style, AlertStyle::Critical);
        EXPECT_EQ(alert.title, QStringLiteral("Some of the files won't be patched !"));
        EXPECT_EQ(alert.message, alert.title);
        EXPECT_EQ(alert.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Continue (skip some files)"),
                                              QStringLiteral("See Logs")}));
        EXPECT_EQ(run.view.status, QString::fromUtf8(c.status));
        EXPECT_FALSE(run.view.seeLogsHidden);
        EXPECT_TRUE(run.view.progressHidden);
        EXPECT_EQ(run.view.logsShown, c.logsShown);
        // After a skipped file the second patch is not tried, although the package has one. The
        // same holds for the two answers that end the run.
        EXPECT_EQ(run.controller.patchApplied, QStringList{QStringLiteral("1")}); // the chain stops
        EXPECT_TRUE(run.scriptLog().filter(QStringLiteral("after")).isEmpty());
        const QString readme = QStringLiteral("/Contents/Resources/readme.txt");
        if (!c.patched) {
            // The differences are compared as text with the empty string, so that a failure prints
            // which files differ.
            EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
            // When the run ends at the alert, the log still holds the examination, where the user
            // can find the file that did not match.
            EXPECT_TRUE(std::count(run.controller.errorStr.lines().begin(), run.controller.errorStr.lines().end(),
                                   red(QStringLiteral("Examining File : %1  -> SHA1 Error").arg(readme))));
            continue;
        }
        // The mismatching file is skipped, the others patched; the log holds the patch pass alone.
        const QString renamed = run.applications() + QStringLiteral("/Fake 1.1.app");
        EXPECT_EQ(run.view.statusColour, TextColour::Red);
        EXPECT_FALSE(QFileInfo::exists(app));
        EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake 1.1.app") + readme), QByteArray("Fake 1.0, edited by hand\n"));
        EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake 1.1.app/Contents/MacOS/Fake")),
                  twoPatchChain().patches[0].to.file(QStringLiteral("/Contents/MacOS/Fake"))->data);
        const std::vector<LogLine> &log = run.controller.errorStr.lines();
        // The first link changes six files, so there is one line for each, and the third is the
        // skipped readme. The lines of the examination have been cleared.
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(log[2], red(QStringLiteral("Data of file : %1%2 can't be patched").arg(app, readme)));
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const LogLine &line) {
            return line.text.startsWith(QStringLiteral("Examining"));
        }));
        EXPECT_TRUE(QFileInfo::exists(renamed));
    }
}

TEST(PatchRun, AsksBeforeItReplacesAFileWithTheNewName)
{
    struct Case {
        const char *name;
        int answer;
    } const cases[] = {
        {"Cancel", 0},
        {"Overwrite", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        // The name taken is that of the first link's result, not the last one. The question comes
        // up all the same, although the finished chain ends under another name.
        run.bench.write(QStringLiteral("Applications/Fake 1.1.app"), "a file of the user's\n");
        const TreeSnapshot before = snapshotOf(run.applications());
        run.bench.prompter.answers = {c.answer};

        run.launch(app);

        ASSERT_FALSE(run.bench.prompter.asked.empty());
        const Alert &alert = run.bench.prompter.asked.front();
        EXPECT_EQ(alert.title, QStringLiteral("There is already a file with the name of the patched application in this path !"));
        EXPECT_EQ(alert.message, QStringLiteral("Do you want to overwrite it ?"));
        EXPECT_EQ(alert.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Overwrite")}));
        if (c.answer == 0) {
            // The question comes before the first file is examined, so declining leaves an empty
            // log, hidden logs and no progress beyond the starting 0.01.
            EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
            EXPECT_EQ(run.view.status, QStringLiteral("Nothing has been patched"));
            EXPECT_EQ(run.view.statusColour, TextColour::Red);
            EXPECT_TRUE(run.view.seeLogsHidden);
            EXPECT_TRUE(run.controller.errorStr.isEmpty());
            EXPECT_EQ(run.view.progress, std::vector<double>{0.01});
        } else {
            // After Overwrite the user's file is gone from the folder, and the chain has gone on
            // to its last name.
            EXPECT_EQ(namesIn(run.applications()),
                      QStringList({QStringLiteral("Fake 1.2.app"), QStringLiteral("Fake Support")}));
            EXPECT_EQ(run.view.statusColour, TextColour::Success);
        }
    }
}

// A single file that is the application: its new version is saved under the name of the
// patch's "." entry, which is also the patched application's name.
PackageSpec singleFilePackage(const FakeFile &before, const FakeFile &after)
{
    // The path "." stands for the application itself, and the checksum is taken from that same
    // file, since there is no bundle to look into.
    PackageSpec spec;
    spec.theApptoPatchName = QStringLiteral("Tool");
    spec.windowTitle = QStringLiteral("Tool Updater");
    PatchSpec patch;
    patch.from = {QStringLiteral("Tool"), {before}};
    patch.to = {QStringLiteral("Tool 2"), {after}};
    patch.fileToChecksum = QStringLiteral(".");
    spec.patches = {patch};
    return spec;
}

TEST(PatchRun, PatchesSingleFileApplications)
{
    const QDateTime saved(QDate(2005, 6, 1), QTime(12, 0), Qt::UTC);
    const QByteArray icon = "custom icon family";
    struct Case {
        const char *name;
        FakeFile before;
        FakeFile after;
        // Without a fork, the new file is not given the date of its entry, which the check of the
        // modification date below relies on.
        bool withFork; // the kept icon and the "." entry's attributes are set on the new file
    } const cases[] = {
        {"data only", {".", "tool 1\n", {}, 0755, "APPL", "TOOL", {}}, {".", "tool 2\n", {}, 0755, "APPL", "TOOL", saved}, false},
        {"with a resource fork", {".", "tool 1\n", "fork 1\n", 0755, "APPL", "TOOL", {}},
         {".", "tool 2\n", "fork 2\n", 0755, "APPL", "TOOL", saved}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(singleFilePackage(c.before, c.after)));
        const QString app = run.install({QStringLiteral("Tool"), {c.before}});
        // Read before the launch, to be compared with the date of the new file when its entry's
        // date is not applied.
        const QDateTime installed = modified(app);
        if (c.withFork) {
            // The icon goes into the side file that the resource fork already made. Without a fork
            // to start from, the case leaves the side file as it is.
            AppleDouble sides = *run.files.forks().sideFile(app);
            sides.setEntry(AppleDouble::kIconEntry, icon);
            ASSERT_TRUE(run.files.forks().setSideFile(app, sides));
        }

        run.launch(app);

        EXPECT_EQ(run.view.status, QStringLiteral("Tool has been successfully patched"));
        // The side file is renamed together with its file. It is there in both cases, since it
        // also holds the type and creator codes.
        EXPECT_EQ(namesIn(run.applications()), QStringList({QStringLiteral("._Tool 2"), QStringLiteral("Tool 2")}));
        const QString result = run.applications() + QStringLiteral("/Tool 2");
        // The date is taken out of the comparison of contents and is checked by itself on the next
        // lines.
        FakeFile expected = c.after;
        expected.modified = QDateTime();
        EXPECT_EQ(*readApplication(result), (FakeApplication{QStringLiteral("Tool 2"), {expected}}));
        // With a resource fork the date is that of the entry, 1 June 2005; with data alone the
        // file keeps the date it had when it was installed.
        EXPECT_EQ(modified(result), c.withFork ? saved : installed);
        const AppleDouble sides = run.files.forks().sideFile(result).value_or(AppleDouble());
        EXPECT_EQ(sides.entry(AppleDouble::kIconEntry).has_value(), c.withFork);
        // The icon entry and the Finder's custom icon flag go together: the Finder shows such an
        // icon when the flag is set.
        EXPECT_EQ((sides.finderInfo().flags() & FinderInfo::kHasCustomIcon) != 0, c.withFork);
    }
}

TEST(PatchRun, NeverReplacesTheApplicationItselfUnderAnotherName)
{
    PatchRunBench run;
    const FakeFile before{".", "tool 1\n", {}, 0755, {}, {}, {}};
    ASSERT_TRUE(run.writePackage(singleFilePackage(before, {".", "tool 2\n", {}, 0755, {}, {}, {}})));
    // Both names then lead to one file, so the taken name is not another file that could be lost,
    // and the user is not asked to overwrite it.
    const QString app = run.install({QStringLiteral("Tool"), {before}});
    // The new name already names the application: a second name of the same file.
    ASSERT_TRUE(run.bench.realFileSystem.createHardLink(app, run.applications() + QStringLiteral("/Tool 2")));

    run.launch(app);

    EXPECT_TRUE(run.bench.prompter.asked.empty());
    // The old name is gone and the new one has the patched bytes. No side file appears here,
    // because neither version has a fork, a type or a creator.
    EXPECT_EQ(namesIn(run.applications()), QStringList{QStringLiteral("Tool 2")});
    EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Tool 2")), QByteArray("tool 2\n"));
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
}

// The chain's second patch changes a file that does not identify the version: its result
// fits it again.
PackageSpec chainWithALoop()
{
    PackageSpec spec = twoPatchChain();
    PatchSpec &second = spec.patches[1];
    // Source and result of the second patch are the same but for the readme and the name. The file
    // that is digested to identify the version is unchanged, so after patch 2 the digest fits
    // patch 2 again.
    second.to = second.from;
    second.to.name = QStringLiteral("Fake 1.1b.app");
    for (FakeFile &file : second.to.files) {
        if (file.path == u"/Contents/Resources/readme.txt")
            file.data = "Fake 1.1b\n";
    }
    return spec;
}

TEST(PatchRun, StopsAtALoopInTheChain)
{
    PatchRunBench run;
    ASSERT_TRUE(run.writePackage(chainWithALoop()));
    run.launch(run.install(twoPatchChain().patches[0].from));

    // The chain runs 1, then 2, then meets 2 again and stops there. This is told on the console
    // and counts as success, so the status does not mention it.
    EXPECT_TRUE(run.bench.console.lines.contains(QStringLiteral("There is a loop in the chain of patches !")));
    EXPECT_EQ(run.view.status, QStringLiteral("Fake 1.1b.app has been successfully patched"));
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
    EXPECT_FALSE(run.view.seeLogsHidden);
    EXPECT_EQ(run.controller.patchApplied, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    // The patches before the loop stay applied; the after-scripts do not run.
    EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake 1.1b.app/Contents/Resources/readme.txt")),
              QByteArray("Fake 1.1b\n"));
    EXPECT_TRUE(run.scriptLog().filter(QStringLiteral("after")).isEmpty());
}

TEST(PatchRun, ANewRunStartsWithNoPatchesApplied)
{
    PatchRunBench run;
    ASSERT_TRUE(run.writePackage(twoPatchChain()));
    const QString app = run.install(twoPatchChain().patches[0].from);
    // Fills the list as if both patches had been applied. The launch has to empty it first, or the
    // run would start with its whole chain already marked as done.
    run.controller.patchApplied = {QStringLiteral("1"), QStringLiteral("2")}; // left by a run before

    run.launch(app);

    EXPECT_EQ(run.view.status, QStringLiteral("Fake 1.1.app has been successfully patched"));
    EXPECT_TRUE(QFileInfo::exists(run.applications() + QStringLiteral("/Fake 1.2.app")));
}

TEST(PatchRun, RestoresOnlyTheChosenFilesOwnEntry)
{
    // Two single-file applications, one patch each: the first restores its entry's date on
    // its file; the second patches its resource fork alone and restores nothing.
    const QDateTime saved(QDate(2005, 6, 1), QTime(12, 0), Qt::UTC);
    PackageSpec spec = singleFilePackage({".", "x 1\n", "x fork\n", 0755, "APPL", "XTOL", {}},
                                         {".", "x 2\n", "x fork\n", 0755, "APPL", "XTOL", saved});
    PatchSpec second;
    second.from = {QStringLiteral("Other"), {{".", "y\n", "y fork 1\n", 0755, "APPL", "YTOL", {}}}};
    second.to = {QStringLiteral("Other 2"), {{".", "y\n", "y fork 2\n", 0755, "APPL", "YTOL", {}}}};
    second.fileToChecksum = QStringLiteral(".");
    // Both versions of this application have the data "y\n", so a digest of the data could not
    // tell them apart; the digest of the resource fork can.
    second.rsrcToChecksum = true; // its data fork does not change
    spec.patches.push_back(second);
    PatchRunBench run;
    ASSERT_TRUE(run.writePackage(spec));
    const QString first = run.install(spec.patches[0].from);
    const QString other = run.install(second.from);
    const QDateTime otherModified = modified(other);

    run.launch(first);
    ASSERT_EQ(modified(run.applications() + QStringLiteral("/Tool 2")), saved);
    // The same controller runs twice, so whatever the first run remembered about its chosen file
    // and entry is still at hand unless the second run resets it.
    run.launch(other);

    EXPECT_EQ(run.view.status, QStringLiteral("Other has been successfully patched"));
    EXPECT_EQ(modified(run.applications() + QStringLiteral("/Other 2")), otherModified);
}

// A package whose first patch is damaged in the given way, for the first version.
struct Damage {
    // The change is made once the package has been written and before the application is
    // installed, so it finds a complete package to spoil.
    const char *name;
    std::function<void(PatchRunBench &)> apply;
};

void replaceFile(PatchRunBench &run, const QString &relative, const QByteArray &bytes)
{
    run.bench.write(QStringLiteral("Resources/") + relative, bytes);
}

QVariantMap withFileEntry(QVariantMap plist, const QString &key, const QString &field, const QVariant &value)
{
    // The entry is a copy, so it has to be put back into the map after the change. If the key is
    // missing, a new entry with this one field comes into being. The caller's own map stays
    // unchanged.
    QVariantMap entry = plist.value(key).toMap();
    entry.insert(field, value);
    plist.insert(key, entry);
    return plist;
}

TEST(PatchRun, TellsInTheLogOfEachFileWhoseEntrysOwnerCannotBeGiven)
{
    struct Case {
        const char *name;
        PackageSpec spec;
        // The path by which the entry is looked up; the value is "." for an application that is a
        // single file.
        QString originalPath; // of the entry whose owner names no one
        QString told;         // the file the log names, beneath the folder "Applications"
        QString status;
    } const cases[] = {
        {"a file of a bundle", twoPatchChain(), QStringLiteral("/Contents/MacOS/Fake"),
         QStringLiteral("Fake.app/Contents/MacOS/Fake"), QStringLiteral("Fake 1.1.app has been successfully patched")},
        {"a single file with a resource fork",
         singleFilePackage({".", "tool 1\n", "fork 1\n", 0755, "APPL", "TOOL", {}},
                           {".", "tool 2\n", "fork 2\n", 0755, "APPL", "TOOL", {}}),
         QStringLiteral("."), QStringLiteral("Tool 2"), QStringLiteral("Tool has been successfully patched")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(c.spec));
        const QVariantMap plist = run.written->patchPlists[0];
        // Looks for the entry by its path and type instead of a fixed key, since the two packages
        // number their files differently. The type is needed to get the entry of the data fork.
        const auto entry = std::find_if(plist.begin(), plist.end(), [&](const QVariant &value) {
            return value.toMap().value(QStringLiteral("originalPath")) == c.originalPath
                && value.toMap().value(QStringLiteral("type")) == QStringLiteral("DataForkCmp");
        });
        ASSERT_NE(entry, plist.end());
        ASSERT_TRUE(rewritePatchPlist(run.bench.resources(), 1,
                                      withFileEntry(plist, entry.key(), QStringLiteral("fileOwner"),
                                                    QStringLiteral("no-such-user-of-sefrin:nogroup"))));

        run.launch(run.install(c.spec.patches[0].from));

        // The run's outcome stays: the file is patched, and keeps the owner the run gave it.
        EXPECT_EQ(run.view.status, c.status);
        EXPECT_EQ(run.view.statusColour, TextColour::Success);
        EXPECT_TRUE(run.bench.console.lines.contains(QStringLiteral("permission error")));
        // The line names a file of a bundle by its place under the old name, but a single file by
        // its new name, because it has already been saved as "Tool 2" when its attributes are set.
        const LogLine told = red(
            QStringLiteral("File  : %1/%2 : its owner, permissions or dates could not be set as its entry names them")
                .arg(run.applications(), c.told));
        const std::vector<LogLine> &log = run.controller.errorStr.lines();
        // Once and no more: the failure must not be repeated in the log, even when the chain goes
        // on to a second link.
        EXPECT_EQ(std::count(log.begin(), log.end(), told), 1) << ::testing::PrintToString(log);
    }
}

TEST(PatchRun, LeavesTheApplicationAsItWasWhenAPatchCannotBeApplied)
{
    const QString info = QStringLiteral("Patch1/Data/Contents/Info.plist");
    // Five of these spoil the first link. The corrupt container belongs to Patch2, so there the
    // first link has been completed on the copy and its changes have to be dropped too.
    const Damage damages[] = {
        {"a git-style difference", [&](PatchRunBench &run) {
             // A difference of this kind asks for a rename and not for changed lines. Followed to
             // the letter, it would move a file out of the application.
             replaceFile(run, info, "diff --git a/Info.plist b/Info.plist\nsimilarity index 100%\n"
                                    "rename from Info.plist\nrename to ../../../outside\n");
         }},
        {"an ed script", [&](PatchRunBench &run) { replaceFile(run, info, "1c\nreplaced\n.\nw\n"); }},
        {"a difference that does not apply", [&](PatchRunBench &run) {
             replaceFile(run, info, "--- a\n+++ b\n@@ -1 +1 @@\n-no such line\n+other\n");
         }},
        {"a corrupt container", [&](PatchRunBench &run) {
             const QString file = QStringLiteral("Resources/Patch2/Data/Contents/Info.plist");
             QByteArray bytes = run.bench.read(file);
             // XOR with a value other than zero changes the byte whatever it was, so the container
             // is certain to differ.
             bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x55);
             run.bench.write(file, bytes);
         }},
        {"a missing file to create", [&](PatchRunBench &run) {
             QFile::remove(run.bench.path(QStringLiteral("Resources/Patch1/Data/Contents/Resources/notes.txt")));
         }},
        {"a missing special file", [&](PatchRunBench &run) {
             // What lies under "@" is installed in the folder that holds the application, not in
             // the application itself.
             QFile::remove(run.bench.path(QStringLiteral("Resources/Patch1/Special/@/Fake Support/support.txt")));
         }},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        damage.apply(run);
        run.install(twoPatchChain().patches[0].from);
        const TreeSnapshot before = snapshotOf(run.applications());

        run.launch(run.applications() + QStringLiteral("/Fake.app"));

        EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
        EXPECT_EQ(run.view.status, QStringLiteral("Nothing has been patched"));
        EXPECT_EQ(run.view.statusColour, TextColour::Red);
        EXPECT_FALSE(run.view.seeLogsHidden);
        EXPECT_FALSE(run.view.accepted);
        const std::vector<LogLine> &log = run.controller.errorStr.lines();
        // The last line is left out of the search: it is red as well, but only says that the
        // changes were discarded. One of the lines before it has to give the reason.
        EXPECT_TRUE(std::any_of(log.begin(), log.end() - 1,
                                [](const LogLine &line) { return line.colour == TextColour::Red; }));
        EXPECT_EQ(log.back(), red(QString::fromUtf8(kDiscarded)));
        // The line must not come twice, for example once from the link that failed and once from
        // the end of the run.
        EXPECT_EQ(std::count(log.begin(), log.end(), red(QString::fromUtf8(kDiscarded))), 1);
        EXPECT_TRUE(run.scriptLog().filter(QStringLiteral("after")).isEmpty());
    }
}

// A run that does not go on past its second link leaves the installed application as it was:
// the first link's changes, made on the copy, go with it, and the log says so.
TEST(PatchRun, ARunThatEndsAtItsSecondLinkChangesNothing)
{
    struct Case {
        const char *name;
        // The file is called "Fake 1.2.app", so the first link meets no obstacle and the question
        // comes up at the second.
        bool userFileOfTheLastName; // the second link asks whether to overwrite it
        bool mismatchInTheSecondLink;
        int answer;
        const char *status;
        int logsShown;
    } const cases[] = {
        {"declining to overwrite the second link's new name", true, false, 0, "Nothing has been patched", 0},
        {"Cancel at the second link's mismatch", false, true, 0, "", 0},
        {"See Logs at the second link's mismatch", false, true, 2, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        if (c.mismatchInTheSecondLink) {
            // The digest stored for File1 of the second patch is replaced by one of other text.
            // The file that the first link produces can then not match, while the first link
            // itself is unaffected.
            ASSERT_TRUE(rewritePatchPlist(run.bench.resources(), 2,
                                          withFileEntry(run.written->patchPlists[1], QStringLiteral("File1"),
                                                        QStringLiteral("SHA1"), sha1TextOf("something else"))));
        }
        const QString app = run.install(twoPatchChain().patches[0].from);
        if (c.userFileOfTheLastName)
            run.bench.write(QStringLiteral("Applications/Fake 1.2.app"), "a file of the user's\n");
        const TreeSnapshot before = snapshotOf(run.applications());
        run.bench.prompter.answers = {c.answer};

        run.launch(app);

        // One question in all, which shows that the first link went through without any.
        ASSERT_EQ(run.bench.prompter.asked.size(), 1u);
        // The number of a patch enters the list when its link begins, not when it ends: 2 is there
        // although the second link changed nothing.
        EXPECT_EQ(run.controller.patchApplied, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
        EXPECT_EQ(run.view.status, QString::fromUtf8(c.status));
        EXPECT_EQ(run.view.logsShown, c.logsShown);
        EXPECT_FALSE(run.view.accepted);
        ASSERT_FALSE(run.controller.errorStr.isEmpty());
        // This holds for See Logs and Cancel too, whose empty status says nothing about the
        // outcome.
        EXPECT_EQ(run.controller.errorStr.lines().back(), red(QString::fromUtf8(kDiscarded)));
        EXPECT_TRUE(run.scriptLog().filter(QStringLiteral("after")).isEmpty());
        EXPECT_TRUE(namesIn(run.bench.root.path()).filter(QStringLiteral("sefrin-run")).isEmpty());
    }
}

TEST(PatchRun, ShowsTheCorruptContainerAlert)
{
    PatchRunBench run;
    ASSERT_TRUE(run.writePackage(twoPatchChain()));
    const QString file = QStringLiteral("Resources/Patch2/Data/Contents/Info.plist");
    QByteArray bytes = run.bench.read(file);
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x55);
    run.bench.write(file, bytes);
    run.launch(run.install(twoPatchChain().patches[0].from));

    // The damaged container is reported in a single alert, and the run then ends without asking
    // anything more.
    ASSERT_EQ(run.bench.prompter.asked.size(), 1u);
    EXPECT_EQ(run.bench.prompter.asked[0].title, QStringLiteral("Error decompressing"));
    EXPECT_EQ(run.bench.prompter.asked[0].message, QStringLiteral("Corrupt Data!"));
    // The log calls the application by the first link's new name, although the installed one was
    // never renamed.
    EXPECT_TRUE(std::count(run.controller.errorStr.lines().begin(), run.controller.errorStr.lines().end(),
                           red(QStringLiteral("Data of file : %1/Fake 1.1.app/Contents/Info.plist can't be patched")
                                   .arg(run.applications()))));
}

// A created file has the mode of the file in the package, whether the package stores it in a
// container or as it is.
TEST(PatchRun, CreatedFilesKeepTheirModeCompressedOrNot)
{
    // This file is in both versions, so its digest identifies the installed version while the
    // difference between the versions lies in the created files alone.
    const FakeFile info{QStringLiteral("/Contents/Info.plist"), "<plist/>\n", {}, 0644, {}, {}, {}};
    FakeApplication before{QStringLiteral("Tool.app"), {info}};
    FakeApplication after{QStringLiteral("Tool 2.app"), {info}};
    // One mode with execute bits and one that shuts out everyone but the owner. A file created
    // with a common default mode would fail at least one of them.
    after.files.push_back({QStringLiteral("/Contents/MacOS/tool"), "#!/bin/sh\n", {}, 0755, {}, {}, {}});
    after.files.push_back({QStringLiteral("/Contents/Resources/private"), "secret\n", {}, 0600, {}, {}, {}});
    // Uncompressed files carry their mode themselves, but bytes taken out of a container need it
    // restored, so both ways are run against the same expected result.
    for (const bool compression : {false, true}) {
        SCOPED_TRACE(compression);
        PackageSpec spec;
        spec.theApptoPatchName = QStringLiteral("Tool");
        spec.windowTitle = QStringLiteral("Tool Updater");
        PatchSpec patch{before, after, QStringLiteral("Contents/Info.plist")};
        patch.compression = compression;
        spec.patches = {patch};
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(spec));

        run.launch(run.install(before));

        EXPECT_EQ(run.view.statusColour, TextColour::Success) << run.view.status.toStdString();
        const std::optional<FakeApplication> result = readApplication(run.applications() + QStringLiteral("/Tool 2.app"));
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, asReadBack(after));
    }
}

TEST(PatchRun, RefusesAPackageWithPathsThatLeaveTheirFolder)
{
    // Every value climbs with "..". "/Contents/../../../outside" goes down one level and up three,
    // which ends two levels above the application. "/../Fake 2.app/x" goes up one level and names
    // a neighbour.
    struct Case {
        const char *name;
        QString key;
        QString field;
        QString value;
        QString complaint;
    } const cases[] = {
        {"an original path", QStringLiteral("File1"), QStringLiteral("originalPath"),
         QStringLiteral("/Contents/../../../outside"), QStringLiteral("File1 has an unsafe \"originalPath\"")},
        {"a new path", QStringLiteral("File2"), QStringLiteral("newPath"), QStringLiteral("/../Fake 2.app/x"),
         QStringLiteral("File2 has an unsafe \"newPath\"")},
        {"a special file", QStringLiteral("Special1"), QStringLiteral("newPath"), QStringLiteral("@/../x"),
         QStringLiteral("Special1 has an unsafe \"newPath\"")},
        {"a script", QStringLiteral("Script1"), QStringLiteral("Name"), QStringLiteral("../../x.sh"),
         QStringLiteral("Script1 has an unsafe \"Name\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        ASSERT_TRUE(rewritePatchPlist(run.bench.resources(), 1,
                                      withFileEntry(run.written->patchPlists[0], c.key, c.field, c.value)));
        const QString app = run.install(twoPatchChain().patches[0].from);
        const TreeSnapshot before = snapshotOf(run.applications());

        run.launch(app);

        EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
        ASSERT_EQ(run.bench.prompter.asked.size(), 1u);
        const Alert &alert = run.bench.prompter.asked.front();
        // The title is the one shown when no patch fits; the message begins with it and goes on
        // with the entry and the field at fault.
        EXPECT_EQ(alert.title, QStringLiteral("You can't apply the Patch on this File !"));
        EXPECT_TRUE(alert.message.startsWith(alert.title));
        EXPECT_TRUE(alert.message.contains(c.complaint)) << alert.message.toStdString();
        EXPECT_EQ(alert.buttons, QStringList{QStringLiteral("OK")});
        // The package is refused before any before-script has run, so even the start of a run
        // leaves no trace.
        EXPECT_TRUE(run.scriptLog().isEmpty());
    }
}

TEST(PatchRun, IdentifiesTheInstalledVersion)
{
    const auto md5Of = [](const QByteArray &bytes) { return lowerHex(md5Digest(bytes)); };
    const FakeApplication v1 = twoPatchChain().patches[0].from;
    struct Case {
        const char *name;
        // Changes the property lists of all patches before they are written back; the first
        // element belongs to patch 1.
        std::function<void(std::vector<QVariantMap> &)> change;
        // The number of the patch that fits, counted from 1, or 0 when none does.
        qint64 fits;
    } const cases[] = {
        {"the first version", [](std::vector<QVariantMap> &) {}, 1},
        {"two patches fit: the higher-numbered", [](std::vector<QVariantMap> &plists) {
             // Patch 2 now asks for the same file and digest as patch 1, so both fit the first
             // version and the answer is 2.
             plists[1].insert(QStringLiteral("fileToChecksum"), plists[0].value(QStringLiteral("fileToChecksum")));
             plists[1].insert(QStringLiteral("md5Checksum"), plists[0].value(QStringLiteral("md5Checksum")));
             plists[1].insert(QStringLiteral("prebindingSupport"), QStringLiteral("NO"));
         }, 2},
        {"the file to digest is missing", [](std::vector<QVariantMap> &plists) {
             // A file that cannot be found makes the patch not fit; it is no error of the run.
             plists[0].insert(QStringLiteral("fileToChecksum"), QStringLiteral("Contents/MacOS/Missing"));
         }, 0},
        {"no digest", [](std::vector<QVariantMap> &plists) { plists[0].remove(QStringLiteral("md5Checksum")); }, 0},
        {"an empty resource fork", [&](std::vector<QVariantMap> &plists) {
             // Info.plist has no resource fork. It is digested as zero bytes, and so fits the
             // digest of an empty input.
             plists[0].insert(QStringLiteral("fileToChecksum"), QStringLiteral("Contents/Info.plist"));
             plists[0].insert(QStringLiteral("rsrcToChecksum"), QStringLiteral("1"));
             plists[0].insert(QStringLiteral("md5Checksum"), md5Of(QByteArray()));
         }, 1},
        {"a resource fork", [&](std::vector<QVariantMap> &plists) {
             plists[0].insert(QStringLiteral("fileToChecksum"), QStringLiteral("Contents/Resources/Fake.rsrc"));
             plists[0].insert(QStringLiteral("rsrcToChecksum"), QStringLiteral("1"));
             plists[0].insert(QStringLiteral("md5Checksum"),
                              md5Of(v1.file(QStringLiteral("/Contents/Resources/Fake.rsrc"))->resourceFork));
         }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        std::vector<QVariantMap> plists = run.written->patchPlists;
        c.change(plists);
        for (size_t i = 0; i < plists.size(); ++i)
            ASSERT_TRUE(rewritePatchPlist(run.bench.resources(), int(i) + 1, plists[i]));
        const QString app = run.install(v1);
        QString error;
        // Has to come after the lists have been rewritten and before isFileValid, which works with
        // what was loaded here.
        ASSERT_TRUE(run.controller.loadPrefsOfFile(error));
        EXPECT_EQ(run.controller.isFileValid(app), c.fits);
    }
}

TEST(PatchRun, ALaunchReadsEachPackageFileOnceAndDigestsTheCheckedFileOncePerPatch)
{
    // The program's own solver, whose pre-check of a bundle needs the identified patch.
    testing::FailingFileSystem fileSystem;
    // Built by hand instead of with PatchRunBench, so that the controller gets the real solver and
    // a file system that counts reads.
    testing::PatcherBench bench(&fileSystem);
    PackageSpec spec = twoPatchChain();
    spec.unprebound = fakeUnprebinding;
    ASSERT_TRUE(writePackage(spec, bench.resources()));
    bench.installPrebindingTool(fakePrebindingToolScript());
    const QString app = writeApplication(spec.patches[0].from, bench.path(QStringLiteral("Applications")));
    testing::RecordingView view;
    // Stands in for the step that asks for administrator rights. It should receive no request,
    // since the user running the test can write to the folder.
    testing::ScriptedPrivilegedRunner runner;
    AdministratorPermissionSolver solver(bench.services(), runner);
    MainController controller(bench.services(), view, solver);
    QString error;

    ASSERT_TRUE(controller.loadPrefsOfFile(error));
    controller.patchLaunch(app);

    ASSERT_EQ(view.status, QStringLiteral("Fake 1.1.app has been successfully patched"));
    EXPECT_TRUE(runner.requests.empty());
    // Loading reads the lists, and the launch has to use what was loaded: a second reading would
    // raise these counts to 2.
    for (const char *plist : {"main.plist", "Patch1/patch.plist", "Patch2/patch.plist"})
        EXPECT_EQ(fileSystem.readsOf(bench.resources() + u'/' + QLatin1String(plist)), 1) << plist;
    // Both patches digest the same file of the installed application.
    ASSERT_EQ(spec.patches[0].fileToChecksum, spec.patches[1].fileToChecksum);
    // One read for each of the two patches, to find which of them fits. The solver's pre-check
    // must reuse that result, since identifying the version anew would give 4.
    EXPECT_EQ(fileSystem.readsOf(app + u'/' + spec.patches[0].fileToChecksum), 2);
}

TEST(PatchRun, TellsWhenNoPatchFits)
{
    PatchRunBench run;
    ASSERT_TRUE(run.writePackage(twoPatchChain()));
    // The result of the last patch fits neither patch, so the launch has nothing to start from.
    const QString app = run.install(twoPatchChain().patches[1].to); // already the last version

    run.launch(app);

    ASSERT_EQ(run.bench.prompter.asked.size(), 1u);
    const Alert &alert = run.bench.prompter.asked.front();
    // Being up to date is not treated as an error, so the alert is informational, unlike the
    // critical one for a digest mismatch.
    EXPECT_EQ(alert.style, AlertStyle::Informational);
    EXPECT_EQ(alert.title, QStringLiteral("You can't apply the Patch on this File !"));
    EXPECT_EQ(alert.message, alert.title);
    EXPECT_TRUE(run.view.progressHidden);
    EXPECT_TRUE(run.scriptLog().isEmpty());
}

// Runs the probe on a terminal of its own (a pseudo-terminal that is its controlling
// terminal and its standard input and output) and answers what it printed, or nullopt when it
// had not ended after timeout. POSIXLY_CORRECT makes GNU patch ask its questions on the
// terminal even when its output goes elsewhere.
std::optional<QByteArray> runOnATerminal(const QStringList &arguments, std::chrono::seconds timeout)
{
    // The strings stay in these vectors while argv and envp point into them, so both vectors must
    // live and stay unchanged until execve. All of it is prepared before the fork, because little
    // is allowed in a child between fork and execve.
    std::vector<QByteArray> words{QByteArray(SEFRIN_PROBE_COMMAND)};
    for (const QString &argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    // execve finds the end of each list by a null pointer.
    argv.push_back(nullptr);
    std::vector<QByteArray> variables{QByteArrayLiteral("POSIXLY_CORRECT=1")};
    for (char **variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int terminal = -1;
    // The child gets the terminal's other side as its standard input, output and error; this
    // process reads and would write through terminal.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return std::nullopt;
    // execve returns only if it fails. _exit then ends the child at once, without running the test
    // program's own exit handlers or writing out its buffers a second time.
    if (child == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    QByteArray output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Waits at most 100 ms at a time, so the deadline is looked at even when the child prints
        // nothing, as it would while it waits for an answer.
        struct pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(terminal, chunk, sizeof chunk);
            // On Linux the read fails with an error, instead of returning 0, once the other side
            // of a pseudo-terminal is closed, so both are taken as the end.
            if (got <= 0)
                break; // the child has ended and closed its side
            output.append(chunk, got);
        }
        // Looked at after each piece of output as well, so a child that prints without end is
        // stopped too. It is killed and then waited for, so that no zombie process remains.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            ::close(terminal);
            return std::nullopt;
        }
    }
    ::waitpid(child, nullptr, 0);
    ::close(terminal);
    // The exit status is not passed on: callers judge the run by what it printed.
    return output;
}

TEST(PatchRun, ThePatchToolNeverWaitsOnTheTerminal)
{
    // The first file already has its new content, and its digest is waived: the patch tool
    // meets a difference that has been applied before, which it would ask about.
    PatchRunBench run;
    PackageSpec spec = twoPatchChain();
    // With the first patch alone, the outcome depends on this one difference and not on a later
    // link.
    spec.patches.resize(1);
    ASSERT_TRUE(run.writePackage(spec));
    ASSERT_TRUE(rewritePatchPlist(run.bench.resources(), 1,
                                  withFileEntry(run.written->patchPlists[0], QStringLiteral("File1"),
                                                QStringLiteral("SHA1"), QStringLiteral("0"))));
    FakeApplication app = spec.patches[0].from;
    // The installed file is already what the difference would produce, while every other file is
    // still of the first version.
    app.files[0] = *spec.patches[0].to.file(QStringLiteral("/Contents/Info.plist"));
    const QString path = run.install(app);
    const TreeSnapshot before = snapshotOf(run.applications());

    // Far longer than a run should take, so reaching the limit means that something is waiting for
    // input.
    const std::optional<QByteArray> output =
        runOnATerminal({run.bench.resources(), path}, std::chrono::seconds(30));

    ASSERT_TRUE(output) << "the run did not end";
    // The difference is turned down without a question and the run ends as a failed one, with the
    // application unchanged, not half patched.
    EXPECT_TRUE(output->contains("status: Nothing has been patched")) << output->toStdString();
    EXPECT_EQ(differences(before, snapshotOf(run.applications())).toStdString(), "");
}

} // namespace
} // namespace sefrin
