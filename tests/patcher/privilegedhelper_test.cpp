// The privileged helper as a program, and how the runner that starts it through pkexec reads
// its outcome. pkexec is stood in for by small launcher scripts that answer as pkexec does, and,
// as root, by this process, which starts the built helper as pkexec would: the application as
// its argument, the request on its standard input and PKEXEC_UID set to the user who asked.

#include "entrystate.h"
#include "handoverbench.h"
#include "patcherbench.h"

#include "pkexecprivilegedrunner.h"
#include "privilegedframes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace sefrin {
namespace {

using testing::becomeNobody;
using testing::EntryState;
using testing::HandOverBench;
using testing::kNobodyId;
using testing::kNogroupId;
using testing::PatcherBench;

const QString kHelper = QStringLiteral(SEFRIN_PRIVILEGED_HELPER);

PrivilegedRequest twoOperations(const PatcherBench &bench)
{
    const std::string app = privilegedPath(bench.path(QStringLiteral("App")));
    return {app, {{PrivilegedAction::ClearLocked, app}, {PrivilegedAction::HandToUser, app + "/file"}}};
}

// Frames as a client could write them, of any form.
std::string frames(std::initializer_list<std::string> fields)
{
    std::string bytes;
    for (const std::string &field : fields)
        bytes += std::to_string(field.size()) + ':' + field + ',';
    return bytes;
}

TEST(PrivilegedHelper, LiesWhereSefrinLooksForIt)
{
    EXPECT_EQ(installedPrivilegedHelper(), QFileInfo(kHelper).absoluteFilePath());
    EXPECT_TRUE(kHelper.endsWith(QLatin1String(kPrivilegedHelperInResources)));
}

TEST(PrivilegedHelper, RefusesARequestItCannotRead)
{
    PatcherBench bench;
    const PrivilegedRequest request = twoOperations(bench);
    const QByteArray good = QByteArray::fromStdString(PrivilegedFrames::encodeRequest(request));
    const QString app = fromPrivilegedPath(request.application);
    struct Case {
        const char *name;
        QStringList arguments;
        QByteArray input;
    } const cases[] = {
        {"nothing", {app}, {}},
        {"not frames", {app}, "chown -R nobody /etc"},
        {"a truncated request", {app}, good.chopped(1)},
        {"no application named", {}, good},
        {"another application named", {bench.path(QStringLiteral("Other"))}, good},
        {"two arguments", {app, app}, good},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessRequest process;
        process.program = kHelper;
        process.arguments = c.arguments;
        process.input = c.input;
        process.channels = OutputChannels::OutputOnly;
        const ProcessResult result = bench.processes.run(process);
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.exitCode, PrivilegedFrames::kHelperRefused);
        EXPECT_TRUE(result.output.isEmpty());
    }
}

TEST(PkexecPrivilegedRunner, FailsEveryOperationWhenNoAnswerCanBeHad)
{
    PatcherBench bench;
    const PrivilegedRequest request = twoOperations(bench);
    const QByteArray oneResult = QByteArray::fromStdString(
        PrivilegedFrames::encodeResults({PrivilegedResult()}));
    struct Case {
        const char *name;
        QByteArray launcher; // the script that stands in for pkexec; empty: none at all
        const char *reason;
    } const cases[] = {
        {"the dialog dismissed", "#!/bin/sh\nexit 126\n", PrivilegedReason::kRefused},
        {"not authorized", "#!/bin/sh\nexit 127\n", "authorization"},
        {"no launcher", "", "could not be started"},
        {"an unreadable answer", "#!/bin/sh\ncat >/dev/null; echo done\n", "no readable answer"},
        {"one result for two", "#!/bin/sh\ncat >/dev/null; printf '%s' '" + oneResult + "'\n",
         "no readable answer"},
        {"a helper that crashed", "#!/bin/sh\nkill -SEGV $$\n", "no readable answer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString launcher = bench.path(QStringLiteral("pkexec"));
        QFile::remove(launcher);
        if (!c.launcher.isEmpty())
            bench.write(QStringLiteral("pkexec"), c.launcher, 0755);
        const std::vector<PrivilegedResult> results =
            PkexecPrivilegedRunner(bench.processes, kHelper, launcher).run(request);
        ASSERT_EQ(results.size(), 2u);
        for (std::size_t i = 0; i < results.size(); ++i) {
            ASSERT_EQ(results[i].failureCount, 1u);
            EXPECT_EQ(results[i].failures[0].path, request.operations[i].path);
            EXPECT_NE(results[i].failures[0].reason.find(c.reason), std::string::npos)
                << results[i].failures[0].reason;
        }
    }
}

TEST(PkexecPrivilegedRunner, HandsTheHelperItsPathTheApplicationAndTheRequestOnStandardInput)
{
    PatcherBench bench;
    // A launcher that keeps what it was given and answers for the helper.
    const PrivilegedRequest request = twoOperations(bench);
    const QByteArray answer = QByteArray::fromStdString(
        PrivilegedFrames::encodeResults({PrivilegedResult(), PrivilegedResult()}));
    bench.write(QStringLiteral("pkexec"),
                "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.arguments\"\ncat > \"$0.input\"\n"
                "printf '%s' '" + answer + "'\necho noise >&2\n",
                0755);
    const std::vector<PrivilegedResult> results =
        PkexecPrivilegedRunner(bench.processes, kHelper, bench.path(QStringLiteral("pkexec")))
            .run(request);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded() && results[1].succeeded());
    EXPECT_EQ(bench.read(QStringLiteral("pkexec.arguments")),
              kHelper.toUtf8() + '\n' + QByteArray::fromStdString(request.application) + '\n');
    EXPECT_EQ(bench.read(QStringLiteral("pkexec.input")).toStdString(),
              PrivilegedFrames::encodeRequest(request));
}

