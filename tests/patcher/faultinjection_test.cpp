// A run that fails, or is killed, at any change it makes to the disk leaves the installed
// application exactly as it was, or, past the point where the new version took its place, the
// new version complete: never a mixture. Failing runs in this process (every change of the
// two-patch chain's run in turn fails); killed runs in a process of their own that ends at its
// k-th change. The changes are shared out among the shards, which ctest runs side by side.

#include "failingfilesystem.h"
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patchrunbench.h"
#include "qtprinters.h"
#include "treesnapshot.h"

#include "patcher/core/packagepath.h"
#include "patcher/platform/appledouble.h"
#include "patcher/platform/forkpath.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::differences;
using testing::FailingFileSystem;
using testing::PatchRunBench;
using testing::snapshotOf;
using testing::TreeSnapshot;

constexpr int kShards = 12;

// What the folder of the applications may hold after a run: the first version untouched, or
// the last one complete (the special file beside it); a stage a killed run left behind is not
// part of either.
class Outcomes {
public:
    explicit Outcomes(const QString &folder) : m_folder(folder) {}

    void recordBefore() { m_before = snapshotOf(m_folder, QStringLiteral(".sefrin-")); }
    void recordAfter() { m_after = snapshotOf(m_folder + QStringLiteral("/Fake 1.2.app")); }

    // Empty when the folder holds one of the two.
    std::string check() const
    {
        const TreeSnapshot now = snapshotOf(m_folder, QStringLiteral(".sefrin-"));
        const QString fromBefore = differences(m_before, now);
        if (fromBefore.isEmpty())
            return {};
        const QString fromAfter = differences(m_after, snapshotOf(m_folder + QStringLiteral("/Fake 1.2.app")));
        if (fromAfter.isEmpty())
            return {};
        return ("neither the old version:\n" + fromBefore + "nor the new one:\n" + fromAfter).toStdString();
    }

private:
    QString m_folder;
    TreeSnapshot m_before;
    TreeSnapshot m_after;
};

// The changes a whole run makes, counted on a clean run; the new version it leaves.
struct CleanRun {
    int changes = 0;
    TreeSnapshot result;
};

CleanRun cleanRun()
{
    FailingFileSystem counting;
    PatchRunBench run(&counting);
    run.writePackage(twoPatchChain());
    run.launch(run.install(twoPatchChain().patches[0].from));
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
    return {counting.changes(), snapshotOf(run.applications() + QStringLiteral("/Fake 1.2.app"))};
}

// What a run makes of a file: its kind, mode and bytes; for a side file its resource fork and
// Finder information. Dates are left out: they differ from run to run, and the solver restores
// them as far as it can (a failure there is a console line, not a failed run).
std::map<QString, QByteArray> contentOf(const TreeSnapshot &snapshot)
{
    std::map<QString, QByteArray> content;
    for (const auto &[path, entry] : snapshot) {
        QByteArray bytes = entry.bytes;
        if (isSideFileName(lastPathComponent(path))) {
            const AppleDouble sides = AppleDouble::parse(bytes).value_or(AppleDouble());
            bytes = sides.resourceFork() + sides.finderInfo().bytes();
        }
        content[path] = QByteArray(1, entry.kind) + QByteArray::number(entry.mode) + bytes;
    }
    return content;
}

class FaultInjection : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { s_clean = cleanRun(); }

    // The changes of this shard: every kShards-th, from the shard's number.
    std::vector<int> changes() const
    {
        std::vector<int> mine;
        for (int k = GetParam() + 1; k <= s_clean.changes; k += kShards)
            mine.push_back(k);
        return mine;
    }

    static CleanRun s_clean;
};

CleanRun FaultInjection::s_clean;

TEST_P(FaultInjection, AFailingChangeLeavesTheOldVersionOrTheNewOne)
{
    ASSERT_GT(s_clean.changes, 50);
    for (int k : changes()) {
        SCOPED_TRACE(k);
        FailingFileSystem failing(k);
        PatchRunBench run(&failing);
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        const TreeSnapshot before = snapshotOf(run.applications(), QStringLiteral(".sefrin-"));

        run.launch(app);

        const TreeSnapshot now = snapshotOf(run.applications(), QStringLiteral(".sefrin-"));
        const TreeSnapshot result = snapshotOf(run.applications() + QStringLiteral("/Fake 1.2.app"));
        const bool unchanged = differences(before, now).isEmpty();
        const bool complete = contentOf(result) == contentOf(s_clean.result);
        EXPECT_TRUE(unchanged || complete) << differences(before, now).toStdString();
        if (unchanged) {
            EXPECT_NE(run.view.statusColour, TextColour::Success);
        }
    }
}

TEST_P(FaultInjection, AKilledRunLeavesTheOldVersionOrTheNewOne)
{
    for (int k : changes()) {
        SCOPED_TRACE(k);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        const TreeSnapshot before = snapshotOf(run.applications(), QStringLiteral(".sefrin-"));

        QProcess probe;
        probe.setStandardInputFile(QProcess::nullDevice());
        // A killed run leaves its private folder behind: in the test's folder, not the system's.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), run.bench.root.path());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SEFRIN_PROBE_COMMAND),
                    {run.bench.resources(), app, QStringLiteral("--end-at-change"), QString::number(k)});
        ASSERT_TRUE(probe.waitForFinished(30000));
        ASSERT_EQ(probe.exitCode(), testing::kKilledExitCode) << probe.readAll().toStdString();

        const TreeSnapshot now = snapshotOf(run.applications(), QStringLiteral(".sefrin-"));
        const TreeSnapshot result = snapshotOf(run.applications() + QStringLiteral("/Fake 1.2.app"));
        const bool unchanged = differences(before, now).isEmpty();
        // Killed after the new version took its place, the old one may still be beside it.
        const bool complete = contentOf(result) == contentOf(s_clean.result);
        EXPECT_TRUE(unchanged || complete) << differences(before, now).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FaultInjection, ::testing::Range(0, kShards));

} // namespace
} // namespace sefrin
