#include "patcher/core/prebindingmanager.h"

#include "patcher/core/patchpackage.h"
#include "patcher/platform/console.h"
#include "patcher/platform/filesystem.h"
#include "patcher/platform/processrunner.h"
#include "patcher/platform/runfolder.h"

namespace sefrin {

namespace {

constexpr quint32 kOwnerExecute = 0100;

} // namespace

PrebindingManager::PrebindingManager(const PlatformServices &services) : m_services(services) {}

void PrebindingManager::unprebindFile(const QString &path)
{
    if (!path.startsWith(u'/') || !toolIsRunnable()) {
        m_services.console.line(QStringLiteral("ERROR : redo_prebinding not Launched !"));
        return;
    }
    ProcessRequest request;
    request.program = package().prebindingTool();
    request.arguments = {QStringLiteral("-i"), QStringLiteral("-u"), path};
    request.workingFolder = m_services.runFolder.path().value_or(QString());
    request.addedEnvironment = {QStringLiteral("NSUnbufferedIO=YES")};
    const ProcessResult result = m_services.processes.run(request);
    if (!result.started)
        m_services.console.line(QStringLiteral("ERROR : redo_prebinding not Launched !"));
    else if (!result.succeeded())
        m_services.console.line(QStringLiteral("Error: Task exited with code %1").arg(result.exitCode));
}

PatchPackage PrebindingManager::package() const
{
    return PatchPackage(m_services.fileSystem, m_services.resources);
}

bool PrebindingManager::toolIsRunnable() const
{
    const PatchPackage resources = package();
    const FileInfo tool = m_services.fileSystem.info(resources.prebindingTool(), Follow::No);
    return tool.kind == EntryKind::File && (tool.mode & kOwnerExecute)
        && resources.liesInPackage(resources.prebindingTool());
}

} // namespace sefrin
