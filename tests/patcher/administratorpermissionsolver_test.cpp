// The permission solver with administrator rights. What it asks of the privileged runner is
// checked against a runner that records and changes nothing. The pre-check and whole runs go
// on in a child process that has become nobody:nogroup, whose privileged requests this process
// performs as root for nobody, as the helper does once pkexec has let it run: those tests need
// root (as CI has) and skip otherwise.

#include "entrystate.h"
#include "failingfilesystem.h"
#include "handoverbench.h"
#include "patcherbench.h"
#include "recordingview.h"
#include "scriptedprivilegedrunner.h"
#include "treesnapshot.h"

#include "fakeapplication.h"
#include "packagemaker.h"
#include "qtprinters.h"

#include "administratorpermissionsolver.h"
#include "descriptor.h"
#include "directprivilegedrunner.h"
#include "maincontroller.h"
#include "nsfileunlock.h"
#include "packagepath.h"
#include "patchpackage.h"
#include "permissionsolver.h"
#include "pkexecprivilegedrunner.h"
#include "privilegedcaller.h"
#include "privilegedframes.h"
#include "privilegedoperations.h"
#include "processidentity.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace sefrin {
namespace {

using fixtures::FakeApplication;
using fixtures::FakeFile;
using testing::becomeNobody;
using testing::EntryState;
using testing::HandOverBench;
using testing::kNobodyId;
using testing::kNogroupId;
using testing::PatcherBench;
using testing::RecordingView;
using testing::ScriptedPrivilegedRunner;

constexpr char kNobodyOwner[] = "nobody:nogroup";
constexpr char kRootOwner[] = "root:root";

// The buttons of the question, in their order.
constexpr int kChangePermissions = 0;
constexpr int kCancel = 1;
// The first button of "Some of the files won't be patched !".
constexpr int kCancelRun = 0;

std::vector<PrivilegedResult> succeeded(const PrivilegedRequest &request)
{
    return std::vector<PrivilegedResult>(request.operations.size());
}

FileIdentity identityAt(const PatcherBench &bench, const QString &relative)
{
    return identityOf(bench.fileSystem.info(bench.path(relative), Follow::No));
}

// A staged application with one tool, and the solver with a runner that only records.
class Restoration : public ::testing::Test {
protected:
    void SetUp() override
    {
        runner.perform = succeeded;
        bench.write(QStringLiteral("stage/new/Fake.app/Contents/MacOS/tool"), "tool", 0755);
    }

    QString tool() const { return bench.path(QStringLiteral("stage/new/Fake.app/Contents/MacOS/tool")); }

    static FileEntry entryOwnedBy(std::optional<QString> owner)
    {
        FileEntry entry;
        entry.originalPath = QStringLiteral("/Contents/MacOS/tool");
        entry.filePosixPermissions = 04755;
        entry.fileOwner = std::move(owner);
        return entry;
    }

    PatcherBench bench;
    ScriptedPrivilegedRunner runner;
    AdministratorPermissionSolver solver{bench.services(), runner};
    RecordingView view;
    MainController controller{bench.services(), view, solver};
};

TEST_F(Restoration, AnOwnerIsGivenWithTheUsersOwnRightsNeverAnAdministrators)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char *name;
        std::optional<QString> fileOwner;
        bool restored; // changePermissionsForFile's answer
    };
    const Case cases[] = {
        {"another user's owner: only root may give it", QString::fromLatin1(kNobodyOwner), root},
        {"the marker names the user, who owns the file", QString::fromLatin1(kCurrentUserOwner), true},
        {"no owner: the dates and the mode alone", std::nullopt, true},
        {"an owner that names nobody", QStringLiteral("no-such-user-of-sefrin:nogroup"), false},
        {"numbers are not names", QStringLiteral("0:0"), false},
        {"an owner without a group", QStringLiteral("nobody"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bench.fileSystem.setOwner(tool(), ::getuid(), ::getgid()));
        ASSERT_TRUE(bench.fileSystem.setMode(tool(), 0755));

        EXPECT_EQ(solver.changePermissionsForFile(controller, tool(), entryOwnedBy(c.fileOwner)), c.restored);

        // The mode is set whoever may give the owner, after the owner where it changed.
        EXPECT_EQ(bench.fileSystem.info(tool(), Follow::No).mode, 04755u);
    }
    EXPECT_TRUE(runner.requests.empty());
}

