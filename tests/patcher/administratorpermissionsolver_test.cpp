// The permission solver with administrator rights. Owner restorations are checked against a
// privileged runner that records what it is asked and changes nothing. The pre-check runs on a
// real application in a child process that has become nobody:nogroup, whose privileged steps
// this process performs as root, as the helper does once pkexec has let it run: those tests
// need root (as CI has) and skip otherwise.

#include "patcherbench.h"
#include "failingfilesystem.h"
#include "recordingview.h"
#include "scriptedprivilegedrunner.h"
#include "treesnapshot.h"

#include "fakeapplication.h"
#include "packagemaker.h"

#include "patcher/core/administratorpermissionsolver.h"
#include "patcher/core/maincontroller.h"
#include "patcher/core/nsfileunlock.h"
#include "patcher/core/packagepath.h"
#include "patcher/core/patchpackage.h"
#include "patcher/core/permissionsolver.h"
#include "patcher/platform/directprivilegedrunner.h"
#include "patcher/platform/privilegedframes.h"

#include <QDataStream>
#include <QFile>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace sefrin {
namespace {

using fixtures::FakeApplication;
using fixtures::FakeFile;
using testing::PatcherBench;
using testing::RecordingView;
using testing::ScriptedPrivilegedRunner;

// The unprivileged account of every Debian system.
constexpr char kNobodyOwner[] = "nobody:nogroup";
constexpr uid_t kNobodyId = 65534;
constexpr gid_t kNogroupId = 65534;
constexpr char kRootOwner[] = "root:root";

// The buttons of the question, in their order.
constexpr int kChangePermissions = 0;
constexpr int kCancel = 1;

std::vector<PrivilegedResult> succeeded(const PrivilegedRequest &request)
{
    return std::vector<PrivilegedResult>(request.operations.size());
}

// A staged application with one tool, and the solver with a runner that only records.
class OwnerRestoration : public ::testing::Test {
protected:
    void SetUp() override
    {
        runner.perform = succeeded;
        bench.write(QStringLiteral("stage/new/Fake.app/Contents/MacOS/tool"), "tool", 0755);
    }

