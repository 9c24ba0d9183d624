/*
 * Lays the dates, permissions and owner of a package entry over a file's current attributes and
 * writes the result back in one call. The owner text first has its placeholder replaced by the
 * running user's login and group, then is looked up as ids. The direct solver adds nothing to this
 * but the controller's file manager.
 */
#include "permissionsolver.h"

#include "maincontroller.h"
#include "patchpackage.h"

namespace sefrin {

namespace {

constexpr qint64 kNanosecondsPerMillisecond = 1000000;

} // namespace

FileAttributes withEntryAttributes(FileAttributes current, const FileEntry &entry)
{
    if (entry.fileModificationDate)
        current.modifiedNs = entry.fileModificationDate->toMSecsSinceEpoch() * kNanosecondsPerMillisecond;
    if (entry.fileCreationDate)
        current.creationDate = entry.fileCreationDate->toSecsSinceEpoch();
    // The mask keeps the permission bits with setuid, setgid and sticky, and drops file type bits:
    // 0100644 becomes 0644.
    if (entry.filePosixPermissions)
        current.posixPermissions = quint32(*entry.filePosixPermissions) & 07777;
    return current;
}

QString currentUserOwnerText()
{
    const UserAccount account = currentUser();
    const std::optional<std::string> group = groupNamed(account.loginName)
        ? std::optional<std::string>(account.loginName)
        : groupName(account.gid);
    if (account.loginName.empty() || !group)
        return QString();
    return QString::fromLocal8Bit(account.loginName + ':' + *group);
}

QString ownerTextOf(const QString &fileOwner)
{
    return fileOwner == QLatin1String(kCurrentUserOwner) ? currentUserOwnerText() : fileOwner;
}

std::optional<OwnerIds> ownerIdsOf(const QString &ownerText)
{
    return ownerIds(ownerText.toLocal8Bit().toStdString());
}

bool DirectPermissionSolver::verifyPermissionsForFiles(MainController &, const QString &)
{
    return true;
}

bool restoreEntryAttributes(OurFileManager &files, const QString &path, const FileEntry &entry)
{
    const std::optional<FileAttributes> current = files.attributesOfItem(path);
    if (!current)
        return false;
    // Starting from the current attributes means that whatever the entry leaves out is written
    // back unchanged.
    FileAttributes wanted = withEntryAttributes(*current, entry);
    bool ownerKnown = true;
    if (entry.fileOwner) {
        const std::optional<OwnerIds> owner = ownerIdsOf(ownerTextOf(*entry.fileOwner));
        ownerKnown = owner.has_value();
        if (owner) {
            wanted.ownerId = owner->uid;
            wanted.groupId = owner->gid;
        }
    }
    // The write comes first in the condition, so an owner that names no existing account still
    // lets the dates and permissions be set, though the result is false.
    return files.changeFileAttributes(path, wanted) && ownerKnown;
}

bool DirectPermissionSolver::changePermissionsForFile(MainController &controller, const QString &path,
                                                      const FileEntry &entry)
{
    return restoreEntryAttributes(controller.theFileManager(), path, entry);
}

} // namespace sefrin