// A run on a single file the user may write, whose stage holds the file under a new name and
// a file beside it: the places the run's application may lie when it ends.
class GivingBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "writes the record of handed-over files, which only root may";
        bench.write(QStringLiteral("Applications/Fake.txt"), "text", 0644);
        bench.write(QStringLiteral("Applications/Fake 2.txt"), "text 2", 0644);
        bench.write(QStringLiteral("stage/new/Fake 2.txt"), "text 2", 0644);
        bench.write(QStringLiteral("stage/new/Fake 2.txt.log"), "log", 0644);
        runner.perform = [](const PrivilegedRequest &request) {
            std::vector<PrivilegedResult> results = succeeded(request);
            results.front().changed = 1;
            return results;
        };
        ASSERT_TRUE(fixtures::writePackage(fixtures::twoPatchChain(), bench.resources()));
        ASSERT_TRUE(controller.loadPrefsOfFile(error));
        ASSERT_TRUE(solver.verifyPermissionsForFiles(controller, bench.path(QStringLiteral("Applications/Fake.txt"))));
        solver.beforeCommit(bench.path(QStringLiteral("stage/new")));
    }

    // Records the file at relative as handed to the user who runs the test.
    void recordHandedOver(const QString &relative)
    {
        std::string reason;
        std::optional<HandOverRecord> opened = HandOverRecord::openForChanges(reason);
        ASSERT_TRUE(opened) << reason;
        HandedOverEntry entry;
        entry.file = identityAt(bench, relative);
        entry.handedTo = ::getuid();
        entry.run = *ProcessIdentity::of(::getpid());
        entry.application = privilegedPath(bench.path(QStringLiteral("Applications/Fake.txt")));
        opened->add(entry);
        ASSERT_TRUE(opened->save(reason)) << reason;
    }

    HandOverBench record;
    PatcherBench bench;
    ScriptedPrivilegedRunner runner;
    RecordingView view;
    AdministratorPermissionSolver solver{bench.services(), runner};
    MainController controller{bench.services(), view, solver};
    QString error;
};

TEST_F(GivingBack, AsksOnlyWhereSomethingHandedToTheUserLies)
{
    recordHandedOver(QStringLiteral("Applications/Fake 2.txt"));
    recordHandedOver(QStringLiteral("stage/new/Fake 2.txt.log")); // nowhere the run ends

    solver.giveBackHandedFiles(controller);

    const std::string place = privilegedPath(bench.path(QStringLiteral("Applications/Fake 2.txt")));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests.front(), (PrivilegedRequest{place, {{PrivilegedAction::GiveBack, place}}}));
    EXPECT_TRUE(controller.errorStr.isEmpty());
    // The run's places are spent: a second end asks nothing.
    solver.giveBackHandedFiles(controller);
    EXPECT_EQ(runner.requests.size(), 1u);
}

TEST_F(GivingBack, AsksNothingWhenNothingWasHandedOver)
{
    solver.giveBackHandedFiles(controller);
    EXPECT_TRUE(runner.requests.empty());
}

TEST_F(GivingBack, WhatCannotBeGivenBackIsToldInTheLog)
{
    recordHandedOver(QStringLiteral("Applications/Fake.txt"));
    runner.refuse = true;

    solver.giveBackHandedFiles(controller);

    ASSERT_EQ(runner.requests.size(), 1u);
    const std::vector<LogLine> &lines = controller.errorStr.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Files handed to you for this run could not all be given back :"));
    EXPECT_EQ(lines[1].text, bench.path(QStringLiteral("Applications/Fake.txt")) + QStringLiteral(": ")
                                 + QLatin1String(PrivilegedReason::kRefused));
    EXPECT_EQ(lines[0].colour, TextColour::Red);
    EXPECT_TRUE(bench.console.lines.contains(lines[1].text));
}

