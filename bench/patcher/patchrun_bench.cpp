// One whole run (identification, examination, patch pass, putting the new version in place)
// over a 200 MB application of which 50 files are patched, against the time its calls of the
// patch tool take: the run itself may add at most a fifth to them. The argument is the size
// of each patched file in KiB; the rest of the 200 MB lies in files the patch leaves alone.
// The application is made at the start in a temporary folder; each iteration patches a fresh
// clone of it. The pause before the rename is left out (no sleeper), the window and the alerts
// are fakes.
//
// Counters: run_s and patch_tool_s per run, ratio = run_s / patch_tool_s.

#include "fakeapplication.h"
#include "packagemaker.h"
#include "recordingconsole.h"
#include "recordingsleeper.h"
#include "recordingview.h"
#include "scriptedprompter.h"

#include "filetree.h"
#include "linuxfilesystem.h"
#include "maincontroller.h"
#include "ourfilemanager.h"
#include "patchmanager.h"
#include "permissionsolver.h"
#include "processrunner.h"
#include "runfolder.h"
#include "stringstable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace sefrin;
using namespace sefrin::fixtures;

constexpr qint64 kKibibyte = 1024;
constexpr qint64 kApplicationBytes = 200 * kKibibyte * kKibibyte;
constexpr int kPatchedFiles = 50;
constexpr int kUntouchedFiles = 15; // the rest of the application, in files of equal size
constexpr int kChangedLinesPerFile = 4;

// Times the patch tool's calls.
class TimedProcessRunner final : public ProcessRunner {
public:
    ProcessResult run(const ProcessRequest &request) override
    {
        QElapsedTimer timer;
        timer.start();
        ProcessResult result = m_real.run(request);
        if (request.program == QLatin1String(PatchManager::kPatchTool))
            patchToolSeconds += double(timer.nsecsElapsed()) / 1e9;
        return result;
    }

    double patchToolSeconds = 0;

private:
    QtProcessRunner m_real;
};

// A text file of about bytes, in lines, as an application's resources hold them.
QByteArray textFile(int number, qint64 bytes)
{
    QByteArray text;
    text.reserve(bytes + 100);
    for (int line = 0; text.size() < bytes; ++line)
        text += QByteArray("file ") + QByteArray::number(number) + " line " + QByteArray::number(line)
            + ": the quick brown fox jumps over the lazy dog\n";
    return text;
}

// The same file with a few lines changed, spread over it.
QByteArray changed(QByteArray text)
{
    const qsizetype step = text.size() / (kChangedLinesPerFile + 1);
    for (int i = 1; i <= kChangedLinesPerFile; ++i) {
        const qsizetype at = text.indexOf('\n', step * i) + 1;
        text.insert(at, "a line the new version adds\n");
    }
    return text;
}

PackageSpec bigPackage(qint64 patchedFileBytes)
{
    FakeApplication before{QStringLiteral("Big.app"), {}};
    FakeApplication after{QStringLiteral("Big 2.app"), {}};
    const FakeFile info{QStringLiteral("/Contents/Info.plist"), "<plist><dict/></plist>\n", {}, 0644, {}, {}, {}};
    FakeFile info2 = info;
    info2.data = "<plist><dict><key>Version</key><string>2</string></dict></plist>\n";
    before.files.push_back(info);
    after.files.push_back(info2);
    const qint64 untouched = (kApplicationBytes - kPatchedFiles * patchedFileBytes) / kUntouchedFiles;
    for (int i = 0; i < kUntouchedFiles; ++i) {
        const FakeFile bulk{QStringLiteral("/Contents/Resources/bulk-%1.dat").arg(i), textFile(1000 + i, untouched),
                            {}, 0644, {}, {}, {}};
        before.files.push_back(bulk);
        after.files.push_back(bulk);
    }
    for (int i = 0; i < kPatchedFiles; ++i) {
        FakeFile file{QStringLiteral("/Contents/Resources/text-%1.txt").arg(i), textFile(i, patchedFileBytes),
                      {}, 0644, {}, {}, {}};
        before.files.push_back(file);
        file.data = changed(file.data);
        after.files.push_back(file);
    }
    PackageSpec spec;
    spec.theApptoPatchName = QStringLiteral("Big");
    spec.windowTitle = QStringLiteral("Big Updater");
    PatchSpec patch;
    patch.from = before;
    patch.to = after;
    patch.fileToChecksum = QStringLiteral("Contents/Info.plist");
    spec.patches = {patch};
    return spec;
}

// Writes the application into root's "pristine" and its package into root's "Resources"; the
// path of the application, or the empty text when they cannot be written. The versions held
// in memory (twice the application's size) are let go before the runs are timed: a real run's
// process holds no such thing, and every tool it starts would pay for it.
QString writeBigApplication(const QTemporaryDir &root, qint64 patchedFileBytes)
{
    const PackageSpec spec = bigPackage(patchedFileBytes);
    const QString pristine = writeApplication(spec.patches[0].from, root.filePath(QStringLiteral("pristine")));
    if (pristine.isEmpty() || !writePackage(spec, root.filePath(QStringLiteral("Resources"))))
        return QString();
    return pristine;
}

void PatchRunOver200MB(benchmark::State &state)
{
    QTemporaryDir root;
    const QString pristine = writeBigApplication(root, state.range(0) * kKibibyte);
    if (pristine.isEmpty()) {
        state.SkipWithError("cannot write the application and its package");
        return;
    }

    LinuxFileSystem fileSystem;
    TimedProcessRunner processes;
    testing::RecordingConsole console;
    testing::ScriptedPrompter prompter;
    const StringsTable strings;
    RunFolder runFolder(fileSystem, root.path());
    testing::RecordingSleeper sleeper;
    const PlatformServices services{fileSystem, processes, console, prompter, strings, runFolder, sleeper,
                                    root.filePath(QStringLiteral("Resources")), root.filePath(QStringLiteral("home")),
                                    root.filePath(QStringLiteral("state"))};
    testing::RecordingView view;
    OurFileManager files(services);
    DirectPermissionSolver solver;
    MainController controller(services, view, solver);
    QString error;
    controller.loadPrefsOfFile(error);

    const QString application = root.filePath(QStringLiteral("Applications/Big.app"));
    double runSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        files.cloneTree(pristine, application);
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        controller.patchLaunch(application);
        runSeconds += double(timer.nsecsElapsed()) / 1e9;

        state.PauseTiming();
        if (view.statusColour != TextColour::Success) {
            state.SkipWithError(qPrintable(QStringLiteral("the run failed: ") + view.status));
            break;
        }
        removeTree(fileSystem, root.filePath(QStringLiteral("Applications/Big 2.app")));
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["run_s"] = runSeconds / runs;
    state.counters["patch_tool_s"] = processes.patchToolSeconds / runs;
    state.counters["ratio"] = runSeconds / processes.patchToolSeconds;
}
BENCHMARK(PatchRunOver200MB)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