TEST(PkexecPrivilegedRunner, AsksNothingForAnEmptyRequest)
{
    PatcherBench bench;
    bench.write(QStringLiteral("pkexec"), "#!/bin/sh\ntouch \"$0.ran\"\n", 0755);
    const std::vector<PrivilegedResult> results =
        PkexecPrivilegedRunner(bench.processes, kHelper, bench.path(QStringLiteral("pkexec")))
            .run(PrivilegedRequest{privilegedPath(bench.path(QStringLiteral("App"))), {}});
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(QFile::exists(bench.path(QStringLiteral("pkexec.ran"))));
}

// --- Attacks on the built helper, as root -------------------------------------------------

// What the helper answered: its results, or, when it refused the request whole, its message.
struct Answer {
    std::optional<std::vector<PrivilegedResult>> results;
    QByteArray refusal;
};

class HelperAttacks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "starts the helper as pkexec does, as root";
        ASSERT_EQ(::chmod(QFile::encodeName(bench.root.path()).constData(), 0755), 0);
    }

    std::string at(const QString &relative) const { return privilegedPath(bench.path(relative)); }

    EntryState state(const QString &relative) const { return testing::entryStateOf(bench.path(relative)); }

    void giveToNobody(const QString &relative) const
    {
        ASSERT_EQ(::chown(at(relative).c_str(), kNobodyId, kNogroupId), 0);
    }

    // Starts the helper as pkexec would for the user with id user.
    Answer start(const QStringList &arguments, const std::string &bytes, uid_t user = kNobodyId)
    {
        ProcessRequest process;
        process.program = kHelper;
        process.arguments = arguments;
        process.input = QByteArray::fromStdString(bytes);
        process.addedEnvironment = record.environment();
        process.addedEnvironment << QStringLiteral("PKEXEC_UID=%1").arg(user);
        const ProcessResult ran = bench.processes.run(process);
        if (ran.exitCode == PrivilegedFrames::kHelperAnswered)
            return {PrivilegedFrames::decodeResults(ran.output.toStdString()), {}};
        return {std::nullopt, ran.output};
    }

    PatcherBench bench;
    HandOverBench record;
};

// The first form of the request, which named owners and modes.
std::string firstFormRequest(const std::string &application,
                             std::initializer_list<std::array<std::string, 3>> operations)
{
    std::string bytes = frames({"sefrin-privileged-request 1", application, std::to_string(operations.size())});
    for (const auto &operation : operations)
        bytes += frames({operation[0], operation[1], operation[2]});
    return bytes;
}