TEST(PermissionCheck, AsksNothingWhenTheUserMayWriteEverythingOrNoPatchFits)
{
    struct Case {
        const char *name;
        void (*damage)(const QString &app); // what makes the installed application differ
        bool singleFile;
    };
    const Case cases[] = {
        {"a fitting bundle that the user may write", [](const QString &) {}, false},
        {"a bundle that no patch fits", [](const QString &app) {
             QFile info(app + QStringLiteral("/Contents/Info.plist"));
             ASSERT_TRUE(info.open(QIODevice::Append) && info.write("changed") == 7);
         }, false},
        {"a single file that the user may write", [](const QString &) {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PatcherBench bench;
        ASSERT_TRUE(fixtures::writePackage(fixtures::twoPatchChain(), bench.resources()));
        QString app = fixtures::writeApplication(fixtures::twoPatchChain().patches[0].from,
                                                 bench.path(QStringLiteral("Applications")));
        if (c.singleFile) {
            bench.write(QStringLiteral("Applications/Fake.txt"), "text", 0644);
            app = bench.path(QStringLiteral("Applications/Fake.txt"));
        }
        c.damage(app);
        const testing::TreeSnapshot before = testing::snapshotOf(bench.path(QStringLiteral("Applications")));
        RecordingView view;
        ScriptedPrivilegedRunner runner;
        AdministratorPermissionSolver solver(bench.services(), runner);
        MainController controller(bench.services(), view, solver);
        QString error;
        ASSERT_TRUE(controller.loadPrefsOfFile(error));

        EXPECT_TRUE(solver.verifyPermissionsForFiles(controller, app));

        EXPECT_TRUE(bench.prompter.asked.empty());
        EXPECT_TRUE(runner.requests.empty());
        EXPECT_EQ(testing::snapshotOf(bench.path(QStringLiteral("Applications"))), before);
    }
}

TEST(OwnerRights, EveryEntryOfAFolderThatCannotBeChangedIsReported)
{
    const QStringList entries{QStringLiteral("App"), QStringLiteral("App/a"), QStringLiteral("App/sub"),
                              QStringLiteral("App/sub/b"), QStringLiteral("App/z")};
    for (int failAt = 1; failAt <= int(entries.size()); ++failAt) {
        SCOPED_TRACE(failAt);
        testing::FailingFileSystem fileSystem(failAt);
        PatcherBench bench(&fileSystem);
        bench.write(QStringLiteral("App/a"), "a", 0444);
        bench.write(QStringLiteral("App/sub/b"), "b", 04555);
        bench.write(QStringLiteral("App/z"), "z", 0400);
        ScriptedPrivilegedRunner runner;
        NSFileUnlock unlocker(fileSystem, runner);

        const QString app = bench.path(QStringLiteral("App"));
        const QStringList failures = unlocker.changePosixPermissions(app, fileSystem.info(app, Follow::No));

        // The failed change is reported wherever it lies; every other entry has full owner
        // rights, its set-id bits gone.
        ASSERT_EQ(failures.size(), 1) << failures.join(u'\n').toStdString();
        int failed = 0;
        for (const QString &entry : entries) {
            const FileInfo info = fileSystem.info(bench.path(entry), Follow::No);
            if (failures.front().startsWith(bench.path(entry) + QStringLiteral(": "))) {
                ++failed;
                continue;
            }
            EXPECT_EQ(info.mode & 07700, 0700u) << entry.toStdString();
        }
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(runner.requests.empty());
    }
}

// --- The pre-check and whole runs, from a child process that is nobody ----------------------

// What the child saw: the pre-check's answer, the alerts it showed, the run's log, the
// console's lines and the status line.
struct ChildReport {
    bool answer = false;
    std::vector<Alert> alerts;
    QStringList log;
    QStringList console;
    QString status;
};

enum class MessageKind : char {
    Request = 'R', // a privileged request, child to parent
    Results = 'A', // its results, parent to child
    Report = 'D',  // the child's report, its last message
};

bool readAll(int fd, char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

bool sendMessage(int fd, MessageKind kind, const std::string &bytes)
{
    const quint64 size = bytes.size();
    return writeAll(fd, std::string_view(reinterpret_cast<const char *>(&kind), 1))
        && writeAll(fd, std::string_view(reinterpret_cast<const char *>(&size), sizeof size))
        && writeAll(fd, bytes);
}

std::optional<std::pair<MessageKind, std::string>> receiveMessage(int fd)
{
    MessageKind kind{};
    quint64 size = 0;
    if (!readAll(fd, reinterpret_cast<char *>(&kind), 1)
        || !readAll(fd, reinterpret_cast<char *>(&size), sizeof size)
        || size > PrivilegedFrames::kMaxRequestBytes)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!readAll(fd, bytes.data(), size))
        return std::nullopt;
    return std::pair{kind, std::move(bytes)};
}

// The child's runner: hands each request to the parent and waits for its results.
class ParentPrivilegedRunner final : public PrivilegedRunner {
public:
    ParentPrivilegedRunner(int toParent, int fromParent) : m_toParent(toParent), m_fromParent(fromParent) {}

    std::vector<PrivilegedResult> run(const PrivilegedRequest &request) override
    {
        if (!sendMessage(m_toParent, MessageKind::Request, PrivilegedFrames::encodeRequest(request)))
            return everyOperationFailed(request, "the parent cannot be reached");
        const auto answer = receiveMessage(m_fromParent);
        const auto results = answer ? PrivilegedFrames::decodeResults(answer->second) : std::nullopt;
        return results ? *results : everyOperationFailed(request, "the parent gave no answer");
    }

private:
    int m_toParent;
    int m_fromParent;
};

std::string encodeReport(const ChildReport &report)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << report.answer << qint32(report.alerts.size());
    for (const Alert &alert : report.alerts)
        out << alert.title << alert.message << alert.buttons << alert.details;
    out << report.log << report.console << report.status;
    return bytes.toStdString();
}

ChildReport decodeReport(const std::string &bytes)
{
    QDataStream in(QByteArray::fromStdString(bytes));
    ChildReport report;
    qint32 count = 0;
    in >> report.answer >> count;
    for (qint32 i = 0; i < count; ++i) {
        Alert alert;
        in >> alert.title >> alert.message >> alert.buttons >> alert.details;
        report.alerts.push_back(alert);
    }
    in >> report.log >> report.console >> report.status;
    return report;
}

// Gives everything at and below path to nobody, as an ordinary user's own files are.
bool giveTreeToNobody(const QString &path)
{
    QStringList entries{path};
    QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        entries << below.next();
    return std::all_of(entries.begin(), entries.end(), [](const QString &entry) {
        return ::lchown(QFile::encodeName(entry).constData(), kNobodyId, kNogroupId) == 0;
    });
}

// What the child does as nobody.
enum class Step {
    Precheck, // the permission pre-check alone
    Run,      // a whole run, from the pre-check to the end
    StartUp,  // what Sefrin does when it starts
};

// How this process, standing in for the helper, answers a request of the child.
using Perform = std::function<std::vector<PrivilegedResult>(const PrivilegedRequest &)>;

std::vector<PrivilegedResult> performDirectly(const PrivilegedRequest &request)
{
    return DirectPrivilegedRunner().run(request);
}

// As when the administrator cancels the password dialog.
std::vector<PrivilegedResult> refusing(const PrivilegedRequest &request)
{
    return everyOperationFailed(request, PrivilegedReason::kRefused);
}

// An installed application beside its package, its files owned as a user who is not an
// administrator would find them: the application and its folders are nobody's; "readonly"
// and the set-user-ID "tool" belong to root; "locked" is nobody's but locked (when the file
// system has the flag); "mine" is nobody's and read-only. "same" (root's, read-only) and the
// set-user-ID "helper" (root's) are the same in both versions: the new version keeps them.
// Files are handed to nobody, the user the record bench names.
class NobodysApplication {
public:
    NobodysApplication()
    {
        ::chmod(QFile::encodeName(bench.root.path()).constData(), 0755);
        m_package = fixtures::writePackage(packageSpec(), bench.resources());
        if (!m_package || !giveOwnersInPackage())
            return;
        app = fixtures::writeApplication(version(QStringLiteral("Fake.app"), "1"),
                                         bench.path(QStringLiteral("Applications")));
        QDir().mkpath(bench.path(QStringLiteral("runs")));
        QDir().mkpath(bench.path(QStringLiteral("state")));
        m_ready = giveTreeToNobody(bench.path(QStringLiteral("Applications")))
            && giveTreeToNobody(bench.path(QStringLiteral("runs")))
            && giveTreeToNobody(bench.path(QStringLiteral("state"))); // where nobody's runs keep their records
        for (const char *name : {"readonly", "tool", "same", "helper"})
            m_ready = m_ready && ::chown(native(QString::fromLatin1(name)).constData(), 0, 0) == 0;
        for (const char *name : {"tool", "helper"})
            m_ready = m_ready && ::chmod(native(QString::fromLatin1(name)).constData(), 04755) == 0;
        lockable = bench.fileSystem.setImmutable(file(QStringLiteral("locked")), true)
            && bench.fileSystem.isImmutable(file(QStringLiteral("locked")));
    }

    ~NobodysApplication()
    {
        if (!app.isEmpty())
            bench.fileSystem.setImmutable(file(QStringLiteral("locked")), false);
    }

    bool ready() const { return m_ready; }

    // The path of one of the application's files, by name.
    QString file(const QString &name, const QString &application = QString()) const
    {
        const bool inMacOS = name == u"tool" || name == u"locked" || name == u"helper";
        const QString folder = inMacOS ? QStringLiteral("/Contents/MacOS/") : QStringLiteral("/Contents/Resources/");
        return (application.isEmpty() ? app : application) + folder + name;
    }

    // The files the question must list: another user's, and the user's own locked one.
    QStringList needAdministrator() const
    {
        QStringList files{file(QStringLiteral("readonly")), file(QStringLiteral("tool"))};
        if (lockable)
            files << file(QStringLiteral("locked"));
        return files;
    }

    // Runs step in a child that has become nobody:nogroup and answers its alerts with
    // answers; its privileged requests are kept in requests and answered here by perform.
    // nullopt when the child fails or is killed.
    std::optional<ChildReport> asNobody(Step step, const QList<int> &answers, const Perform &perform = performDirectly)
    {
        int toParent[2];
        int toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0)
            return std::nullopt;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(toParent[0]);
            ::close(toChild[1]);
            ::_exit(inChild(step, answers, toParent[1], toChild[0]));
        }
        m_childKilled = false;
        ::close(toParent[1]);
        ::close(toChild[0]);
        std::optional<ChildReport> report;
        while (const auto message = receiveMessage(toParent[0])) {
            if (message->first == MessageKind::Report) {
                report = decodeReport(message->second);
                break;
            }
            const std::optional<PrivilegedRequest> request = PrivilegedFrames::decodeRequest(message->second);
            if (!request)
                break;
            requests.push_back(*request);
            const std::vector<PrivilegedResult> results = perform(*request);
            if (m_childKilled)
                break;
            sendMessage(toChild[1], MessageKind::Results, PrivilegedFrames::encodeResults(results));
        }
        ::close(toParent[0]);
        ::close(toChild[1]);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return report;
    }

    // The child of the step in progress (or of the last one).
    pid_t child() const { return m_child; }
    // Ends the child of the step in progress as a kill or a power cut would, instead of
    // answering its request.
    void killChild()
    {
        ::kill(m_child, SIGKILL);
        m_childKilled = true;
    }

    HandOverBench record;
    PatcherBench bench;
    QString app;
    bool lockable = false;
    std::vector<PrivilegedRequest> requests;