    QString stagedFolder() const { return bench.path(QStringLiteral("stage/new")); }
    QString tool(const QString &app = QStringLiteral("Fake.app")) const
    {
        return stagedFolder() + u'/' + app + QStringLiteral("/Contents/MacOS/tool");
    }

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
};

TEST_F(OwnerRestoration, AnotherOwnerIsGivenWithAdministratorRightsThenTheModeAgain)
{
    struct Case {
        const char *name;
        std::optional<QString> fileOwner;
        bool restored;   // changePermissionsForFile's answer
        bool privileged; // an owner change reaches the runner
    };
    const Case cases[] = {
        {"another user's owner", QString::fromLatin1(kNobodyOwner), true, true},
        {"the marker names the user, who owns the file", QString::fromLatin1(kCurrentUserOwner), true, false},
        {"no owner: the dates and the mode alone", std::nullopt, true, false},
        {"an owner that names nobody", QStringLiteral("no-such-user-of-sefrin:nogroup"), false, false},
        {"numbers are not names", QStringLiteral("0:0"), false, false},
        {"an owner without a group", QStringLiteral("nobody"), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runner.requests.clear();
        ASSERT_TRUE(bench.fileSystem.setMode(tool(), 0755));

        EXPECT_EQ(solver.changePermissionsForFile(tool(), entryOwnedBy(c.fileOwner)), c.restored);
        solver.restoreOwnersInStage(stagedFolder());

        // The mode is set at once, whoever may give the owner.
        EXPECT_EQ(bench.fileSystem.info(tool(), Follow::No).mode, 04755u);
        if (!c.privileged) {
            EXPECT_TRUE(runner.requests.empty());
            continue;
        }
        ASSERT_EQ(runner.requests.size(), 1u);
        const PrivilegedRequest expected{
            privilegedPath(stagedFolder()),
            {{PrivilegedAction::ChangeOwner, privilegedPath(tool()), kNobodyOwner, 0},
             {PrivilegedAction::ChangeMode, privilegedPath(tool()), {}, 04755}}};
        EXPECT_EQ(runner.requests.front(), expected);
    }
}

TEST_F(OwnerRestoration, FindsItsFilesAfterALaterLinkRenamedTheApplication)
{
    bench.write(QStringLiteral("stage/new/Fake.app/Contents/Resources/replaced"), "old", 0644);
    const QString replaced = stagedFolder() + QStringLiteral("/Fake.app/Contents/Resources/replaced");
    ASSERT_TRUE(solver.changePermissionsForFile(tool(), entryOwnedBy(QString::fromLatin1(kNobodyOwner))));
    ASSERT_TRUE(solver.changePermissionsForFile(replaced, entryOwnedBy(QString::fromLatin1(kNobodyOwner))));
    // The next link replaces one file and renames the application.
    ASSERT_TRUE(bench.fileSystem.removeEntry(replaced));
    bench.write(QStringLiteral("stage/new/Fake.app/Contents/Resources/replaced"), "new", 0644);
    ASSERT_TRUE(bench.fileSystem.rename(stagedFolder() + QStringLiteral("/Fake.app"),
                                        stagedFolder() + QStringLiteral("/Fake 1.1.app"), RenameMode::NoReplace));

    solver.restoreOwnersInStage(stagedFolder());

    ASSERT_EQ(runner.requests.size(), 1u);
    const std::vector<PrivilegedOperation> expected{
        {PrivilegedAction::ChangeOwner, privilegedPath(tool(QStringLiteral("Fake 1.1.app"))), kNobodyOwner, 0},
        {PrivilegedAction::ChangeMode, privilegedPath(tool(QStringLiteral("Fake 1.1.app"))), {}, 04755}};
    EXPECT_EQ(runner.requests.front().operations, expected);
}

TEST_F(OwnerRestoration, AFailedOwnerChangeIsReportedOnTheConsoleOnce)
{
    runner.refuse = true;
    ASSERT_TRUE(solver.changePermissionsForFile(tool(), entryOwnedBy(QString::fromLatin1(kNobodyOwner))));

    solver.restoreOwnersInStage(stagedFolder());
    solver.restoreOwnersInStage(stagedFolder()); // nothing is left for a second time

    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_TRUE(bench.console.lines.contains(QStringLiteral("permission error")));
    EXPECT_TRUE(bench.console.lines.contains(tool() + QStringLiteral(": ") + QLatin1String(PrivilegedReason::kRefused)))
        << bench.console.lines.join(u'\n').toStdString();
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

// --- The pre-check, from a child process that is nobody -------------------------------------

// What the child saw: the pre-check's answer and the alerts it showed.
struct ChildReport {
    bool answer = false;
    std::vector<Alert> alerts;
};

enum class MessageKind : char {
    Request = 'R', // a privileged request, child to parent
    Results = 'A', // its results, parent to child
    Report = 'D',  // the child's report, its last message
};

bool writeAll(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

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
    return writeAll(fd, reinterpret_cast<const char *>(&kind), 1)
        && writeAll(fd, reinterpret_cast<const char *>(&size), sizeof size)
        && writeAll(fd, bytes.data(), bytes.size());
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

std::string encodeReport(bool answer, const std::vector<Alert> &alerts)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << answer << qint32(alerts.size());
    for (const Alert &alert : alerts)
        out << alert.title << alert.message << alert.buttons << alert.details;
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
    return report;
}

// An installed application beside its package, its files owned as a user who is not an
// administrator would find them: the application and its folders are nobody's; "readonly"
// and the set-user-ID "tool" belong to root; "locked" is nobody's but locked (when the file
// system has the flag); "mine" is nobody's and read-only.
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
        const std::vector<PrivilegedResult> given = DirectPrivilegedRunner().run(
            {privilegedPath(bench.path(QStringLiteral("Applications"))),
             {{PrivilegedAction::ChangeOwner, privilegedPath(bench.path(QStringLiteral("Applications"))),
               kNobodyOwner, 0}}});
        m_ready = given.size() == 1 && given.front().succeeded()
            && ::chown(native(QStringLiteral("readonly")).constData(), 0, 0) == 0
            && ::chown(native(QStringLiteral("tool")).constData(), 0, 0) == 0
            && ::chmod(native(QStringLiteral("tool")).constData(), 04755) == 0;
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
    QString file(const QString &name) const
    {
        const char *folder = name == u"tool" || name == u"locked" ? "/Contents/MacOS/" : "/Contents/Resources/";
        return app + QLatin1String(folder) + name;
    }

    // The files the question must list: another user's, and the user's own locked one.
    QStringList needAdministrator() const
    {
        QStringList files{file(QStringLiteral("readonly")), file(QStringLiteral("tool"))};
        if (lockable)
            files << file(QStringLiteral("locked"));
        return files;
    }

    // Runs the pre-check in a child that has become nobody:nogroup and answers its alerts with
    // answers; its privileged requests are kept in requests and performed here as root, or
    // refused as a cancelled password dialog refuses them.
    std::optional<ChildReport> precheckAsNobody(const QList<int> &answers, bool refuse)
    {
        int toParent[2];
        int toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0)
            return std::nullopt;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(toParent[0]);
            ::close(toChild[1]);
            ::_exit(precheckInChild(answers, toParent[1], toChild[0]));
        }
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
            const std::vector<PrivilegedResult> results =
                refuse ? everyOperationFailed(*request, PrivilegedReason::kRefused) : DirectPrivilegedRunner().run(*request);
            sendMessage(toChild[1], MessageKind::Results, PrivilegedFrames::encodeResults(results));
        }
        ::close(toParent[0]);
        ::close(toChild[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return report;
    }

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
        return {name,
                {file("/Contents/Info.plist", 0644), file("/Contents/MacOS/locked", 0644),
                 file("/Contents/MacOS/tool", 04755), file("/Contents/Resources/mine", 0444),
                 file("/Contents/Resources/readonly", 0444)}};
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

    // The entries of "tool" and "readonly" give their files back to root after patching.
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

    int precheckInChild(const QList<int> &answers, int toParent, int fromParent)
    {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroupId) != 0 || ::setuid(kNobodyId) != 0)
            return 3;
        ParentPrivilegedRunner runner(toParent, fromParent);
        bench.prompter.answers = answers;
        RecordingView view;
        AdministratorPermissionSolver solver(bench.services(), runner);
        MainController controller(bench.services(), view, solver);
        QString error;
        if (!controller.loadPrefsOfFile(error))
            return 4;
        const bool answer = solver.verifyPermissionsForFiles(controller, app);
        return sendMessage(toParent, MessageKind::Report, encodeReport(answer, bench.prompter.asked)) ? 0 : 5;
    }

    std::optional<fixtures::WrittenPackage> m_package;
    bool m_ready = false;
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

