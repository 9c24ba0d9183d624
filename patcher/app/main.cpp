// Sefrin: applies the patch package of its resources folder (beside its program, or the one
// given with --resources DIR) to the application the user drops on its window.
#include "administratorpermissionsolver.h"
#include "applicationwindow.h"
#include "console.h"
#include "linuxfilesystem.h"
#include "maincontroller.h"
#include "messageboxprompter.h"
#include "panels.h"
#include "privilegedrunner.h"
#include "processrunner.h"
#include "runfolder.h"
#include "sleeper.h"
#include "statefolder.h"
#include "stringstable.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>

#include <memory>

namespace {

using namespace sefrin;

// The resources folder: the one given on the command line, else "Resources" beside the folder
// that holds the program.
QString resourcesFolder(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    if (parser.isSet(option))
        return QDir(parser.value(option)).absolutePath();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sefrin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Applies a patch package to an installed application."));
    parser.addHelpOption();
    const QCommandLineOption resourcesOption(QStringLiteral("resources"),
                                             QStringLiteral("The folder that holds the patch package."),
                                             QStringLiteral("DIR"));
    parser.addOption(resourcesOption);
    parser.process(application);

    const QString resources = resourcesFolder(parser, resourcesOption);
    const QStringList languages = QLocale::system().uiLanguages();
    LinuxFileSystem fileSystem;
    QtProcessRunner processes;
    StderrConsole console;
    const StringsTable strings = StringsTable::load(fileSystem, resources, languages);
    MessageBoxPrompter prompter(strings);
    RunFolder runFolder(fileSystem);
    QtSleeper sleeper;
    const PlatformServices services{fileSystem, processes, console, prompter, strings,
                                    runFolder,  sleeper,   resources, QDir::homePath(),
                                    sefrinStateFolder(QDir::homePath())};
    // Files the user may not change are handed over with an administrator's consent: directly
    // when Sefrin runs as root, otherwise through the system's password question.
    const std::unique_ptr<PrivilegedRunner> privileged = makePrivilegedRunner(processes);
    AdministratorPermissionSolver permissions(services, *privileged);
    FileDialogPanels panels;

    ApplicationWindow window(services, permissions, panels, languages);
    QString error;
    if (!window.awakeFromNib(error)) {
        const QString message = QStringLiteral("%1\n(in %2)").arg(error, resources);
        console.line(message);
        const QString title = QStringLiteral("The patch package cannot be read.");
        prompter.ask({AlertStyle::Critical, title, message, {QStringLiteral("Quit")}, QString()});
        return 1;
    }
    window.show();
    window.finishInterruptedRuns();
    window.applicationDidFinishLaunching();
    return application.exec();
}
