// The privileged operations on real files, through both runners that perform them: the direct
// one (the applier runs as root) and the helper program started as it is started through
// pkexec, with the request on its standard input. Both must check and change alike. These
// tests change owners and locked flags, so they need root; pkexec itself (its password dialog)
// cannot run here.

#include "patcherbench.h"

#include "patcher/platform/directprivilegedrunner.h"
#include "patcher/platform/pkexecprivilegedrunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace sefrin {
namespace {

using testing::PatcherBench;

// The account that files are handed to: it exists on every Debian system.
constexpr char kNobody[] = "nobody:nogroup";
constexpr uid_t kNobodyId = 65534;

enum class Runner {
    Direct,
    Helper,
};

const char *nameOf(Runner runner)
{
    return runner == Runner::Direct ? "Direct" : "Helper";
}

void PrintTo(Runner runner, std::ostream *out)
{
    *out << nameOf(runner);
}

struct EntryState {
    uid_t uid = 0;
    gid_t gid = 0;
    unsigned mode = 0;

    friend bool operator==(const EntryState &, const EntryState &) = default;
};

class PrivilegedOperations : public ::testing::TestWithParam<Runner> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "changes owners and locked flags: needs root";
        bench.write(QStringLiteral("App/Contents/MacOS/tool"), "tool", 0755);
        bench.write(QStringLiteral("App/Contents/Resources/readonly"), "text", 0444);
        bench.write(QStringLiteral("outside/secret"), "secret", 0600);
        bench.write(QStringLiteral("App2/file"), "neighbour", 0644);
        link(QStringLiteral("../../outside/secret"), QStringLiteral("App/Contents/link"));
        link(QStringLiteral("../../outside"), QStringLiteral("App/Contents/linkdir"));
    }

    void TearDown() override
    {
        for (const QString &locked : std::as_const(m_locked))
            bench.fileSystem.setImmutable(locked, false);
    }

    std::vector<PrivilegedResult> run(const std::vector<PrivilegedOperation> &operations)
    {
        return run(PrivilegedRequest{at("App"), operations});
    }

    std::vector<PrivilegedResult> run(const PrivilegedRequest &request)
    {
        if (GetParam() == Runner::Direct)
            return DirectPrivilegedRunner().run(request);
        return PkexecPrivilegedRunner(bench.processes, QStringLiteral(SEFRIN_PRIVILEGED_HELPER),
                                      QString())
            .run(request);
    }

    std::string at(const QString &relative) const { return privilegedPath(bench.path(relative)); }

    EntryState state(const QString &relative) const
    {
        const FileInfo info = bench.fileSystem.info(bench.path(relative), Follow::No);
        return {info.uid, info.gid, info.mode};
    }

    void link(const QString &target, const QString &relative)
    {
        ASSERT_TRUE(QFile::link(target, bench.path(relative)));
    }

    // Locks the entry, or skips the test on a file system without the flag.
    void lock(const QString &relative)
    {
        const QString path = bench.path(relative);
        if (!bench.fileSystem.setImmutable(path, true) || !bench.fileSystem.isImmutable(path))
            GTEST_SKIP() << "this file system has no immutable flag";
        m_locked << path;
    }

    bool isLocked(const QString &relative) const
    {
        return bench.fileSystem.isImmutable(bench.path(relative));
    }

    PatcherBench bench;

private:
    QStringList m_locked;
};

PrivilegedOperation owner(std::string path, std::string text = kNobody)
{
    return {PrivilegedAction::ChangeOwner, std::move(path), std::move(text), 0};
}

PrivilegedOperation clearLocked(std::string path)
{
    return {PrivilegedAction::ClearLocked, std::move(path), {}, 0};
}

PrivilegedOperation mode(std::string path, unsigned bits)
{
    return {PrivilegedAction::ChangeMode, std::move(path), {}, bits};
}

