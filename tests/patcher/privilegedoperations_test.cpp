// The privileged operations on real files, through both runners that perform them: the direct
// one (the applier runs as root) and the helper program started as pkexec starts it, with the
// application as its argument, the request on its standard input and PKEXEC_UID naming the
// user who asked (nobody). Both must check and change alike. These tests change owners and
// locked flags, so they need root; pkexec itself (its password dialog) cannot run here.

#include "entrystate.h"
#include "handoverbench.h"
#include "patcherbench.h"

#include "directprivilegedrunner.h"
#include "pkexecprivilegedrunner.h"
#include "privilegedapplication.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace sefrin {
namespace {

using testing::EntryState;
using testing::HandOverBench;
using testing::kNobodyId;
using testing::PatcherBench;

// The suite's parameter: each TEST_P body runs once with Direct and once with Helper. Only run()
// in the fixture branches on it, so a test states one set of expectations that must hold for both.
enum class Runner {
    Direct,
    Helper,
};

// The name ends up in the generated test names, where GoogleTest accepts only letters, digits and
// underscores. Whatever is not Direct is called Helper, so a third value needs its own branch here
// and in run().
const char *nameOf(Runner runner)
{
    return runner == Runner::Direct ? "Direct" : "Helper";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Runner. It makes a failure message show the runner's name instead of a raw value.
void PrintTo(Runner runner, std::ostream *out)
{
    *out << nameOf(runner);
}

// Builds a fresh tree for each test. App is the application of a request unless a test names
// another. outside and App2 lie beside it and must come through untouched, and two links inside
// App lead to outside, so that following one would show as a change there.
class PrivilegedOperations : public ::testing::TestWithParam<Runner> {
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running. TearDown still runs, and finds
        // m_locked empty.
        if (::geteuid() != 0)
            GTEST_SKIP() << "changes owners and locked flags: needs root";
        // The user must reach the application: the test's folder is searchable by everyone.
        ASSERT_EQ(::chmod(QFile::encodeName(bench.root.path()).constData(), 0755), 0);
        // The files start out as root's, with modes that differ from one another, so that a wrong
        // owner or mode shows up in a comparison with EntryState. With the folders and the two
        // links, App holds eight entries, the number that the hand-over tests count on.
        bench.write(QStringLiteral("App/Contents/MacOS/tool"), "tool", 0755);
        bench.write(QStringLiteral("App/Contents/Resources/readonly"), "text", 0444);
        bench.write(QStringLiteral("outside/secret"), "secret", 0600);
        bench.write(QStringLiteral("App2/file"), "neighbour", 0644);
        // A relative target is resolved from the folder the link lies in: from App/Contents,
        // ../../outside/secret is outside/secret at the top of the test's folder.
        link(QStringLiteral("../../outside/secret"), QStringLiteral("App/Contents/link"));
        link(QStringLiteral("../../outside"), QStringLiteral("App/Contents/linkdir"));
    }

    void TearDown() override
    {
        // An entry with the immutable flag cannot be removed, even by root, so the flags must go
        // before the test's folder can be cleaned up. Entries that the test itself has unlocked
        // are simply cleared again.
        for (const QString &locked : std::as_const(m_locked))
            bench.fileSystem.setImmutable(locked, false);
    }

    std::vector<PrivilegedResult> run(const std::vector<PrivilegedOperation> &operations)
    {
        return run(PrivilegedRequest{at("App"), operations});
    }

    // A new runner is built for each call, so nothing held in a runner object carries over from
    // one request to the next. Tests that hand over in one call and give back in another therefore
    // depend on what was recorded in between.
    std::vector<PrivilegedResult> run(const PrivilegedRequest &request)
    {
        if (GetParam() == Runner::Direct)
            return DirectPrivilegedRunner().run(request);
        return PkexecPrivilegedRunner(bench.processes, QStringLiteral(SEFRIN_PRIVILEGED_HELPER),
                                      QString())
            .run(request);
    }

    std::string at(const QString &relative) const { return privilegedPath(bench.path(relative)); }

    EntryState state(const QString &relative) const { return testing::entryStateOf(bench.path(relative)); }

    void link(const QString &target, const QString &relative)
    {
        // A fatal assertion leaves only this helper, not its caller. Called from SetUp, a failure
        // still keeps the test body from running, since GoogleTest checks for fatal failures after
        // SetUp.
        ASSERT_TRUE(QFile::link(target, bench.path(relative)));
    }

    // Locks the entry, or skips the test on a file system without the flag.
    void lock(const QString &relative)
    {
        const QString path = bench.path(relative);
        // The flag is read back after it is set, so a call that reports success without effect
        // does not count as a lock.
        if (!bench.fileSystem.setImmutable(path, true) || !bench.fileSystem.isImmutable(path))
            GTEST_SKIP() << "this file system has no immutable flag";
        // Remembered only after the flag was seen to be set; TearDown works from this list.
        m_locked << path;
    }

    bool isLocked(const QString &relative) const
    {
        return bench.fileSystem.isImmutable(bench.path(relative));
    }

    PatcherBench bench;
    HandOverBench record;

private:
    QStringList m_locked;
};

// This and the two builders below take the path as it is, with no check or cleaning, so that a
// test can pass a malformed one and expect to find it again, letter for letter, in the failure.
PrivilegedOperation handOver(std::string path)
{
    return {PrivilegedAction::HandToUser, std::move(path)};
}

PrivilegedOperation giveBack(std::string path)
{
    return {PrivilegedAction::GiveBack, std::move(path)};
}

PrivilegedOperation clearLocked(std::string path)
{
    return {PrivilegedAction::ClearLocked, std::move(path)};
}

// Sorted, because the order in which a walk meets the entries of a folder is not fixed. Expected
// lists must be written in sorted order too: hardlink before pipe, readonly before second.
std::vector<std::string> failedPaths(const PrivilegedResult &result)
{
    std::vector<std::string> paths;
    for (const PrivilegedFailure &failure : result.failures)
        paths.push_back(failure.path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// True if at least one failure has the text in its reason. It does not say which path the reason
// belongs to, so tests with several failures check the paths separately through failedPaths().
bool hasReason(const PrivilegedResult &result, const std::string &part)
{
    return std::any_of(result.failures.begin(), result.failures.end(), [&](const PrivilegedFailure &failure) {
        return failure.reason.find(part) != std::string::npos;
    });
}

TEST_P(PrivilegedOperations, RefusesWhatIsNotTheApplicationOrBeneathIt)
{
    const std::string app = at(QStringLiteral("App"));
    // The cases that expect "beneath" are decided by the path's spelling. App2/file starts with
    // the same letters as App, so comparing prefixes without the following slash would let it in.
    // App/./Contents/MacOS/tool would even lead to a file inside and is still refused, so paths
    // are not normalized first. The other reasons need a look at the real entries on the way.
    struct Case {
        const char *name;
        PrivilegedOperation operation;
        const char *reason; // a part of the reason given
    } const cases[] = {
        {"a file outside", handOver(at(QStringLiteral("outside/secret"))), "beneath"},
        {"a neighbour whose name begins alike", handOver(at(QStringLiteral("App2/file"))), "beneath"},
        {"climbing out with ..", handOver(app + "/Contents/../../outside/secret"), "beneath"},
        {"a dot component", handOver(app + "/./Contents/MacOS/tool"), "beneath"},
        {"an empty component", handOver(app + "//Contents/MacOS/tool"), "beneath"},
        {"a relative path", handOver("App/Contents/MacOS/tool"), "beneath"},
        {"through a linked folder", handOver(app + "/Contents/linkdir/secret"), "symbolic link"},
        {"through a file", handOver(app + "/Contents/MacOS/tool/x"), "not a folder"},
        {"a missing entry", handOver(app + "/Contents/missing"), "No such file"},
        {"locks outside", clearLocked(app + "/../outside/secret"), "beneath"},
        {"gives back outside", giveBack(at(QStringLiteral("outside"))), "beneath"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One request per case, so that a failure in one case cannot influence how the next is
        // treated.
        const std::vector<PrivilegedResult> results = run({c.operation});
        ASSERT_EQ(results.size(), 1u);
        ASSERT_EQ(results[0].failureCount, 1u);
        EXPECT_EQ(results[0].failures[0].path, c.operation.path);
        EXPECT_NE(results[0].failures[0].reason.find(c.reason), std::string::npos)
            << results[0].failures[0].reason;
    }
    // Checked once after the loop: a change made by one of the cases would still be visible here.
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600, "secret"}));
    EXPECT_EQ(state(QStringLiteral("App2/file")), (EntryState{0, 0, 0644, "neighbour"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")), (EntryState{0, 0, 0755, "tool"}));
    // A refused operation must not leave an entry in the record either, since a later give-back
    // works from it.
    EXPECT_TRUE(record.entries().empty());
}

TEST_P(PrivilegedOperations, RefusesApplicationsTheUserMayNotHaveHandedOver)
{
    // A decoy the user cannot reach, in a folder of root's only; and a link the user could
    // point anywhere, on the way to an application.
    bench.write(QStringLiteral("closed/etc/shadow"), "secret", 0600);
    // Without search permission on the top folder, the user cannot reach anything beneath it,
    // whatever the modes of etc and shadow are.
    ASSERT_EQ(::chmod(QFile::encodeName(bench.path(QStringLiteral("closed"))).constData(), 0700), 0);
    bench.write(QStringLiteral("real/App/file"), "file", 0644);
    // linked/App leads to the same folder as real/App, which could be handed over under its real
    // path. Only the way to it differs.
    link(QStringLiteral("real"), QStringLiteral("linked"));
    ASSERT_EQ(::mkfifo(at(QStringLiteral("pipe")).c_str(), 0644), 0);
    const std::string closed = at(QStringLiteral("closed/etc"));
    const std::string linked = at(QStringLiteral("linked/App"));
    // Here the application itself is at fault, while the operation's path is the application or
    // lies beneath it. With "/" as the application, closed/etc/shadow does lie beneath it, so the
    // check on the operation's path alone would not stop it.
    struct Case {
        const char *name;
        std::string application;
        std::string path;
        const char *reason;
    } const cases[] = {
        {"a folder the user cannot reach", closed, closed + "/shadow", PrivilegedRefusal::kUnreachable},
        {"a link among the ancestors", linked, linked + "/file", "symbolic link"},
        {"the application is a link", at(QStringLiteral("linked")), at(QStringLiteral("linked")), PrivilegedRefusal::kIsLink},
        {"neither a folder nor a file", at(QStringLiteral("pipe")), at(QStringLiteral("pipe")), PrivilegedRefusal::kNotFolderOrFile},
        {"a line end in the path", at(QStringLiteral("real/App")) + "\n", at(QStringLiteral("real/App")) + "\n", PrivilegedRefusal::kControlCharacter},
        {"\"/\", beneath which everything lies", "/", closed + "/shadow", PrivilegedRefusal::kSystemFolder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two operations on one path. Both must carry the reason for refusing the application; the
        // second must not be reported as skipped because of the first.
        const std::vector<PrivilegedResult> results =
            run(PrivilegedRequest{c.application, {handOver(c.path), clearLocked(c.path)}});
        ASSERT_EQ(results.size(), 2u);
        for (const PrivilegedResult &result : results) {
            ASSERT_EQ(result.failureCount, 1u);
            EXPECT_NE(result.failures[0].reason.find(c.reason), std::string::npos) << result.failures[0].reason;
        }
    }
    EXPECT_EQ(state(QStringLiteral("closed/etc/shadow")), (EntryState{0, 0, 0600, "secret"}));
    EXPECT_EQ(state(QStringLiteral("real/App/file")), (EntryState{0, 0, 0644, "file"}));
    EXPECT_TRUE(record.entries().empty());
}

TEST_P(PrivilegedOperations, RefusesTheSystemsOwnFolders)
{
    // Given back, which changes nothing here even if a folder were taken: the record is empty.
    for (const char *folder : {"/", "/etc", "/usr", "/home", "/tmp", "/lib64", "/usr/bin", "/usr/local/lib", "/var/lib"}) {
        SCOPED_TRACE(folder);
        // The reason is compared in full, not in part. On many systems /lib64 is a symbolic link,
        // and it must still be refused as a system folder and not as a link.
        const std::vector<PrivilegedResult> results = run(PrivilegedRequest{folder, {giveBack(folder)}});
        ASSERT_EQ(results.size(), 1u);
        ASSERT_EQ(results[0].failureCount, 1u);
        EXPECT_EQ(results[0].failures[0].reason, PrivilegedRefusal::kSystemFolder);
    }
}

TEST_P(PrivilegedOperations, HandsAWholeTreeToTheUserAndRecordsWhatItWas)
{
    // A set-user-id bit that the change of owner will remove: the mode goes from 04755 to 0755,
    // and only the record can tell later that it was there.
    ASSERT_EQ(::chmod(at(QStringLiteral("App/Contents/MacOS/tool")).c_str(), 04755), 0);
    const std::vector<PrivilegedResult> results = run({handOver(at(QStringLiteral("App")))});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded());
    const char *const tree[] = {
        "App", "App/Contents", "App/Contents/MacOS", "App/Contents/MacOS/tool",
        "App/Contents/Resources", "App/Contents/Resources/readonly",
        "App/Contents/link", "App/Contents/linkdir", // the links themselves
    };
    // Eight entries, with the two links counted as themselves. A walk that went through linkdir
    // would also count outside and its secret.
    EXPECT_EQ(results[0].changed, std::size(tree));
    const std::vector<HandedOverEntry> recorded = record.entries();
    ASSERT_EQ(recorded.size(), std::size(tree));
    for (const char *entry : tree) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(state(QString::fromUtf8(entry)).uid, kNobodyId);
        EXPECT_EQ(state(QString::fromUtf8(entry)).gid, testing::kNogroupId);
        // Not following links gives the identity of the link itself, which is what the record must
        // hold. Following would give the identity of the file in outside, and no entry would
        // match.
        const FileInfo info = bench.fileSystem.info(bench.path(QString::fromUtf8(entry)), Follow::No);
        // Entries are matched by file identity, so the test does not depend on the order of the
        // record.
        const auto found = std::find_if(recorded.begin(), recorded.end(), [&](const HandedOverEntry &e) {
            return e.file == identityOf(info);
        });
        ASSERT_NE(found, recorded.end());
        EXPECT_EQ(found->uid, 0u);
        EXPECT_EQ(found->handedTo, kNobodyId);
        EXPECT_EQ(found->application, at(QStringLiteral("App")));
    }
    // The set-id bits went with the change of owner; the record keeps them, and the content's
    // digest.
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")).mode, 0755u);
    // Exactly one, since tool is the only entry of the tree that was given a set-id bit.
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                            [](const HandedOverEntry &e) { return e.mode == 04755 && e.digest.size() == 64; }),
              1);
    EXPECT_EQ(state(QStringLiteral("outside")).uid, 0u);
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600, "secret"}));
}

