/*
 * Sorts files the user cannot access by who can change that, then makes them accessible.
 * verifyArray only reads; its two lists suit giveOwnerRights and changeRightArray. Both end in the
 * recursive changePosixPermissions, which works with the user's own rights, but changeRightArray
 * first runs a privileged step that unlocks the files and hands them over. Failures travel as
 * "path: reason" texts, and an empty list of them means success.
 */
#include "nsfileunlock.h"

#include "packagepath.h"
#include "privilegedrunner.h"
#include "useraccounts.h"

#include <QSet>

#include <optional>

namespace sefrin {

namespace {

// The owner may read, write and search; the group's and the others' bits are kept.
constexpr quint32 kOwnerRights = 0700;
// Masking with this drops the old owner bits along with the set-id and sticky bits: 0444 becomes
// 0700 | 0044 = 0744, and 04755 becomes 0755.
constexpr quint32 kGroupAndOtherBits = 0077;

// Reasons of failures found on this side of the privileged runner.
constexpr char kNoAnswer[] = "the privileged step gave no answer for every path";
constexpr char kStillLocked[] = "its locked flag cannot be cleared";
constexpr char kModeUnchanged[] = "its permissions cannot be changed";
constexpr char kNotListed[] = "its contents cannot be listed";

QString failure(const QString &path, const char *reason)
{
    return path + QStringLiteral(": ") + QLatin1String(reason);
}

} // namespace

QStringList reasonsOf(const PrivilegedResult &result)
{
    QStringList reasons;
    for (const PrivilegedFailure &failed : result.failures)
        reasons << fromPrivilegedPath(failed.path) + QStringLiteral(": ") + QString::fromStdString(failed.reason);
    // The result may count more failures than it lists: with 120 counted and 100 listed, the last
    // line reads "... and 20 more".
    if (result.failureCount > result.failures.size())
        reasons << QStringLiteral("... and %1 more").arg(result.failureCount - result.failures.size());
    return reasons;
}

NSFileUnlock::NSFileUnlock(FileSystem &fileSystem, PrivilegedRunner &privileged)
    : m_fileSystem(fileSystem), m_privileged(privileged)
{
}

bool NSFileUnlock::verifyThatFile(const QString &path, Access mode) const
{
    return m_fileSystem.isAccessible(path, mode);
}

NSFileUnlock::Verified NSFileUnlock::verifyArray(const QStringList &files, Access mode) const
{
    const quint32 user = launchID();
    // Clearing the locked flag (the immutable attribute) takes an administrator on Linux.
    const bool administrator = user == 0;
    Verified verified;
    QSet<QString> seen;
    for (const QString &file : files) {
        if (seen.contains(file))
            continue;
        seen.insert(file);
        const FileInfo info = m_fileSystem.info(file, Follow::No);
        // A path that does not exist lands in neither list, so the caller is not told of it here.
        if (!info.exists() || verifyThatFile(file, mode))
            continue;
        // The locked flag matters only for an ordinary user's own file. Another user's file goes
        // to the administrator's list whatever its flag, and root's own locked file stays in the
        // first list.
        const bool ownerMayChange = info.uid == user && (administrator || !m_fileSystem.isImmutable(file));
        (ownerMayChange ? verified.ownedByUser : verified.needAdministrator) << file;
    }
    return verified;
}

void NSFileUnlock::giveOwnerRights(const QStringList &files)
{
    for (const QString &file : files)
        changePosixPermissions(file, m_fileSystem.info(file, Follow::No));
}

std::vector<FailedFile> NSFileUnlock::changeRightArray(const QString &application, const QStringList &files)
{
    std::vector<PrivilegedChange> changes;
    for (const QString &file : files) {
        // Unlocking comes before the change of owner, which a locked file would refuse. The pair's
        // order also fixes where the results are found: the file at index 3 has them at 6 and 7.
        changes.push_back({PrivilegedAction::ClearLocked, file});
        changes.push_back({PrivilegedAction::HandToUser, file});
    }
    const std::vector<PrivilegedResult> results = runPrivileged(application, changes);
    std::vector<FailedFile> failed;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files[i];
        const PrivilegedResult &unlocked = results[2 * i];
        const PrivilegedResult &handed = results[2 * i + 1];
        QStringList reasons = reasonsOf(unlocked) + reasonsOf(handed);
        // The user's own step runs only when both privileged ones succeeded, and reads the
        // attributes again because they have just changed.
        if (reasons.isEmpty())
            reasons = changePosixPermissions(file, m_fileSystem.info(file, Follow::No));
        if (!reasons.isEmpty())
            failed.push_back({file, reasons});
    }
    return failed;
}

std::vector<PrivilegedResult> NSFileUnlock::runPrivileged(const QString &root,
                                                          const std::vector<PrivilegedChange> &changes)
{
    PrivilegedRequest request{privilegedPath(root), {}};
    for (const PrivilegedChange &change : changes)
        request.operations.push_back({change.action, privilegedPath(change.path)});
    std::vector<PrivilegedResult> results = m_privileged.run(request);
    // Callers pair results with changes by index, so an answer of the wrong length is replaced as
    // a whole by failures.
    if (results.size() != changes.size())
        results = everyOperationFailed(request, kNoAnswer);
    return results;
}

bool NSFileUnlock::unlockFile(const QString &path)
{
    return m_fileSystem.setImmutable(path, false);
}

quint32 NSFileUnlock::launchID() const
{
    return currentUser().uid;
}

QStringList NSFileUnlock::changePosixPermissions(const QString &path, const FileInfo &oldAttributes)
{
    QStringList failures;
    changePosixPermissions(path, oldAttributes, 0, failures);
    return failures;
}

void NSFileUnlock::changePosixPermissions(const QString &path, const FileInfo &oldAttributes,
                                          int depth, QStringList &failures)
{
    if (oldAttributes.kind == EntryKind::Symlink || !oldAttributes.exists())
        return; // a link has no rights of its own, and is never followed
    // An entry that stays locked would refuse the new mode, so the walk gives up on it and, for a
    // folder, on everything below.
    if (m_fileSystem.isImmutable(path) && !unlockFile(path)) {
        failures << failure(path, kStillLocked);
        return;
    }
    // The folder's mode is set before it is listed, since a folder of mode 0000 cannot be read by
    // its owner. A failure here is noted, but the walk still tries the contents.
    if (!m_fileSystem.setMode(path, kOwnerRights | (oldAttributes.mode & kGroupAndOtherBits)))
        failures << failure(path, kModeUnchanged);
    if (oldAttributes.kind != EntryKind::Folder)
        return;
    // The starting path has depth 0. A folder at the limit has had its own mode changed, but its
    // contents are left alone and reported.
    if (depth >= kMaxPrivilegedDepth) {
        failures << failure(path, kTooDeepReason);
        return;
    }
    const std::optional<QStringList> names = m_fileSystem.listFolder(path, Follow::No);
    if (!names) {
        failures << failure(path, kNotListed);
        return;
    }
    for (const QString &name : *names) {
        const QString entry = joinPath(path, name);
        changePosixPermissions(entry, m_fileSystem.info(entry, Follow::No), depth + 1, failures);
    }
}

} // namespace sefrin