private:
    static FakeApplication version(const QString &name, const char *number)
    {
        const auto file = [number](const char *path, quint32 mode) {
            FakeFile made;
            made.path = QString::fromLatin1(path);
            made.data = lastPathComponent(made.path).toLatin1() + ' ' + number + '\n';
            made.mode = mode;
            return made;
        };
        const auto unchanged = [](const char *path, quint32 mode) {
            return FakeFile{QString::fromLatin1(path), lastPathComponent(QString::fromLatin1(path)).toLatin1() + '\n',
                            {}, mode};
        };
        return {name,
                {file("/Contents/Info.plist", 0644), file("/Contents/MacOS/locked", 0644),
                 file("/Contents/MacOS/tool", 04755), file("/Contents/Resources/mine", 0444),
                 file("/Contents/Resources/readonly", 0444), unchanged("/Contents/MacOS/helper", 04755),
                 unchanged("/Contents/Resources/same", 0444)}};
    }

    static fixtures::PackageSpec packageSpec()
    {
        fixtures::PackageSpec spec;
        spec.theApptoPatchName = QStringLiteral("Fake");
        spec.windowTitle = QStringLiteral("Fake Updater");
        fixtures::PatchSpec patch;
        patch.from = version(QStringLiteral("Fake.app"), "1");
        patch.to = version(QStringLiteral("Fake 1.1.app"), "2");
        patch.fileToChecksum = QStringLiteral("Contents/Info.plist");
        spec.patches.push_back(patch);
        return spec;
    }

    // The entries of "tool" and "readonly" ask for their files to be root's after patching.
    bool giveOwnersInPackage()
    {
        QVariantMap plist = m_package->patchPlists.front();
        for (auto it = plist.begin(); it != plist.end(); ++it) {
            QVariantMap entry = it.value().toMap();
            const QString path = entry.value(QStringLiteral("originalPath")).toString();
            if (path.endsWith(QStringLiteral("/tool")) || path.endsWith(QStringLiteral("/readonly"))) {
                entry.insert(QStringLiteral("fileOwner"), QString::fromLatin1(kRootOwner));
                it.value() = entry;
            }
        }
        return fixtures::rewritePatchPlist(bench.resources(), 1, plist);
    }

    QByteArray native(const QString &name) const { return QFile::encodeName(file(name)); }

    int inChild(Step step, const QList<int> &answers, int toParent, int fromParent)
    {
        if (!becomeNobody())
            return 3;
        ParentPrivilegedRunner runner(toParent, fromParent);
        bench.prompter.answers = answers;
        RunFolder runs(bench.realFileSystem, bench.path(QStringLiteral("runs")));
        const PlatformServices base = bench.services();
        const PlatformServices services{base.fileSystem, base.processes, base.console, base.prompter, base.strings,
                                        runs,            base.sleeper,   base.resources, base.home,
                                        base.stateFolder};
        RecordingView view;
        AdministratorPermissionSolver solver(services, runner);
        MainController controller(services, view, solver);
        QString error;
        if (!controller.loadPrefsOfFile(error))
            return 4;
        ChildReport report;
        switch (step) {
        case Step::Precheck:
            report.answer = solver.verifyPermissionsForFiles(controller, app);
            break;
        case Step::Run:
            controller.patchLaunch(app);
            break;
        case Step::StartUp:
            controller.finishInterruptedRuns();
            break;
        }
        report.alerts = bench.prompter.asked;
        for (const LogLine &line : controller.errorStr.lines())
            report.log << line.text;
        report.console = bench.console.lines;
        report.status = view.status;
        return sendMessage(toParent, MessageKind::Report, encodeReport(report)) ? 0 : 5;
    }

    std::optional<fixtures::WrittenPackage> m_package;
    bool m_ready = false;
    pid_t m_child = -1;
    bool m_childKilled = false;
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << lastPathComponent(path);
    return names;
}

class PermissionPrecheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "owns files as other users and becomes nobody: needs root";
    }
};

TEST_F(PermissionPrecheck, AsksForTheFilesTheUserCannotWriteAndRepairsThemOnlyWhenAllowed)
{
    struct Case {
        const char *name;
        int answer;
        bool refused;      // the administrator's authentication fails
        bool precheck;     // verifyPermissionsForFiles' answer
        bool repaired;     // the listed files are now the user's and writable
        bool ownRightsFull; // the user's own read-only file has full owner rights
    };
    const Case cases[] = {
        {"Cancel changes nothing", kCancel, false, false, false, false},
        {"Change Permissions hands them to the user", kChangePermissions, false, true, true, true},
        {"a refused authentication is an Error", kChangePermissions, true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NobodysApplication fake;
        ASSERT_TRUE(fake.ready());
        const QString applications = fake.bench.path(QStringLiteral("Applications"));
        const testing::TreeSnapshot before = testing::snapshotOf(applications);

        const std::optional<ChildReport> report = fake.asNobody(Step::Precheck, {c.answer}, c.refused ? refusing : performDirectly);

        ASSERT_TRUE(report);
        EXPECT_EQ(report->answer, c.precheck);
        ASSERT_GE(report->alerts.size(), 1u);
        const Alert &question = report->alerts.front();
        EXPECT_EQ(question.title, QStringLiteral("Sefrin need to change permissions for these files :"));
        EXPECT_EQ(question.buttons, QStringList({QStringLiteral("Change Permissions"), QStringLiteral("Cancel")}));
        EXPECT_EQ(sorted(question.message.split(u'\n')), sorted(namesOf(fake.needAdministrator())));
        EXPECT_EQ(namesOf(question.details.split(u'\n')), question.message.split(u'\n'));
        EXPECT_EQ(sorted(question.details.split(u'\n')), sorted(fake.needAdministrator()));

        if (c.answer == kCancel) {
            EXPECT_EQ(report->alerts.size(), 1u);
            EXPECT_TRUE(fake.requests.empty());
            const testing::TreeSnapshot after = testing::snapshotOf(applications);
            EXPECT_EQ(before, after) << testing::differences(before, after).toStdString();
            EXPECT_EQ(fake.bench.fileSystem.isImmutable(fake.file(QStringLiteral("locked"))), fake.lockable);
            continue;
        }
        ASSERT_EQ(fake.requests.size(), 1u);
        if (c.refused) {
            ASSERT_EQ(report->alerts.size(), 2u);
            EXPECT_EQ(report->alerts[1].title, QStringLiteral("Error"));
            EXPECT_EQ(sorted(report->alerts[1].message.split(u'\n')), sorted(fake.needAdministrator()));
        } else {
            EXPECT_EQ(report->alerts.size(), 1u);
        }
        for (const QString &path : fake.needAdministrator()) {
            SCOPED_TRACE(path.toStdString());
            const FileInfo info = fake.bench.fileSystem.info(path, Follow::No);
            EXPECT_EQ(info.uid == kNobodyId && (info.mode & 0700) == 0700, c.repaired);
            EXPECT_FALSE(c.repaired && fake.bench.fileSystem.isImmutable(path));
        }
        if (c.repaired) {
            // Set-id bits go with the change of owner; the group's and others' bits stay.
            EXPECT_EQ(fake.bench.fileSystem.info(fake.file(QStringLiteral("tool")), Follow::No).mode, 0755u);
            EXPECT_EQ(fake.bench.fileSystem.info(fake.file(QStringLiteral("readonly")), Follow::No).mode, 0744u);
        }
        EXPECT_EQ(fake.bench.fileSystem.info(fake.file(QStringLiteral("mine")), Follow::No).mode == 0744u,
                  c.ownRightsFull);
    }
}

TEST_F(PermissionPrecheck, RefusesTheRunWhenTheUserCannotWriteTheApplicationsFolder)
{
    NobodysApplication fake;
    ASSERT_TRUE(fake.ready());
    const QString applications = fake.bench.path(QStringLiteral("Applications"));
    ASSERT_EQ(::chown(QFile::encodeName(applications).constData(), 0, 0), 0);
    const testing::TreeSnapshot before = testing::snapshotOf(applications);

    const std::optional<ChildReport> report = fake.asNobody(Step::Precheck, {kChangePermissions});

    ASSERT_TRUE(report);
    EXPECT_FALSE(report->answer);
    ASSERT_EQ(report->alerts.size(), 1u);
    EXPECT_EQ(report->alerts.front().title,
              QStringLiteral("Sefrin can't write in the folder that holds the application :"));
    EXPECT_TRUE(report->alerts.front().message.startsWith(applications + u'\n'));
    EXPECT_TRUE(fake.requests.empty());
    EXPECT_EQ(testing::snapshotOf(applications), before);
}

// The entries of the record handed to nobody that still lie beneath folder.
std::size_t handedToNobodyBeneath(const NobodysApplication &fake, const QString &folder)
{
    std::set<FileIdentity> present;
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) {
        const FileInfo info = fake.bench.fileSystem.info(below.next(), Follow::No);
        present.insert(identityOf(info));
    }
    const std::vector<HandedOverEntry> entries = fake.record.entries();
    return std::count_if(entries.begin(), entries.end(), [&](const HandedOverEntry &entry) {
        return entry.handedTo == kNobodyId && present.contains(entry.file);
    });
}