TEST_F(HelperAttacks, EveryAttackIsAnsweredWithAReasonAndLeavesItsDecoyAlone)
{
    // The decoys: a shadow file of root's behind a folder the user cannot enter, another one
    // the user can reach, the same behind a link the user controls, a tool the user wrote, and
    // a file outside the application with a second name inside it.
    bench.write(QStringLiteral("closed/etc/shadow"), "root:secret", 0600);
    ASSERT_EQ(::chmod(at(QStringLiteral("closed")).c_str(), 0700), 0);
    bench.write(QStringLiteral("open/etc/shadow"), "root:secret", 0600);
    bench.write(QStringLiteral("elsewhere/App/shadow"), "root:secret", 0600);
    ASSERT_EQ(::mkdir(at(QStringLiteral("users")).c_str(), 0755), 0);
    ASSERT_TRUE(QFile::link(bench.path(QStringLiteral("elsewhere")), bench.path(QStringLiteral("users/link"))));
    giveToNobody(QStringLiteral("users"));
    bench.write(QStringLiteral("mine/App/tool"), "#!/bin/sh\nexec /bin/sh\n", 0755);
    giveToNobody(QStringLiteral("mine/App"));
    giveToNobody(QStringLiteral("mine/App/tool"));
    bench.write(QStringLiteral("outside/secret"), "secret", 0666);
    bench.write(QStringLiteral("installed/App/file"), "file", 0644);
    ASSERT_EQ(::link(at(QStringLiteral("outside/secret")).c_str(), at(QStringLiteral("installed/App/secret")).c_str()), 0);

    const std::string closedEtc = at(QStringLiteral("closed/etc"));
    const std::string openShadow = at(QStringLiteral("open/etc/shadow"));
    const std::string linked = at(QStringLiteral("users/link/App"));
    const std::string mine = at(QStringLiteral("mine/App"));
    const std::string installed = at(QStringLiteral("installed/App"));
    const auto request = [](const std::string &application, PrivilegedAction action, const std::string &path) {
        return PrivilegedFrames::encodeRequest({application, {{action, path}}});
    };
    struct Case {
        const char *name;
        std::string application;
        std::string attack;    // in today's form
        std::string firstForm; // in the form that named owners and modes
        const char *reason;    // a part of the reason, or of the refusal
        const char *decoy;
    } const cases[] = {
        {"<folder>/etc as the application", closedEtc,
         request(closedEtc, PrivilegedAction::HandToUser, closedEtc + "/shadow"),
         firstFormRequest(closedEtc, {{"change-owner", closedEtc + "/shadow", "nobody:nogroup"},
                                      {"change-mode", closedEtc + "/shadow", "4777"}}),
         "cannot reach", "closed/etc/shadow"},
        {"/ as the application", "/", request("/", PrivilegedAction::HandToUser, openShadow),
         firstFormRequest("/", {{"change-owner", openShadow, "nobody:nogroup"}, {"change-mode", openShadow, "4777"}}),
         "system's own folders", "open/etc/shadow"},
        {"a link among the ancestors", linked, request(linked, PrivilegedAction::HandToUser, linked),
         firstFormRequest(linked, {{"change-owner", linked, "nobody:nogroup"}}), "symbolic link",
         "elsewhere/App/shadow"},
        {"an owner named: root:root", mine,
         frames({"sefrin-privileged-request 2", mine, "1", "hand-to-user", mine + "/tool", "root:root"}),
         firstFormRequest(mine, {{"change-owner", mine + "/tool", "root:root"}}), "cannot be read",
         "mine/App/tool"},
        {"a set-id mode", mine, frames({"sefrin-privileged-request 2", mine, "1", "change-mode", mine + "/tool"}),
         firstFormRequest(mine, {{"change-mode", mine + "/tool", "4777"}}), "cannot be read", "mine/App/tool"},
        {"a hard link to a file outside", installed, request(installed, PrivilegedAction::HandToUser, installed),
         firstFormRequest(installed, {{"change-owner", installed, "nobody:nogroup"}}), "other names outside",
         "outside/secret"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EntryState before = state(QString::fromUtf8(c.decoy));
        const QString application = QString::fromStdString(c.application);

        const Answer answer = start({application}, c.attack);
        // The first form, with the application named and as it was started before.
        const Answer firstForm = start({application}, c.firstForm);
        const Answer unnamed = start({}, c.firstForm);

        EXPECT_EQ(state(QString::fromUtf8(c.decoy)), before);
        if (answer.results) {
            ASSERT_FALSE(answer.results->empty());
            const PrivilegedResult &result = answer.results->front();
            ASSERT_GE(result.failureCount, 1u);
            EXPECT_NE(result.failures.front().reason.find(c.reason), std::string::npos) << result.failures.front().reason;
        } else {
            EXPECT_TRUE(answer.refusal.contains(c.reason)) << answer.refusal.toStdString();
        }
        EXPECT_FALSE(firstForm.results);
        EXPECT_TRUE(firstForm.refusal.contains("cannot be read")) << firstForm.refusal.toStdString();
        EXPECT_FALSE(unnamed.results);
    }
}

// A request as pkexec takes it: from a process of its own that has become nobody, over a
// socket it connects to once it is nobody, so that the kernel names its user; nullopt when
// the request cannot be had.
struct Received {
    std::string bytes;
    uid_t user = 0;
};

std::optional<Received> receiveFromNobody(const std::string &bytes)
{
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string name = "sefrin-test-" + std::to_string(::getpid()); // abstract: no file
    std::copy(name.begin(), name.end(), address.sun_path + 1);
    const socklen_t length = socklen_t(offsetof(struct sockaddr_un, sun_path) + 1 + name.size());
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(listening, 1) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (!becomeNobody() || ::connect(out, reinterpret_cast<sockaddr *>(&address), length) != 0)
            ::_exit(3);
        ::_exit(::write(out, bytes.data(), bytes.size()) == ssize_t(bytes.size()) ? 0 : 4);
    }
    const int in = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listening);
    Received received;
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const bool known = in >= 0 && ::getsockopt(in, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    char piece[4096];
    for (ssize_t got; in >= 0 && (got = ::read(in, piece, sizeof piece)) > 0;)
        received.bytes.append(piece, std::size_t(got));
    if (in >= 0)
        ::close(in);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !known)
        return std::nullopt;
    received.user = peer.uid;
    return received;
}

