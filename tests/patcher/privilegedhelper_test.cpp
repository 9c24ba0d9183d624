// The privileged helper as a program, and how the runner that starts it through pkexec reads
// its outcome. pkexec is stood in for by small launcher scripts that answer as pkexec does.

#include "patcherbench.h"

#include "patcher/platform/pkexecprivilegedrunner.h"
#include "patcher/platform/privilegedframes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using testing::PatcherBench;

const QString kHelper = QStringLiteral(SEFRIN_PRIVILEGED_HELPER);

PrivilegedRequest twoOperations(const PatcherBench &bench)
{
    const std::string app = privilegedPath(bench.path(QStringLiteral("App")));
    return {app,
            {{PrivilegedAction::ClearLocked, app, {}, 0},
             {PrivilegedAction::ChangeMode, app + "/file", {}, 0644}}};
}

TEST(PrivilegedHelper, LiesWhereSefrinLooksForIt)
{
    EXPECT_EQ(installedPrivilegedHelper(), QFileInfo(kHelper).absoluteFilePath());
    EXPECT_TRUE(kHelper.endsWith(QLatin1String(kPrivilegedHelperInResources)));
}

TEST(PrivilegedHelper, RefusesARequestItCannotRead)
{
    PatcherBench bench;
    struct Case {
        const char *name;
        QStringList arguments;
        QByteArray input;
    } const cases[] = {
        {"nothing", {}, {}},
        {"not frames", {}, "chown -R nobody /etc"},
        {"a truncated request", {}, QByteArray::fromStdString(
             PrivilegedFrames::encodeRequest(twoOperations(bench))).chopped(1)},
        {"arguments", {QStringLiteral("/etc")},
         QByteArray::fromStdString(PrivilegedFrames::encodeRequest(twoOperations(bench)))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProcessRequest request;
        request.program = kHelper;
        request.arguments = c.arguments;
        request.input = c.input;
        request.channels = OutputChannels::OutputOnly;
        const ProcessResult result = bench.processes.run(request);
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

TEST(PkexecPrivilegedRunner, HandsTheHelperItsPathAndTheRequestOnStandardInput)
{
    PatcherBench bench;
    // A launcher that keeps what it was given and answers for the helper.
    const PrivilegedRequest request = twoOperations(bench);
    const QByteArray answer = QByteArray::fromStdString(
        PrivilegedFrames::encodeResults({PrivilegedResult(), PrivilegedResult()}));
    bench.write(QStringLiteral("pkexec"),
                "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.arguments\"\ncat > \"$0.input\"\n"
                "printf '%s' '" + answer + "'\necho noise >&2\n",
                0755);
    const std::vector<PrivilegedResult> results =
        PkexecPrivilegedRunner(bench.processes, kHelper, bench.path(QStringLiteral("pkexec")))
            .run(request);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded() && results[1].succeeded());
    EXPECT_EQ(bench.read(QStringLiteral("pkexec.arguments")), kHelper.toUtf8());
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

} // namespace
} // namespace sefrin