TEST_F(PermissionPrecheck, ARunGivesBackWhatWasHandedOverWhetherItIsCommittedOrNot)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "discarded");
        NobodysApplication fake;
        ASSERT_TRUE(fake.ready());
        // Root installed the application itself: all that is root's in it goes to the user.
        ASSERT_EQ(::chown(QFile::encodeName(fake.app).constData(), 0, 0), 0);
        if (!committed) {
            // A file that is not what the package expects: the run is cancelled at the question.
            QFile mine(fake.file(QStringLiteral("mine")));
            ASSERT_TRUE(mine.open(QIODevice::WriteOnly | QIODevice::Append) && mine.write("edited") == 6);
        }
        const QStringList names{QStringLiteral("readonly"), QStringLiteral("tool"), QStringLiteral("same"),
                                QStringLiteral("helper")};
        std::map<QString, EntryState> before{{QString(), testing::entryStateOf(fake.app)}};
        for (const QString &name : names)
            before[name] = testing::entryStateOf(fake.file(name));

        const std::optional<ChildReport> report = fake.asNobody(
            Step::Run, committed ? QList<int>{kChangePermissions} : QList<int>{kChangePermissions, kCancelRun});

        ASSERT_TRUE(report);
        const QString patched = fake.bench.path(QStringLiteral("Applications/Fake 1.1.app"));
        const QString place = committed ? patched : fake.app;
        ASSERT_EQ(fake.requests.size(), 2u) << report->log.join(u'\n').toStdString();
        EXPECT_EQ(fake.requests[1], (PrivilegedRequest{privilegedPath(place), {{PrivilegedAction::GiveBack, privilegedPath(place)}}}));
        EXPECT_EQ(handedToNobodyBeneath(fake, fake.bench.path(QStringLiteral("Applications"))), 0u);
        if (committed) {
            ASSERT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"), patched)).content, QByteArray("tool 2\n"))
                << report->log.join(u'\n').toStdString();
            // The files the new version keeps are the installed ones: they are given back.
            EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("same"), patched)), before[QStringLiteral("same")]);
            EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("helper"), patched)), before[QStringLiteral("helper")]);
            // What the user's run wrote stays the user's, whatever owner its entry names.
            EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("readonly"), patched)).uid, kNobodyId);
            EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"), patched)).uid, kNobodyId);
            EXPECT_TRUE(report->console.contains(QStringLiteral("permission error")));
            // The log says so of each, and the run is still a success.
            for (const char *name : {"readonly", "tool"})
                EXPECT_TRUE(report->log.contains(
                    QStringLiteral("File  : %1 : its owner, permissions or dates could not be set as its entry names them")
                        .arg(fake.file(QString::fromLatin1(name)))))
                    << name;
            EXPECT_EQ(report->status, QStringLiteral("Fake.app has been successfully patched"));
            EXPECT_FALSE(fake.bench.fileSystem.info(fake.app, Follow::No).exists());
        } else {
            EXPECT_EQ(testing::entryStateOf(fake.app), before[QString()]);
            for (const QString &name : names)
                EXPECT_EQ(testing::entryStateOf(fake.file(name)), before[name]) << name.toStdString();
        }
        EXPECT_FALSE(report->log.contains(QStringLiteral("Files handed to you for this run could not all be given back :")));
    }
}