TEST_P(PrivilegedOperations, LeavesAloneWhatWouldReachOutOfTheApplication)
{
    // A second name of a file outside, and a device-like entry: neither is handed over, each is
    // reported. Two names of one file, both inside, are handed over together.
    ASSERT_EQ(::link(at(QStringLiteral("outside/secret")).c_str(), at(QStringLiteral("App/Contents/hardlink")).c_str()), 0);
    ASSERT_EQ(::mkfifo(at(QStringLiteral("App/Contents/pipe")).c_str(), 0666), 0);
    // tool now has two names, both inside App, while outside/secret has one name inside and one
    // outside. A link count of two is therefore no reason to refuse by itself; what counts is
    // whether all the names were found within the application.
    ASSERT_EQ(::link(at(QStringLiteral("App/Contents/MacOS/tool")).c_str(), at(QStringLiteral("App/Contents/tool2")).c_str()), 0);
    const std::string app = at(QStringLiteral("App"));

    // The second operation names another path than the first, so it is attempted although the
    // first fails in part. Clearing the flag goes into a request of its own: after a failed
    // hand-over of the same path it would be reported as not attempted, and the reason tested here
    // would never appear.
    std::vector<PrivilegedResult> results = run({handOver(app), handOver(app + "/Contents/hardlink")});
    results.push_back(run({clearLocked(app + "/Contents/hardlink")}).front());

    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(failedPaths(results[0]), (std::vector<std::string>{app + "/Contents/hardlink", app + "/Contents/pipe"}));
    EXPECT_TRUE(hasReason(results[0], "other names outside the application"));
    EXPECT_TRUE(hasReason(results[0], "neither a folder, a file nor a link"));
    for (std::size_t i : {1u, 2u}) {
        ASSERT_EQ(results[i].failureCount, 1u); // named itself, or not: the same
        EXPECT_TRUE(hasReason(results[i], "other names outside the application"));
    }
    // The entries that were refused keep their owner, and the rest of the tree is handed over all
    // the same.
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600, "secret"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/pipe")).uid, 0u);
    EXPECT_EQ(state(QStringLiteral("App/Contents/tool2")).uid, kNobodyId);
    EXPECT_EQ(state(QStringLiteral("App/Contents/Resources/readonly")).uid, kNobodyId);
}