std::vector<std::string> failedPaths(const PrivilegedResult &result)
{
    std::vector<std::string> paths;
    for (const PrivilegedFailure &failure : result.failures)
        paths.push_back(failure.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_P(PrivilegedOperations, RefusesWhatIsNotTheApplicationOrBeneathIt)
{
    const std::string app = at(QStringLiteral("App"));
    struct Case {
        const char *name;
        PrivilegedOperation operation;
        const char *reason; // a part of the reason given
    } const cases[] = {
        {"a file outside", owner(at(QStringLiteral("outside/secret"))), "beneath"},
        {"a neighbour whose name begins alike", owner(at(QStringLiteral("App2/file"))), "beneath"},
        {"climbing out with ..", owner(app + "/Contents/../../outside/secret"), "beneath"},
        {"a dot component", owner(app + "/./Contents/MacOS/tool"), "beneath"},
        {"an empty component", owner(app + "//Contents/MacOS/tool"), "beneath"},
        {"a relative path", owner("App/Contents/MacOS/tool"), "beneath"},
        {"through a linked folder", owner(app + "/Contents/linkdir/secret"), "symbolic link"},
        {"through a file", owner(app + "/Contents/MacOS/tool/x"), "not a folder"},
        {"a missing entry", owner(app + "/Contents/missing"), "No such file"},
        {"an unknown user", owner(app + "/Contents/MacOS/tool", "nosuchuser:nogroup"), "user and group"},
        {"an unknown group", owner(app + "/Contents/MacOS/tool", "nobody:nosuchgroup"), "user and group"},
        {"numbers, not names", owner(app + "/Contents/MacOS/tool", "65534:65534"), "user and group"},
        {"no group", owner(app + "/Contents/MacOS/tool", "nobody"), "user and group"},
        {"two colons", owner(app + "/Contents/MacOS/tool", "nobody:nogroup:x"), "user and group"},
        {"a mode on the outside file", mode(at(QStringLiteral("outside/secret")), 0777), "beneath"},
        {"locks outside", clearLocked(app + "/../outside/secret"), "beneath"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PrivilegedResult> results = run({c.operation});
        ASSERT_EQ(results.size(), 1u);
        ASSERT_EQ(results[0].failureCount, 1u);
        EXPECT_EQ(results[0].failures[0].path, c.operation.path);
        EXPECT_NE(results[0].failures[0].reason.find(c.reason), std::string::npos)
            << results[0].failures[0].reason;
    }
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600}));
    EXPECT_EQ(state(QStringLiteral("App2/file")), (EntryState{0, 0, 0644}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")), (EntryState{0, 0, 0755}));
}

TEST_P(PrivilegedOperations, HandsAWholeTreeToAnOwnerWithoutFollowingLinks)
{
    const std::vector<PrivilegedResult> results = run({owner(at(QStringLiteral("App")))});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded());
    const char *const tree[] = {
        "App", "App/Contents", "App/Contents/MacOS", "App/Contents/MacOS/tool",
        "App/Contents/Resources", "App/Contents/Resources/readonly",
        "App/Contents/link", "App/Contents/linkdir", // the links themselves
    };
    for (const char *entry : tree) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(state(QString::fromUtf8(entry)).uid, kNobodyId);
        EXPECT_EQ(state(QString::fromUtf8(entry)).gid, kNobodyId);
    }
    EXPECT_EQ(state(QStringLiteral("outside")).uid, 0u);
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600}));
}

TEST_P(PrivilegedOperations, ALinkNamedItselfIsChangedNeverItsTarget)
{
    const std::string app = at(QStringLiteral("App"));
    const unsigned outsideMode = state(QStringLiteral("outside")).mode;
    const std::vector<PrivilegedResult> results = run({
        owner(app + "/Contents/link"),
        clearLocked(app + "/Contents/linkdir"),
        mode(app + "/Contents/linkdir", 0777),
    });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(results[1].succeeded()); // a link has no locked flag to clear
    ASSERT_EQ(results[2].failureCount, 1u);
    EXPECT_NE(results[2].failures[0].reason.find("symbolic link"), std::string::npos);
    EXPECT_EQ(state(QStringLiteral("App/Contents/link")).uid, kNobodyId);
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600}));
    EXPECT_EQ(state(QStringLiteral("outside")).mode, outsideMode);
}