class InterruptedRun : public PermissionPrecheck {
protected:
    void SetUp() override
    {
        PermissionPrecheck::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(fake.ready());
        ASSERT_EQ(::chown(QFile::encodeName(fake.app).constData(), 0, 0), 0);
        before = testing::entryStateOf(fake.file(QStringLiteral("tool")));
    }

    // A run that hands the application over through the helper, as pkexec starts it, and ends
    // before it gives anything back: killed, or not.
    void handOverInARunThatEnds(bool killed)
    {
        const std::string app = privilegedPath(fake.app);
        fake.bench.write(QStringLiteral("request"), QByteArray::fromStdString(PrivilegedFrames::encodeRequest(
                                                        {app, {{PrivilegedAction::HandToUser, app}}})));
        ProcessRequest run;
        run.program = QStringLiteral("/bin/sh");
        run.arguments = {QStringLiteral("-c"),
                         QStringLiteral("\"$0\" \"$1\" < \"$2\" > /dev/null") + (killed ? QStringLiteral("; kill -KILL $$") : QString()),
                         kHelper, fake.app, fake.bench.path(QStringLiteral("request"))};
        run.addedEnvironment = fake.record.environment();
        const ProcessResult ran = fake.bench.processes.run(run);
        ASSERT_EQ(ran.crashed, killed);
        ASSERT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"))).uid, kNobodyId);
    }

    // This process as the helper that pkexec starts for the child.
    Perform helperProgram()
    {
        return [this](const PrivilegedRequest &request) {
            return PkexecPrivilegedRunner(fake.bench.processes, kHelper, QString()).run(request);
        };
    }

    // This process as the helper that pkexec starts for the child's run: the run it acts for,
    // and records, is the child.
    Perform helperOfTheChild()
    {
        return [this](const PrivilegedRequest &request) {
            std::string reason = "the child has ended";
            const std::optional<ProcessIdentity> run = ProcessIdentity::of(fake.child());
            const std::optional<PrivilegedCaller> caller =
                run ? PrivilegedCaller::of(kNobodyId, *run, reason) : std::nullopt;
            return caller ? performPrivileged(request, *caller) : everyOperationFailed(request, reason);
        };
    }

    const QString kHelper = QStringLiteral(SEFRIN_PRIVILEGED_HELPER);
    NobodysApplication fake;
    EntryState before;
};