std::string logText(const RunLog &log)
{
    std::string text;
    for (const LogLine &line : log.lines())
        text += line.text.toStdString() + '\n';
    return text;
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

        const std::optional<ChildReport> report = fake.precheckAsNobody({c.answer}, c.refused);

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

    const std::optional<ChildReport> report = fake.precheckAsNobody({kChangePermissions}, false);

    ASSERT_TRUE(report);
    EXPECT_FALSE(report->answer);
    ASSERT_EQ(report->alerts.size(), 1u);
    EXPECT_EQ(report->alerts.front().title,
              QStringLiteral("Sefrin can't write in the folder that holds the application :"));
    EXPECT_TRUE(report->alerts.front().message.startsWith(applications + u'\n'));
    EXPECT_TRUE(fake.requests.empty());
    EXPECT_EQ(testing::snapshotOf(applications), before);
}

TEST_F(PermissionPrecheck, AfterPatchingTheOwnersAndModesComeBack)
{
    NobodysApplication fake;
    ASSERT_TRUE(fake.ready());
    const std::optional<ChildReport> repaired = fake.precheckAsNobody({kChangePermissions}, false);
    ASSERT_TRUE(repaired && repaired->answer);

    // The whole run, here as root: the staged files keep the owner the check gave them until
    // the owners of their entries are given back with administrator rights.
    RecordingView view;
    ScriptedPrivilegedRunner runner;
    AdministratorPermissionSolver solver(fake.bench.services(), runner);
    MainController controller(fake.bench.services(), view, solver);
    QString error;
    ASSERT_TRUE(controller.loadPrefsOfFile(error)) << error.toStdString();
    controller.patchLaunch(fake.app);

    const QString patched = fake.bench.path(QStringLiteral("Applications/Fake 1.1.app"));
    ASSERT_EQ(fake.bench.read(QStringLiteral("Applications/Fake 1.1.app/Contents/MacOS/tool")), QByteArray("tool 2\n"))
        << logText(controller.errorStr);
    struct Expected {
        const char *file;
        quint32 mode;
    };
    const Expected restored[] = {
        {"/Contents/MacOS/tool", 04755}, // set-user-ID again after its change of owner
        {"/Contents/Resources/readonly", 0444},
    };
    for (const Expected &e : restored) {
        SCOPED_TRACE(e.file);
        const FileInfo info = fake.bench.fileSystem.info(patched + QLatin1String(e.file), Follow::No);
        EXPECT_EQ(info.uid, 0u);
        EXPECT_EQ(info.gid, 0u);
        EXPECT_EQ(info.mode, e.mode);
    }
    // Given through the privileged runner, in one step for the run.
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests.front().operations.size(), 4u);
    EXPECT_FALSE(fake.bench.console.lines.contains(QStringLiteral("permission error")))
        << fake.bench.console.lines.join(u'\n').toStdString();
}

} // namespace
} // namespace sefrin
