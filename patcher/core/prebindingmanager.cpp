/*
 * Runs the package's prebinding tool on one file, after checking both the path and the tool; a
 * refused call leaves only a console line.
 */
#include "prebindingmanager.h"

#include "console.h"
#include "filesystem.h"
#include "patchpackage.h"
#include "tooltask.h"

namespace sefrin {

namespace {

constexpr quint32 kOwnerExecute = 0100;

} // namespace

PrebindingManager::PrebindingManager(const PlatformServices &services) : m_services(services) {}

void PrebindingManager::unprebindFile(const QString &path)
{
    // An absolute path cannot be mistaken by the tool for an option, as one beginning with "-"
    // could.
    if (!path.startsWith(u'/') || !toolIsRunnable()) {
        m_services.console.line(QStringLiteral("ERROR : redo_prebinding not Launched !"));
        return;
    }
    runToolTask(m_services, package().prebindingTool(), {QStringLiteral("-i"), QStringLiteral("-u"), path},
                QStringLiteral("redo_prebinding"), QStringLiteral("Task"));
}

PatchPackage PrebindingManager::package() const
{
    return PatchPackage(m_services.fileSystem, m_services.resources);
}

bool PrebindingManager::toolIsRunnable() const
{
    const PatchPackage resources = package();
    // Without following links, a symbolic link in the tool's place is not seen as a regular file
    // and is refused.
    const FileInfo tool = m_services.fileSystem.info(resources.prebindingTool(), Follow::No);
    return tool.kind == EntryKind::File && (tool.mode & kOwnerExecute)
        && resources.liesInPackage(resources.prebindingTool());
}

} // namespace sefrin