TEST_P(PrivilegedOperations, ALinkNamedItselfIsChangedNeverItsTarget)
{
    const std::string app = at(QStringLiteral("App"));
    // Read beforehand instead of written as a number, because the mode of a folder created by the
    // bench is not set by this test.
    const unsigned outsideMode = state(QStringLiteral("outside")).mode;
    const std::vector<PrivilegedResult> results = run({
        handOver(app + "/Contents/link"),
        clearLocked(app + "/Contents/linkdir"),
    });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(results[1].succeeded()); // a link has no locked flag to clear
    EXPECT_EQ(state(QStringLiteral("App/Contents/link")).uid, kNobodyId);
    EXPECT_EQ(state(QStringLiteral("outside/secret")), (EntryState{0, 0, 0600, "secret"}));
    EXPECT_EQ(state(QStringLiteral("outside")).mode, outsideMode);
}

TEST_P(PrivilegedOperations, ClearsLockedFlagsThroughoutAFolder)
{
    // Written before the folder is locked, because an immutable folder accepts no new entries.
    bench.write(QStringLiteral("App/Contents/Frozen/inside"), "inside");
    lock(QStringLiteral("App/Contents/Resources/readonly"));
    lock(QStringLiteral("App/Contents/Frozen/inside"));
    lock(QStringLiteral("App/Contents/Frozen"));
    // One phase in one request: the flags go first, so that the owner can change after them.
    const std::string app = at(QStringLiteral("App"));
    // With the two operations swapped, the hand-over would meet the locked entries and fail, and
    // the clearing of the same path would then not be attempted; the next test shows this.
    const std::vector<PrivilegedResult> results = run({clearLocked(app), handOver(app)});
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
    // Two locked files are needed to show that the walk goes on after the first failure: a walk
    // that stopped there would report one, not two.
    bench.write(QStringLiteral("App/Contents/Resources/second"), "second");
    lock(QStringLiteral("App/Contents/Resources/readonly"));
    lock(QStringLiteral("App/Contents/Resources/second"));
    const std::string app = at(QStringLiteral("App"));
    // A failure holds back later operations on exactly the same path, not on paths beneath it. The
    // tool lies beneath app, but its operation is still carried out.
    const std::vector<PrivilegedResult> results = run({
        handOver(app),
        clearLocked(app),                       // the same path: not attempted
        handOver(app + "/Contents/MacOS/tool"), // another path: done
    });
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].failureCount, 2u);
    EXPECT_EQ(failedPaths(results[0]),
              (std::vector<std::string>{app + "/Contents/Resources/readonly",
                                        app + "/Contents/Resources/second"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/Resources")).uid, kNobodyId);
    ASSERT_EQ(results[1].failureCount, 1u);
    EXPECT_EQ(results[1].failures[0].reason, PrivilegedReason::kEarlierStepFailed);
    // Still locked, which proves that the second operation was skipped and not merely reported as
    // failed.
    EXPECT_TRUE(isLocked(QStringLiteral("App/Contents/Resources/second")));
    EXPECT_TRUE(results[2].succeeded());
}

TEST_P(PrivilegedOperations, GivesBackWhatItHandedOverAndNothingElse)
{
    const std::string app = at(QStringLiteral("App"));
    ASSERT_EQ(::chmod(at(QStringLiteral("App/Contents/MacOS/tool")).c_str(), 06755), 0);
    // Group 12 instead of 0, so that a give-back which simply set root as owner and group would be
    // noticed.
    ASSERT_EQ(::chown(at(QStringLiteral("App/Contents/Resources/readonly")).c_str(), 0, 12), 0);
    const EntryState folderBefore = state(QStringLiteral("App/Contents"));
    ASSERT_TRUE(run({handOver(app)}).front().succeeded());
    // While the files are the user's, the user adds one and gives one away.
    bench.write(QStringLiteral("App/Contents/Resources/added"), "added");
    ASSERT_EQ(::chown(at(QStringLiteral("App/Contents/Resources/added")).c_str(), kNobodyId, testing::kNogroupId), 0);
    // The mode is set after the owner, since a change of owner clears set-id bits on an executable
    // file.
    ASSERT_EQ(::chmod(at(QStringLiteral("App/Contents/Resources/added")).c_str(), 04755), 0);
    // lchown changes the link itself. Its owner is now neither root nor the user it was handed to,
    // so the give-back must leave it as it is.
    ASSERT_EQ(::lchown(at(QStringLiteral("App/Contents/link")).c_str(), 1234, 1234), 0);

    const std::vector<PrivilegedResult> results = run({giveBack(app)});

    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded()) << (results[0].failures.empty() ? "" : results[0].failures[0].reason);
    // Eight entries were handed over, and the link has since gone to user 1234, which leaves
    // seven. The added file was never recorded, so it does not count and keeps its owner and its
    // set-id bit.
    EXPECT_EQ(results[0].changed, 7u);
    EXPECT_EQ(state(QStringLiteral("App/Contents")), folderBefore);
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")), (EntryState{0, 0, 06755, "tool"}));
        EXPECT_EQ(state(QStringLiteral("App/Contents/Resources/readonly")), (EntryState{0, 12, 0444, "text"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/Resources/added")), (EntryState{kNobodyId, testing::kNogroupId, 04755, "added"}));
    EXPECT_EQ(state(QStringLiteral("App/Contents/link")).uid, 1234u);
    // The entry for the link is dropped as well, although the link was not changed.
    EXPECT_TRUE(record.entries().empty());
    // Nothing is left to give back a second time.
    const std::vector<PrivilegedResult> again = run({giveBack(app)});
    EXPECT_TRUE(again[0].succeeded());
    EXPECT_EQ(again[0].changed, 0u);
}

TEST_P(PrivilegedOperations, ASetIdFileGetsItsBitsBackOnlyWithItsOwnContent)
{
    const QString tool = QStringLiteral("App/Contents/MacOS/tool");
    const QString other = QStringLiteral("App/Contents/MacOS/other");
    bench.write(other, "other", 04755);
    ASSERT_EQ(::chmod(at(tool).c_str(), 04755), 0);
    ASSERT_TRUE(run({handOver(at(QStringLiteral("App")))}).front().succeeded());
    // The user keeps a descriptor to one set-id file and rewrites the other.
    const int kept = ::open(at(tool).c_str(), O_WRONLY | O_CLOEXEC);
    // Write permission is checked when a file is opened, so this descriptor stays usable after the
    // file has gone back to root.
    ASSERT_GE(kept, 0);
    {
        QFile changed(bench.path(other));
        // The block closes the file, so the new content has reached it before the give-back
        // compares it with the recorded digest.
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate) && changed.write("a shell") == 7);
    }

    const std::vector<PrivilegedResult> results = run({giveBack(at(QStringLiteral("App")))});
    // What the kept descriptor writes now does not reach the set-id file.
    EXPECT_EQ(::write(kept, "a shell", 7), 7);
    ::close(kept);

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(failedPaths(results[0]), std::vector<std::string>{at(other)});
    EXPECT_TRUE(hasReason(results[0], "content changed"));
    // The write through the kept descriptor succeeded with 7 bytes, yet the content is still
    // "tool". The name must therefore lead to another file than the one the descriptor holds.
    EXPECT_EQ(state(tool), (EntryState{0, 0, 04755, "tool"}));
    // Owner and group go back to root even though the content changed. Only the set-id bit is
    // withheld: 04755 comes back as 0755, and the path is reported as failed.
    EXPECT_EQ(state(other), (EntryState{0, 0, 0755, "a shell"}));
    // Hidden entries are listed too, so that a temporary file left behind by the give-back would
    // show up.
    const QStringList names = QDir(bench.path(QStringLiteral("App/Contents/MacOS"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(names, (QStringList{QStringLiteral("other"), QStringLiteral("tool")}));
}

TEST_P(PrivilegedOperations, TheRecordKeepsWhatAFileWasBeforeItsFirstHandOverOnly)
{
    const QString tool = QStringLiteral("App/Contents/MacOS/tool");
    const std::string app = at(QStringLiteral("App"));
    ASSERT_TRUE(run({handOver(app)}).front().succeeded());
    // Handed over again while it is the user's: what it was before stays recorded.
    ASSERT_TRUE(run({handOver(at(tool))}).front().succeeded());
    // Had the second hand-over recorded the state it found, the give-back below would restore
    // nobody as the owner instead of root.
    EXPECT_EQ(state(tool).uid, kNobodyId);
    ASSERT_TRUE(run({giveBack(at(tool))}).front().succeeded());
    EXPECT_EQ(state(tool), (EntryState{0, 0, 0755, "tool"}));
    // Given back by other means, then handed over: recorded as it is now.
    ASSERT_TRUE(run({handOver(at(tool))}).front().succeeded());
    // The file is root's again while an entry for it still exists. The next hand-over must replace
    // that entry; otherwise the give-back would restore group 0 and mode 0755 instead of 12 and
    // 0750.
    ASSERT_EQ(::chown(at(tool).c_str(), 0, 12), 0);
    ASSERT_EQ(::chmod(at(tool).c_str(), 0750), 0);
    ASSERT_TRUE(run({handOver(at(tool))}).front().succeeded());
    ASSERT_TRUE(run({giveBack(at(tool))}).front().succeeded());
    EXPECT_EQ(state(tool), (EntryState{0, 12, 0750, "tool"}));
}

TEST_P(PrivilegedOperations, ForgetsWhatARunThatEndedLeftOnceItIsNoLongerThere)
{
    const std::string app = at(QStringLiteral("App"));
    bench.write(QStringLiteral("App/gone"), "gone");
    // Both identities are taken now, because App/gone can no longer be asked for its own once it
    // is removed.
    const FileInfo tool = bench.fileSystem.info(bench.path(QStringLiteral("App/Contents/MacOS/tool")), Follow::No);
    const FileInfo gone = bench.fileSystem.info(bench.path(QStringLiteral("App/gone")), Follow::No);
    {
        // A run that ended (this process's id with another start) left two files recorded.
        std::string reason;
        // The record stays open for changes only within this block, so it is released before run()
        // needs it.
        std::optional<HandOverRecord> opened = HandOverRecord::openForChanges(reason);
        ASSERT_TRUE(opened) << reason;
        ProcessIdentity ended = *ProcessIdentity::of(::getpid());
        // Process ids are used again, so an id alone does not name a process. With the start
        // shifted by one tick, the entry belongs to a process that is not running, although the id
        // is in use.
        ++ended.startTicks;
        for (const FileInfo &info : {tool, gone})
            opened->add({{info.device, info.inode, info.bornNs}, 0, 0, 0644, {}, kNobodyId, ended, app});
        ASSERT_TRUE(opened->save(reason)) << reason;
    }
    ASSERT_TRUE(bench.fileSystem.removeEntry(bench.path(QStringLiteral("App/gone"))));

    // Any request that uses the record forgets the one that is gone.
    ASSERT_TRUE(run({handOver(at(QStringLiteral("App/Contents/Resources")))}).front().succeeded());

    std::vector<FileIdentity> recorded;
    for (const HandedOverEntry &entry : record.entries())
        recorded.push_back(entry.file);
    // The request hands over only Resources, so this entry can only be the one left by the ended
    // run. It is kept because its file still exists: the end of a run alone is no reason to forget
    // what its files were.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), identityOf(tool)), 1);
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), identityOf(gone)), 0);
}

TEST_P(PrivilegedOperations, TheApplicationMayBeASingleFile)
{
    const std::string tool = at(QStringLiteral("App/Contents/MacOS/tool"));
    // With a file as the application, the only path that can be accepted is the file itself.
    const std::vector<PrivilegedResult> results =
        run(PrivilegedRequest{tool, {handOver(tool), handOver(at(QStringLiteral("App")))}});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_EQ(results[1].failureCount, 1u); // the folder above it is outside
    EXPECT_EQ(state(QStringLiteral("App/Contents/MacOS/tool")).uid, kNobodyId);
    EXPECT_EQ(state(QStringLiteral("App")).uid, 0u);
}

INSTANTIATE_TEST_SUITE_P(DirectAndHelper, PrivilegedOperations,
                         ::testing::Values(Runner::Direct, Runner::Helper),
                         [](const ::testing::TestParamInfo<Runner> &info) {
                             // Appended to each test's name, as in
                             // HandsAWholeTreeToTheUserAndRecordsWhatItWas/Helper, so a filter can
                             // pick one runner. The names must differ between the values.
                             return std::string(nameOf(info.param));
                         });

} // namespace
} // namespace sefrin
