/*
 * Runs one external tool through the process runner and reports a failure as one console line. The
 * caller gets only a yes or no, so the exit code survives only in that line.
 */
#include "tooltask.h"

#include "console.h"
#include "processrunner.h"
#include "runfolder.h"

namespace sefrin {

bool runToolTask(const PlatformServices &services, const QString &program,
                 const QStringList &arguments, const QString &name, const QString &task)
{
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.workingFolder = services.runFolder.path().value_or(QString());
    request.addedEnvironment = {QStringLiteral("NSUnbufferedIO=YES")};
    const ProcessResult result = services.processes.run(request);
    // A tool that never started is told apart first, so one failure prints one line and not both.
    if (!result.started)
        services.console.line(QStringLiteral("ERROR : %1 not Launched !").arg(name));
    else if (!result.succeeded())
        services.console.line(QStringLiteral("Error: %1 exited with code %2").arg(task).arg(result.exitCode));
    return result.succeeded();
}

} // namespace sefrin
