// sefrin_probe RESOURCES APPLICATION [--answer N]... [--end-at-change K]
// Runs the applier once on APPLICATION with the package in RESOURCES, as the program would but
// without its window: start-up finishes what interrupted runs left (their records in the state
// folder, $XDG_STATE_HOME/sefrin), then the run, on the real file system (with --end-at-change,
// one that ends this process at its K-th change, as if it had been killed there), the real
// tools, alerts answered N in order (the default button when the answers have run out), no
// pauses. Prints the status line and the number of changes the run made to the disk. Tests run it where a run must be a
// process of its own: under a terminal, or killed half-way.

#include "failingfilesystem.h"
#include "recordingconsole.h"
#include "recordingsleeper.h"
#include "recordingview.h"
#include "scriptedprompter.h"

#include "maincontroller.h"
#include "permissionsolver.h"
#include "processrunner.h"
#include "runfolder.h"
#include "statefolder.h"
#include "stringstable.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace sefrin;
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    testing::ScriptedPrompter prompter;
    int endAt = 0;
    for (qsizetype i = arguments.size() - 2; i >= 0; --i) {
        if (arguments[i] == u"--answer")
            prompter.answers.prepend(arguments[i + 1].toInt());
        else if (arguments[i] == u"--end-at-change")
            endAt = arguments[i + 1].toInt();
        else
            continue;
        arguments.remove(i, 2);
    }
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: sefrin_probe RESOURCES APPLICATION [--answer N]... [--end-at-change K]\n");
        return 2;
    }

    testing::FailingFileSystem fileSystem(endAt, testing::Failure::EndsTheProcess);
    QtProcessRunner processes;
    StderrConsole console;
    const StringsTable strings;
    RunFolder runFolder(fileSystem);
    testing::RecordingSleeper sleeper;
    const PlatformServices services{fileSystem, processes, console, prompter, strings,
                                    runFolder,  sleeper,   arguments[0], QDir::homePath(),
                                    sefrinStateFolder(QDir::homePath())};
    testing::RecordingView view;
    DirectPermissionSolver solver;
    MainController controller(services, view, solver);
    QString error;
    if (!controller.loadPrefsOfFile(error)) {
        std::fprintf(stderr, "sefrin_probe: %s\n", qPrintable(error));
        return 1;
    }
    controller.finishInterruptedRuns();
    controller.patchLaunch(arguments[1]);
    std::printf("status: %s\nchanges: %d\n", qPrintable(view.status), fileSystem.changes());
    return 0;
}