TEST_F(InterruptedRun, TheNextStartGivesBackWhatAKilledRunWasHanded)
{
    handOverInARunThatEnds(true);
    const std::string app = privilegedPath(fake.app);

    const std::optional<ChildReport> report = fake.asNobody(Step::StartUp, {}, helperProgram());

    ASSERT_TRUE(report);
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests.front(), (PrivilegedRequest{app, {{PrivilegedAction::GiveBack, app}}}));
    // The application folder and the four files of root's in it.
    EXPECT_EQ(report->status, QStringLiteral("Files that an interrupted run had handed to you have been given back: 5"));
    EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"))), before);
    EXPECT_EQ(testing::entryStateOf(fake.app).uid, 0u);
    EXPECT_EQ(handedToNobodyBeneath(fake, fake.app), 0u);
    // Nothing is left for a later start.
    fake.requests.clear();
    ASSERT_TRUE(fake.asNobody(Step::StartUp, {}, helperProgram()));
    EXPECT_TRUE(fake.requests.empty());
}

TEST_F(InterruptedRun, TheNextStartGivesBackWhereTheCommitPutTheApplication)
{
    // "same" and "helper" are root's, and the new version keeps them.
    const QStringList kept{QStringLiteral("same"), QStringLiteral("helper")};
    std::map<QString, EntryState> keptBefore;
    for (const QString &name : kept)
        keptBefore[name] = testing::entryStateOf(fake.file(name));
    // The run commits the new version under its new name, and is killed as it asks to give
    // back what it was handed.
    const Perform helper = helperOfTheChild();
    const std::optional<ChildReport> killed =
        fake.asNobody(Step::Run, {kChangePermissions}, [&](const PrivilegedRequest &request) {
            if (request.operations.front().action != PrivilegedAction::GiveBack)
                return helper(request);
            fake.killChild();
            return everyOperationFailed(request, "killed");
        });
    ASSERT_FALSE(killed);
    ASSERT_EQ(fake.requests.size(), 2u);
    const QString patched = fake.bench.path(QStringLiteral("Applications/Fake 1.1.app"));
    ASSERT_FALSE(fake.bench.fileSystem.info(fake.app, Follow::No).exists());
    for (const QString &name : kept)
        ASSERT_EQ(testing::entryStateOf(fake.file(name, patched)).uid, kNobodyId) << name.toStdString();
    fake.requests.clear();

    const std::optional<ChildReport> report = fake.asNobody(Step::StartUp, {}, helperProgram());

    ASSERT_TRUE(report);
    const std::string place = privilegedPath(patched);
    ASSERT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(fake.requests.front(), (PrivilegedRequest{place, {{PrivilegedAction::GiveBack, place}}}));
    for (const QString &name : kept)
        EXPECT_EQ(testing::entryStateOf(fake.file(name, patched)), keptBefore[name]) << name.toStdString();
    EXPECT_EQ(handedToNobodyBeneath(fake, fake.bench.path(QStringLiteral("Applications"))), 0u);
    // One status line for all the start did; every step in the log.
    const QString givenBack = QStringLiteral("Files that an interrupted run had handed to you have been given back: 2");
    EXPECT_EQ(report->status, QStringLiteral("Sefrin has finished what an interrupted run left: See Logs tells what it did\n")
                                  + givenBack);
    EXPECT_EQ(report->log.size(), 2);
    EXPECT_TRUE(report->log.front().startsWith(QStringLiteral("What an interrupted run left behind has been removed: ")));
    EXPECT_EQ(report->log.back(), givenBack);
    // Nothing is left for a later start.
    EXPECT_EQ(QDir(fake.bench.stateFolder()).entryList(QDir::Files), QStringList());
    fake.requests.clear();
    ASSERT_TRUE(fake.asNobody(Step::StartUp, {}, helperProgram()));
    EXPECT_TRUE(fake.requests.empty());
}

TEST_F(InterruptedRun, AStartLeavesTheFilesOfARunStillGoingOn)
{
    // Handed over for this process, which is still running.
    const std::string app = privilegedPath(fake.app);
    ASSERT_TRUE(performDirectly({app, {{PrivilegedAction::HandToUser, app}}}).front().succeeded());

    const std::optional<ChildReport> report = fake.asNobody(Step::StartUp, {}, helperProgram());

    ASSERT_TRUE(report);
    EXPECT_TRUE(fake.requests.empty());
    EXPECT_TRUE(report->status.isEmpty());
    EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"))).uid, kNobodyId);
}

TEST_F(InterruptedRun, AGiveBackThatIsRefusedIsToldOnTheStatusLine)
{
    handOverInARunThatEnds(false); // the shell that started the helper has ended: so has the run

    const std::optional<ChildReport> report = fake.asNobody(Step::StartUp, {}, refusing);

    ASSERT_TRUE(report);
    EXPECT_EQ(fake.requests.size(), 1u);
    EXPECT_EQ(report->status, QStringLiteral("Files that an interrupted run had handed to you could not all be given back"));
    EXPECT_TRUE(report->console.contains(fake.app + QStringLiteral(": ") + QLatin1String(PrivilegedReason::kRefused)));
    EXPECT_EQ(testing::entryStateOf(fake.file(QStringLiteral("tool"))).uid, kNobodyId);
}

} // namespace
} // namespace sefrin
