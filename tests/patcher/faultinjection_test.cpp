// A run of the two-patch chain (its first link installs a special file beside the application)
// that fails, or is killed, at any change it makes to the disk leaves the folder of the
// applications with the first version and no special file, exactly as it was, or with the last
// version and its special file: never a mixture once Sefrin has started again, and nothing
// left behind (no stage, no run folder, no record). Failing runs in this process (every change
// in turn fails); killed runs in a process of their own that ends at its k-th change, followed
// by the next start and a run again. The killed runs print a table of what each change left.
// The changes are shared out among the shards, which ctest runs side by side.

#include "failingfilesystem.h"
#include "fakeapplication.h"
#include "packagemaker.h"
#include "patchrunbench.h"
#include "qtprinters.h"
#include "treesnapshot.h"

#include "appledouble.h"
#include "forkpath.h"
#include "packagepath.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdio>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::differences;
using testing::FailingFileSystem;
using testing::PatchRunBench;
using testing::snapshotOf;
using testing::TreeSnapshot;

// Shards of each test, so that each stays within seconds (under the sanitizers too).
constexpr int kFailingShards = 12;
constexpr int kKilledShards = 32;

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

// A run of the probe on the application in run's folder, with its folders and record in the
// test's folder, not the system's.
struct ProbeRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray error;
};

ProbeRun runProbe(const PatchRunBench &run, const QString &app, QStringList options)
{
    QProcess probe;
    probe.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), run.bench.root.path());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), deletingLastPathComponent(run.bench.stateFolder()));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(SEFRIN_PROBE_COMMAND), QStringList{run.bench.resources(), app} + options);
    if (!probe.waitForFinished(30000))
        return {};
    return {probe.exitCode(), probe.readAllStandardOutput(), probe.readAllStandardError()};
}

// The changes a whole run makes, counted on a clean run in this process and in the probe (which
// also counts the removal of its run folder); the folder of the applications it leaves.
struct CleanRun {
    int changes = 0;
    int probeChanges = 0;
    TreeSnapshot result;
};

CleanRun cleanRun()
{
    FailingFileSystem counting;
    PatchRunBench run(&counting);
    EXPECT_TRUE(run.launchTheTwoPatchChain());
    EXPECT_EQ(run.view.statusColour, TextColour::Success);

    PatchRunBench probed;
    probed.writePackage(twoPatchChain());
    const ProbeRun probe = runProbe(probed, probed.install(twoPatchChain().patches[0].from), {});
    EXPECT_TRUE(probe.output.contains("successfully patched")) << probe.output.toStdString();
    const qsizetype at = probe.output.indexOf("changes: ");
    return {counting.changes(), at < 0 ? 0 : probe.output.mid(at + 9).trimmed().toInt(),
            snapshotOf(run.applications())};
}

// One run's folders, and what they hold at a moment: the first version as it was, the last
// one, or neither, and what runs left beside them.
class Folders {
public:
    Folders(const PatchRunBench &run, const TreeSnapshot &cleanResult)
        : m_run(run), m_before(snapshotOf(run.applications())), m_cleanResult(cleanResult)
    {
    }

    bool isOld() const { return differences(m_before, applications()).isEmpty(); }
    bool isNew() const { return contentOf(applications()) == contentOf(m_cleanResult); }
    // Stages beside the application, run folders, records of runs.
    QStringList leftovers() const
    {
        const auto named = [](const QString &folder, const QString &prefix) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(
                QRegularExpression(u'^' + QRegularExpression::escape(prefix)));
        };
        return named(m_run.applications(), QStringLiteral(".sefrin-"))
            + named(m_run.bench.root.path(), QStringLiteral("sefrin-run-"))
            + named(m_run.bench.stateFolder(), QStringLiteral("run-"));
    }
    // "old", "new" or "mixed", and what is left beside it.
    QString state() const
    {
        QString state = isOld() ? QStringLiteral("old") : isNew() ? QStringLiteral("new") : QStringLiteral("mixed");
        const QStringList left = leftovers();
        QStringList kinds;
        if (!left.filter(QStringLiteral(".sefrin-stage-")).isEmpty())
            kinds << QStringLiteral("stage");
        if (!left.filter(QStringLiteral("sefrin-run-")).isEmpty())
            kinds << QStringLiteral("run folder");
        if (!left.filter(QRegularExpression(QStringLiteral("^run-"))).isEmpty())
            kinds << QStringLiteral("record");
        return kinds.isEmpty() ? state : state + QStringLiteral(" + ") + kinds.join(QStringLiteral(", "));
    }
    QString applicationToRun() const
    {
        return m_run.applications() + (isNew() ? QStringLiteral("/Fake 1.2.app") : QStringLiteral("/Fake.app"));
    }

