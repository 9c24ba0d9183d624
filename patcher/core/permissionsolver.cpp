#include "patcher/core/permissionsolver.h"

#include "patcher/core/patchpackage.h"
#include "patcher/platform/accounts.h"

namespace sefrin {

namespace {

constexpr qint64 kNanosecondsPerMillisecond = 1000000;

struct Owner {
    quint32 userId = 0;
    quint32 groupId = 0;
};

// The owner and group that an entry's fileOwner names; nullopt when they name nobody known.
std::optional<Owner> ownerNamed(const QString &text)
{
    if (text == QLatin1String(kCurrentUserOwner)) {
        const Account account = currentAccount();
        return Owner{account.userId, account.groupId};
    }
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const std::optional<quint32> user = userIdNamed(text.left(colon));
    const std::optional<quint32> group = groupIdNamed(text.mid(colon + 1));
    if (!user || !group)
        return std::nullopt;
    return Owner{*user, *group};
}

} // namespace

FileAttributes withEntryAttributes(FileAttributes current, const FileEntry &entry)
{
    if (entry.fileModificationDate)
        current.modifiedNs = entry.fileModificationDate->toMSecsSinceEpoch() * kNanosecondsPerMillisecond;
    if (entry.fileCreationDate)
        current.creationDate = entry.fileCreationDate->toSecsSinceEpoch();
    if (entry.filePosixPermissions)
        current.posixPermissions = quint32(*entry.filePosixPermissions) & 07777;
    return current;
}

DirectPermissionSolver::DirectPermissionSolver(OurFileManager &files) : m_files(files) {}

bool DirectPermissionSolver::verifyPermissionsForFiles(MainController &, const QString &)
{
    return true;
}

bool DirectPermissionSolver::changePermissionsForFile(const QString &path, const FileEntry &entry)
{
    const std::optional<FileAttributes> current = m_files.attributesOfItem(path);
    if (!current)
        return false;
    FileAttributes wanted = withEntryAttributes(*current, entry);
    bool ownerKnown = true;
    if (entry.fileOwner) {
        const std::optional<Owner> owner = ownerNamed(*entry.fileOwner);
        ownerKnown = owner.has_value();
        if (owner) {
            wanted.ownerId = owner->userId;
            wanted.groupId = owner->groupId;
        }
    }
    return m_files.changeFileAttributes(path, wanted) && ownerKnown;
}

} // namespace sefrin