TEST_P(PrivilegedOperations, RefusesAnApplicationThatIsALink)
{
    link(QStringLiteral("App"), QStringLiteral("Alias"));
    const std::string alias = at(QStringLiteral("Alias"));
    const std::vector<PrivilegedResult> results =
        run(PrivilegedRequest{alias, {owner(alias), owner(alias + "/Contents/MacOS/tool")}});
    ASSERT_EQ(results.size(), 2u);
    for (const PrivilegedResult &result : results) {
        ASSERT_EQ(result.failureCount, 1u);
        EXPECT_NE(result.failures[0].reason.find("symbolic link"), std::string::npos);
    }
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")), (EntryState{0, 0, 0755}));
}

TEST_P(PrivilegedOperations, ClearsLockedFlagsThroughoutAFolder)
{
    bench.write(QStringLiteral("App/Contents/Frozen/inside"), "inside");
    lock(QStringLiteral("App/Contents/Resources/readonly"));
    lock(QStringLiteral("App/Contents/Frozen/inside"));
    lock(QStringLiteral("App/Contents/Frozen"));
    // One phase in one request: the flags go first, so that the owner can change after them.
    const std::string app = at(QStringLiteral("App"));
    const std::vector<PrivilegedResult> results = run({clearLocked(app), owner(app)});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(results[1].succeeded());
    EXPECT_FALSE(isLocked(QStringLiteral("App/Contents/Resources/readonly")));
    EXPECT_FALSE(isLocked(QStringLiteral("App/Contents/Frozen")));
    EXPECT_FALSE(isLocked(QStringLiteral("App/Contents/Frozen/inside")));
    EXPECT_EQ(state(QStringLiteral("App/Contents/Frozen/inside")).uid, kNobodyId);
}

TEST_P(PrivilegedOperations, ReportsEveryEntryThatFailsAndGoesOn)
{
    bench.write(QStringLiteral("App/Contents/Resources/second"), "second");
    lock(QStringLiteral("App/Contents/Resources/readonly"));
    lock(QStringLiteral("App/Contents/Resources/second"));
    const std::string app = at(QStringLiteral("App"));
    const unsigned appMode = state(QStringLiteral("App")).mode;
    const std::vector<PrivilegedResult> results = run({
        owner(app),
        mode(app, 0777),                     // the same path: not attempted
        owner(app + "/Contents/MacOS/tool"), // another path: done
    });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].failureCount, 2u);
    EXPECT_EQ(failedPaths(results[0]),
              (std::vector<std::string>{app + "/Contents/Resources/readonly",
                                        app + "/Contents/Resources/second"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/Resources")).uid, kNobodyId);
    ASSERT_EQ(results[1].failureCount, 1u);
    EXPECT_EQ(results[1].failures[0].reason, PrivilegedReason::kEarlierStepFailed);
    EXPECT_EQ(state(QStringLiteral("App")).mode, appMode);
    EXPECT_TRUE(results[2].succeeded());
}

TEST_P(PrivilegedOperations, RestoresAnOwnerThenAModeWithItsSetIdBits)
{
    const std::string tool = at(QStringLiteral("App/Contents/MacOS/tool"));
    ASSERT_EQ(::chmod(tool.c_str(), 06755), 0);
    const std::vector<PrivilegedResult> results = run({owner(tool), mode(tool, 06755)});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(results[1].succeeded());
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")),
              (EntryState{kNobodyId, kNobodyId, 06755}));
}

TEST_P(PrivilegedOperations, TheApplicationMayBeASingleFile)
{
    const std::string tool = at(QStringLiteral("App/Contents/MacOS/tool"));
    const std::vector<PrivilegedResult> results =
        run(PrivilegedRequest{tool, {owner(tool), owner(at(QStringLiteral("App")))}});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_EQ(results[1].failureCount, 1u); // the folder above it is outside
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")).uid, kNobodyId);
    EXPECT_EQ(state(QStringLiteral("App")).uid, 0u);
}

INSTANTIATE_TEST_SUITE_P(DirectAndHelper, PrivilegedOperations,
                         ::testing::Values(Runner::Direct, Runner::Helper),
                         [](const ::testing::TestParamInfo<Runner> &info) {
                             return std::string(nameOf(info.param));
                         });

} // namespace
} // namespace sefrin
