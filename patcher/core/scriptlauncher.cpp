/*
 * Takes each script of the wanted phase along one path: read its file and side file, test them,
 * write the accepted bytes to a new file in the run's folder, and hand that file to the shell. The
 * bytes travel between these steps in memory, so what runs is what was tested, even if the
 * package's file changes meanwhile. Nothing is remembered from one script to the next, and
 * launchList() drops the exit code, so a script that fails does not stop those after it.
 */
#include "scriptlauncher.h"

#include "appledouble.h"
#include "console.h"
#include "digest.h"
#include "digesttext.h"
#include "filesystem.h"
#include "forkpath.h"
#include "forks.h"
#include "processrunner.h"
#include "resourcemap.h"
#include "runfolder.h"

namespace sefrin {

namespace {

constexpr quint32 kPrivateFileMode = 0600;
// Only the low byte of the entry's number tells the phase: 0x101 counts as 1 and runs before
// patching, while 2 matches neither phase and is not run at all.
constexpr qint64 kPhaseMask = 0xFF;
constexpr qint64 kBeforePhase = 1;
constexpr qint64 kAfterPhase = 0;

QByteArray compiledScriptType()
{
    return QByteArrayLiteral("osas");
}

} // namespace

ScriptLauncher::ScriptLauncher(const PlatformServices &services) : m_services(services) {}

void ScriptLauncher::scriptLauncher(const QString &applicationPath, qint64 patchNumber,
                                    const std::vector<ScriptEntry> &patchScripts,
                                    const std::vector<ScriptEntry> &globalScripts, bool toDoBefore)
{
    launchList(patchScripts, QStringLiteral("Patch%1/Scripts/").arg(patchNumber), applicationPath, toDoBefore);
    launchList(globalScripts, QStringLiteral("Scripts/"), applicationPath, toDoBefore);
}

void ScriptLauncher::launchList(const std::vector<ScriptEntry> &scripts, const QString &folder,
                                const QString &applicationPath, bool toDoBefore)
{
    const qint64 phase = toDoBefore ? kBeforePhase : kAfterPhase;
    for (const ScriptEntry &script : scripts) {
        // Skipped before its file is read, so a script of the other phase gets no console line
        // even when it is invalid.
        if ((script.shouldBeLaunchBeforePatching & kPhaseMask) != phase)
            continue;
        const ScriptFile file = readScriptFile(folder + script.Name.value_or(QString()));
        const std::optional<QByteArray> code = verifiedCode(script, file);
        if (!code) {
            m_services.console.line(QStringLiteral("Invalid Script !"));
            continue;
        }
        launchScriptFile(*code, applicationPath);
    }
}

ScriptLauncher::ScriptFile ScriptLauncher::readScriptFile(const QString &relative) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    ScriptFile file;
    file.data = fileSystem.readFileBeneath(m_services.resources, relative, kMaxFileBytes);
    if (const std::optional<QByteArray> side =
            fileSystem.readFileBeneath(m_services.resources, sideFilePath(relative), kMaxFileBytes))
        file.sides = AppleDouble::parse(*side);
    return file;
}

// Gives the code to run, or nullopt when a test fails. The separate test of file.data matters when
// Checksum is the digest of no data: a missing file would otherwise match it.
std::optional<QByteArray> ScriptLauncher::verifiedCode(const ScriptEntry &script,
                                                       const ScriptFile &file)
{
    // A missing file is digested as no data, and so fails the test like any other.
    if (!getFileTypeFromPath(file)
        || getSHA1FromScript(file.data.value_or(QByteArray())) != script.Checksum.value_or(QString())
        || !file.data)
        return std::nullopt;
    if (file.sides) {
        if (std::optional<QByteArray> resource =
                firstResourceOfType(file.sides->resourceFork(), QByteArrayLiteral("scpt")))
            return resource;
    }
    return file.data;
}

QString ScriptLauncher::getSHA1FromScript(const QByteArray &dataFork)
{
    return sha1Text(sha1Digest(dataFork));
}

bool ScriptLauncher::getFileTypeFromPath(const ScriptFile &file)
{
    if (!file.sides)
        return true;
    // A side file without a type holds four zero bytes here, not an empty array, hence the
    // explicit length of 4.
    const QByteArray type = file.sides->finderInfo().type();
    return type == compiledScriptType() || type == QByteArray(4, '\0');
}

int ScriptLauncher::launchScriptFile(const QByteArray &code, const QString &applicationPath)
{
    const std::optional<QString> copy = m_services.runFolder.newPath(QStringLiteral("script"));
    // Mode 0600 is enough, since the shell sources the copy instead of executing it. When the copy
    // cannot be made the script is passed over, with -1 that launchList() does not look at.
    if (!copy || !m_services.fileSystem.createFile(*copy, code, kPrivateFileMode))
        return -1;
    return executeScriptEvent(*copy, applicationPath);
}

int ScriptLauncher::executeScriptEvent(const QString &script, const QString &applicationPath)
{
    ProcessRequest request;
    request.program = QString::fromLatin1(kShell);
    // After the text for -c the shell takes the next argument as $0, so sefrin-script fills that
    // place, the copy becomes $1 and the application $2, as kCall expects.
    request.arguments = {QStringLiteral("-c"), QString::fromLatin1(kCall),
                         QStringLiteral("sefrin-script"), script, applicationPath};
    request.workingFolder = m_services.runFolder.path().value_or(QString());
    return m_services.processes.run(request).exitCode;
}

} // namespace sefrin
