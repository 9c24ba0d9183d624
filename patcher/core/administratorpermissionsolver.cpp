#include "patcher/core/administratorpermissionsolver.h"

#include "patcher/core/localizedtext.h"
#include "patcher/core/maincontroller.h"
#include "patcher/core/packagepath.h"
#include "patcher/core/patchview.h"
#include "patcher/core/unlockcontroller.h"
#include "patcher/platform/console.h"
#include "patcher/platform/prompter.h"

#include <QSet>

#include <map>
#include <set>

namespace sefrin {

namespace {

// The buttons of the alert that asks for administrator rights, in their order.
enum ChangeButton { ChangePermissions = 0, Cancel = 1 };

} // namespace

AdministratorPermissionSolver::AdministratorPermissionSolver(const PlatformServices &services,
                                                             PrivilegedRunner &privileged)
    : m_services(services),
      m_package(services.fileSystem, services.resources),
      m_files(services),
      m_unlocker(services.fileSystem, privileged)
{
}

bool AdministratorPermissionSolver::verifyPermissionsForFiles(MainController &controller,
                                                              const QString &applicationPath)
{
    m_pendingOwners.clear();
    const QStringList files = filesOfRun(controller, applicationPath);
    if (files.isEmpty())
        return true;
    if (!mayWriteApplicationFolder(applicationPath))
        return false;

    UnlockController unlock(m_unlocker);
    const QStringList needed = unlock.launchPermissionsSolver(Access::Write, files);
    if (needed.isEmpty()) {
        unlock.changeRightArray(applicationPath); // the user's own files, without a question
        return true;
    }
    if (!askToChangePermissions(needed))
        return false;
    controller.view().setStatus(localizedText(m_services.strings, "Changing permissions, please wait ..."),
                     TextColour::Black);
    const std::vector<FailedFile> failed = unlock.changeRightArray(applicationPath);
    controller.view().setStatus(QString(), TextColour::Default);
    if (failed.empty())
        return true;
    showFailures(failed);
    return false;
}

QStringList AdministratorPermissionSolver::filesOfRun(MainController &controller, const QString &path) const
{
    if (isSingleFile(m_files.typeOfFile(path)))
        return {path};
    // Nothing is touched when no patch fits: the run's identification tells the user so.
    const qint64 number = controller.isFileValid(path);
    return number == 0 ? QStringList() : filesToCheck(path, number);
}

QStringList AdministratorPermissionSolver::filesToCheck(const QString &path, qint64 number) const
{
    const Loaded<PatchDescription> patch = m_package.loadPatch(number);
    if (!patch.value)
        return {}; // the run reports the damaged package
    QStringList files{path};
    QSet<QString> listed{path};
    const auto add = [&](const QString &file) {
        if (!listed.contains(file)) {
            listed.insert(file);
            files << file;
        }
    };
    for (const FileEntry &entry : patch.value->files) {
        QString inside;
        for (const QString &component : entry.originalPath.split(u'/', Qt::SkipEmptyParts)) {
            inside = joinPath(inside, component);
            const QString file = joinPath(path, inside);
            const FileInfo info = m_services.fileSystem.info(file, Follow::No);
            if (info.exists() && info.kind != EntryKind::Folder) {
                add(deletingLastPathComponent(file));
                add(file);
            }
        }
    }
    return files;
}

bool AdministratorPermissionSolver::mayWriteApplicationFolder(const QString &path)
{
    const QString folder = deletingLastPathComponent(path);
    if (m_unlocker.verifyThatFile(folder, Access::Write))
        return true;
    const QString advice = localizedText(
        m_services.strings,
        "Sefrin puts the updated application in its place from there. Move the application to a "
        "folder that you may change, or run Sefrin as an administrator.");
    m_services.prompter.ask(
        {AlertStyle::Critical,
         localizedText(m_services.strings, "Sefrin can't write in the folder that holds the application :"),
         folder + QStringLiteral("\n\n") + advice,
         {localizedText(m_services.strings, "OK")},
         QString()});
    return false;
}

bool AdministratorPermissionSolver::askToChangePermissions(const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names << lastPathComponent(file);
    const int answer = m_services.prompter.ask(
        {AlertStyle::Informational,
         localizedText(m_services.strings, "Sefrin need to change permissions for these files :"),
         names.join(u'\n'),
         {localizedText(m_services.strings, "Change Permissions"), localizedText(m_services.strings, "Cancel")},
         files.join(u'\n')});
    return answer == ChangePermissions;
}

void AdministratorPermissionSolver::showFailures(const std::vector<FailedFile> &failed)
{
    QStringList paths;
    QStringList reasons;
    for (const FailedFile &file : failed) {
        paths << file.path;
        reasons << file.reasons;
    }
    m_services.prompter.ask({AlertStyle::Informational, localizedText(m_services.strings, "Error"),
                             paths.join(u'\n'), {localizedText(m_services.strings, "OK")},
                             reasons.join(u'\n')});
}

bool AdministratorPermissionSolver::changePermissionsForFile(const QString &path, const FileEntry &entry)
{
    const std::optional<FileAttributes> current = m_files.attributesOfItem(path);
    if (!current)
        return false;
    const FileAttributes wanted = withEntryAttributes(*current, entry);
    const bool applied = m_files.changeFileAttributes(path, wanted);
    if (!entry.fileOwner)
        return applied;
    const QString owner = ownerTextOf(*entry.fileOwner);
    const std::optional<OwnerIds> ids = ownerIdsOf(owner);
    if (!ids)
        return false; // the owner text names no existing user and group
    if (ids->uid != current->ownerId || ids->gid != current->groupId) {
        const FileInfo info = m_services.fileSystem.info(path, Follow::No);
        m_pendingOwners.push_back({identityOf(info), owner, wanted.posixPermissions});
    }
    return applied;
}

void AdministratorPermissionSolver::restoreOwnersInStage(const QString &stagedFolder)
{
    if (m_pendingOwners.empty())
        return;
    const std::vector<std::pair<QString, const PendingOwner *>> places = placesOfPendingOwners(stagedFolder);
    // Every owner first: a change of owner below a folder must not clear a mode set before it.
    std::vector<PrivilegedChange> changes;
    for (const auto &[path, pending] : places)
        changes.push_back({PrivilegedAction::ChangeOwner, path, pending->owner, 0});
    for (const auto &[path, pending] : places)
        changes.push_back({PrivilegedAction::ChangeMode, path, {}, pending->mode});
    const std::vector<PrivilegedResult> results =
        changes.empty() ? std::vector<PrivilegedResult>() : m_unlocker.runPrivileged(stagedFolder, changes);
    for (const PrivilegedResult &result : results) {
        if (result.succeeded())
            continue;
        m_services.console.line(QStringLiteral("permission error"));
        for (const QString &reason : reasonsOf(result))
            m_services.console.line(reason);
    }
    m_pendingOwners.clear();
}

AdministratorPermissionSolver::FileIdentity AdministratorPermissionSolver::identityOf(const FileInfo &info)
{
    return {info.device, info.inode, info.bornNs};
}

std::vector<std::pair<QString, const AdministratorPermissionSolver::PendingOwner *>>
AdministratorPermissionSolver::placesOfPendingOwners(const QString &stagedFolder) const
{
    std::map<FileIdentity, QString> found;
    std::set<FileIdentity> wanted;
    for (const PendingOwner &pending : m_pendingOwners)
        wanted.insert(pending.file);
    // The stage is the run's own: it is walked without entering a link, as deep as a privileged
    // step goes.
    std::vector<std::pair<QString, int>> folders{{stagedFolder, 0}};
    while (!folders.empty()) {
        const auto [folder, depth] = folders.back();
        folders.pop_back();
        const std::optional<QStringList> names = m_services.fileSystem.listFolder(folder, Follow::No);
        for (const QString &name : names.value_or(QStringList())) {
            const QString path = joinPath(folder, name);
            const FileInfo info = m_services.fileSystem.info(path, Follow::No);
            if (wanted.contains(identityOf(info)))
                found.emplace(identityOf(info), path);
            if (info.kind == EntryKind::Folder && depth < kMaxPrivilegedDepth)
                folders.emplace_back(path, depth + 1);
        }
    }
    std::vector<std::pair<QString, const PendingOwner *>> places;
    for (const PendingOwner &pending : m_pendingOwners) {
        const auto place = found.find(pending.file);
        if (place != found.end())
            places.emplace_back(place->second, &pending);
    }
    return places;
}

} // namespace sefrin
