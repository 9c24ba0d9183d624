/*
 * Runs one child process to its end and gathers its output. A request becomes a configured
 * QProcess, and a local event loop then turns until the child finishes or fails to start. Output
 * is collected while the loop runs and once more afterwards, up to a fixed cap.
 */
#include "processrunner.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace sefrin {

namespace {

void keepOutput(QProcess &process, QByteArray &output)
{
    // Reads everything even when the cap is reached, so surplus output is dropped rather than
    // piling up in QProcess.
    const QByteArray chunk = process.readAll();
    const qint64 room = ProcessResult::kMaxOutputBytes - output.size();
    if (room > 0)
        output.append(chunk.left(room));
}

QProcessEnvironment environmentFor(const ProcessRequest &request)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : request.addedEnvironment) {
        const qsizetype equals = entry.indexOf(u'=');
        // Splits at the first "=", so "A=b=c" sets A to "b=c"; an entry with no "=" or an empty
        // name is ignored.
        if (equals > 0)
            environment.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return environment;
}

} // namespace

ProcessResult QtProcessRunner::run(const ProcessRequest &request)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    process.setProcessEnvironment(environmentFor(request));
    if (!request.workingFolder.isEmpty())
        process.setWorkingDirectory(request.workingFolder);
    if (request.input.isEmpty())
        process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(request.channels == OutputChannels::Merged
                                      ? QProcess::MergedChannels
                                      : QProcess::ForwardedErrorChannel);
    process.setChildProcessModifier([] { ::setsid(); });

    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyRead, &loop,
                     [&] { keepOutput(process, result.output); });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // QProcess does not emit finished for a child that failed to start, so without this the loop
    // would never end.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    // A failure reported inside start() has already called quit, which has no effect on a loop not
    // yet running; entering exec() then would wait forever.
    if (process.state() != QProcess::NotRunning) {
        if (!request.input.isEmpty()) {
            process.write(request.input);
            process.closeWriteChannel();
        }
        loop.exec();
    }
    // Quitting the application also ends nested loops, so the child may still be running here.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    if (process.error() == QProcess::FailedToStart)
        return result;
    keepOutput(process, result.output);
    result.started = true;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.crashed ? -1 : process.exitCode();
    return result;
}

} // namespace sefrin