private:
    TreeSnapshot applications() const { return snapshotOf(m_run.applications(), QStringLiteral(".sefrin-")); }

    const PatchRunBench &m_run;
    TreeSnapshot m_before;
    TreeSnapshot m_cleanResult;
};

// The change a killed run ended at, as the probe says it, without the parts of its paths that
// differ from run to run.
QString changeOf(const QByteArray &probeError, const QString &root)
{
    const QByteArray marker = "ended at: ";
    const qsizetype at = probeError.lastIndexOf(marker);
    QString change = at < 0 ? QString() : QString::fromUtf8(probeError.mid(at + marker.size())).trimmed();
    change.replace(root, QString());
    change.replace(QRegularExpression(QStringLiteral("-\\d+-[0-9a-f]{16}")), QStringLiteral("-*"));
    change.replace(QRegularExpression(QStringLiteral("(sefrin-run-|/run-)[0-9a-f]{16}")), QStringLiteral("\\1*"));
    return change;
}

class FaultInjection : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { s_clean = cleanRun(); }

    // The changes of this shard, of count: every shards-th, from the shard's number.
    std::vector<int> changes(int count, int shards) const
    {
        std::vector<int> mine;
        for (int k = GetParam() + 1; k <= count; k += shards)
            mine.push_back(k);
        return mine;
    }

    static CleanRun s_clean;
};

CleanRun FaultInjection::s_clean;

class FailingRun : public FaultInjection {};
class KilledRun : public FaultInjection {};

TEST_P(FailingRun, AFailingChangeLeavesTheOldVersionOrTheNewOne)
{
    ASSERT_GT(s_clean.changes, 100);
    for (int k : changes(s_clean.changes, kFailingShards)) {
        SCOPED_TRACE(k);
        FailingFileSystem failing(k);
        PatchRunBench run(&failing);
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        const Folders folders(run, s_clean.result);

        run.launch(app);

        EXPECT_TRUE(folders.isOld() || folders.isNew()) << folders.state().toStdString();
        if (folders.isOld()) {
            EXPECT_NE(run.view.statusColour, TextColour::Success);
        }
        const bool wasNew = folders.isNew();
        run.controller.finishInterruptedRuns();
        EXPECT_EQ(folders.isNew(), wasNew);
        EXPECT_EQ(folders.leftovers(), QStringList());
    }
}

TEST_P(KilledRun, IsFinishedOrUndoneByTheNextStart)
{
    ASSERT_GT(s_clean.probeChanges, s_clean.changes);
    for (int k : changes(s_clean.probeChanges, kKilledShards)) {
        SCOPED_TRACE(k);
        PatchRunBench run;
        ASSERT_TRUE(run.writePackage(twoPatchChain()));
        const QString app = run.install(twoPatchChain().patches[0].from);
        const Folders folders(run, s_clean.result);

        const ProbeRun killed = runProbe(run, app, {QStringLiteral("--end-at-change"), QString::number(k)});
        ASSERT_EQ(killed.exitCode, testing::kKilledExitCode) << killed.error.toStdString();
        const QString afterKill = folders.state();

        run.controller.finishInterruptedRuns();
        const QString afterStart = folders.state();
        EXPECT_TRUE(afterStart == u"old" || afterStart == u"new") << afterStart.toStdString();

        run.launch(folders.applicationToRun());
        const QString afterRun = folders.state();
        EXPECT_EQ(afterRun, QStringLiteral("new"));

        std::printf("%3d | %-100s | %-30s | %-4s | %s\n", k, qPrintable(changeOf(killed.error, run.bench.root.path())),
                    qPrintable(afterKill), qPrintable(afterStart), qPrintable(afterRun));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FailingRun, ::testing::Range(0, kFailingShards));
INSTANTIATE_TEST_SUITE_P(Shards, KilledRun, ::testing::Range(0, kKilledShards));

} // namespace
} // namespace sefrin