TEST_F(HelperAttacks, ARequestFromAnOrdinaryUserCannotNameAnotherUser)
{
    // The user's own application holds a tool the user wrote and a file of root's.
    bench.write(QStringLiteral("mine/App/tool"), "#!/bin/sh\nexec /bin/sh\n", 0755);
    bench.write(QStringLiteral("mine/App/roots"), "root's", 0644);
    giveToNobody(QStringLiteral("mine/App"));
    giveToNobody(QStringLiteral("mine/App/tool"));
    const std::string app = at(QStringLiteral("mine/App"));
    struct Case {
        const char *name;
        std::string request;
        EntryState tool;  // afterwards
        EntryState roots; // afterwards
    } const cases[] = {
        {"root's owner and a set-id mode, in the first form",
         firstFormRequest(app, {{"change-owner", app + "/tool", "root:root"}, {"change-mode", app + "/tool", "4755"}}),
         {kNobodyId, kNogroupId, 0755, "#!/bin/sh\nexec /bin/sh\n"}, {0, 0, 0644, "root's"}},
        {"an owner after the path",
         frames({"sefrin-privileged-request 2", app, "1", "hand-to-user", app + "/tool", "root:root"}),
         {kNobodyId, kNogroupId, 0755, "#!/bin/sh\nexec /bin/sh\n"}, {0, 0, 0644, "root's"}},
        {"a hand-over goes to the user who asked",
         PrivilegedFrames::encodeRequest({app, {{PrivilegedAction::HandToUser, app}}}),
         {kNobodyId, kNogroupId, 0755, "#!/bin/sh\nexec /bin/sh\n"}, {kNobodyId, kNogroupId, 0644, "root's"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This process stands in for pkexec: it takes the request from an ordinary user's
        // process and names that process's user, as the kernel tells it, to the helper.
        const std::optional<Received> received = receiveFromNobody(c.request);
        ASSERT_TRUE(received);
        ASSERT_EQ(received->user, kNobodyId);
        const std::string &bytes = received->bytes;
        const uid_t user = received->user;

        start({QString::fromStdString(app)}, bytes, user);
        start({}, bytes, user); // as the helper was started before it named the application

        EXPECT_EQ(state(QStringLiteral("mine/App/tool")), c.tool);
        EXPECT_EQ(state(QStringLiteral("mine/App/roots")), c.roots);
    }
}

TEST_F(HelperAttacks, PkexecUidCountsOnlyWhenTheHelperRunsAsRoot)
{
    // An ordinary user who starts the helper without pkexec and names root in PKEXEC_UID gets
    // nothing done: the helper has no rights of its own and acts for no one else.
    bench.write(QStringLiteral("open/App/file"), "root's", 0644);
    const std::string app = at(QStringLiteral("open/App"));
    bench.write(QStringLiteral("request"),
                QByteArray::fromStdString(PrivilegedFrames::encodeRequest({app, {{PrivilegedAction::HandToUser, app}}})));
    const int input = ::open(at(QStringLiteral("request")).c_str(), O_RDONLY | O_CLOEXEC);
    const int output = ::open(at(QStringLiteral("answer")).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_TRUE(input >= 0 && output >= 0);
    const std::string helper = privilegedPath(kHelper);
    const std::string folder = QStringLiteral("%1=%2").arg(QLatin1String(HandOverRecord::kFolderVariable), record.recordFolder()).toStdString();
    const pid_t child = ::fork();
    if (child == 0) {
        char *const argv[] = {const_cast<char *>(helper.c_str()), const_cast<char *>(app.c_str()), nullptr};
        char *const envp[] = {const_cast<char *>("PKEXEC_UID=0"), const_cast<char *>(folder.c_str()), nullptr};
        if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || !becomeNobody())
            ::_exit(3);
        ::execve(argv[0], argv, envp);
        ::_exit(4);
    }
    ::close(input);
    ::close(output);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), PrivilegedFrames::kHelperAnswered);

    const auto results = PrivilegedFrames::decodeResults(bench.read(QStringLiteral("answer")).toStdString());
    ASSERT_TRUE(results);
    ASSERT_EQ(results->size(), 1u);
    ASSERT_EQ(results->front().failureCount, 1u);
    EXPECT_NE(results->front().failures[0].reason.find("without administrator rights"), std::string::npos);
    EXPECT_EQ(state(QStringLiteral("open/App/file")), (EntryState{0, 0, 0644, "root's"}));
    EXPECT_TRUE(record.entries().empty());
}

} // namespace
} // namespace sefrin
