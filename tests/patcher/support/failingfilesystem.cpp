/*
 * Stands in front of the real file system, logging and counting the calls that change the disk.
 * These ask mayChange() first, and the && skips the real call when it answers false, so a planned
 * failure leaves the disk as it was. Reads pass straight through, and reads of content are counted
 * under a mutex. The log and the count of changes have no lock, so changes must come from one
 * thread at a time.
 */
#include "failingfilesystem.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace sefrin::testing {

// Decides whether a change may go ahead. With failAt 3, Fails answers true, true, false, true,
// while FailsFromThereOn answers true, true, false, false.
bool FailingFileSystem::mayChange(const QString &call)
{
    // The call is listed and counted before the decision, so a refused one appears in calls() and
    // changes() too.
    m_calls << call;
    ++m_changes;
    // Zero needs its own test, as no count is below it and every change would be refused.
    if (m_failure == Failure::FailsFromThereOn)
        return m_failAt == 0 || m_changes < m_failAt;
    // The count is at least 1 by now, so a failAt of 0 never matches.
    if (m_changes != m_failAt)
        return true;
    if (m_failure == Failure::EndsTheProcess) {
        // _exit() runs no destructors and no exit handlers, so nothing tidies up, just as after a
        // kill. Standard error is unbuffered, so the message still gets out.
        std::fprintf(stderr, "ended at: %s\n", QFile::encodeName(call).constData());
        ::_exit(kKilledExitCode);
    }
    return false;
}

void FailingFileSystem::countRead(const QString &path) const
{
    const std::lock_guard<std::mutex> hold(m_readsLock);
    ++m_reads[path];
}

int FailingFileSystem::readsOf(const QString &path) const
{
    const std::lock_guard<std::mutex> hold(m_readsLock);
    // A path that was never read gives 0, and asking does not add it.
    return m_reads.value(path);
}

FileInfo FailingFileSystem::info(const QString &path, Follow follow) const
{
    return m_real.info(path, follow);
}

bool FailingFileSystem::isAccessible(const QString &path, Access access) const
{
    return m_real.isAccessible(path, access);
}

std::optional<QByteArray> FailingFileSystem::readFile(const QString &path, qint64 maxBytes) const
{
    // Counted before the attempt, so a read that fails counts as well.
    countRead(path);
    return m_real.readFile(path, maxBytes);
}

bool FailingFileSystem::readFileInPieces(const QString &path,
                                         const std::function<void(QByteArrayView)> &take) const
{
    countRead(path);
    return m_real.readFileInPieces(path, take);
}

std::optional<QByteArray> FailingFileSystem::readFileBeneath(const QString &folder,
                                                             const QString &relative,
                                                             qint64 maxBytes) const
{
    // The count is kept under the joined path, so readsOf() must be asked for folder, slash and
    // relative, spelled the same way.
    countRead(folder + u'/' + relative);
    return m_real.readFileBeneath(folder, relative, maxBytes);
}

std::optional<QStringList> FailingFileSystem::listFolder(const QString &path, Follow follow) const
{
    // This failure is switched on by itself and does not touch the count of changes.
    if (m_listingFails)
        return std::nullopt;
    return m_real.listFolder(path, follow);
}

bool FailingFileSystem::createFile(const QString &path, const QByteArray &bytes, quint32 mode)
{
    return mayChange(QStringLiteral("create ") + path) && m_real.createFile(path, bytes, mode);
}

bool FailingFileSystem::createFileCopy(const QString &existing, const QString &path, quint32 mode)
{
    // The source counts as read even when the copy is then refused.
    countRead(existing);
    return mayChange(QStringLiteral("copy ") + path) && m_real.createFileCopy(existing, path, mode);
}

bool FailingFileSystem::createFolder(const QString &path, quint32 mode)
{
    return mayChange(QStringLiteral("folder ") + path) && m_real.createFolder(path, mode);
}

bool FailingFileSystem::createSymlink(const QString &target, const QString &path)
{
    return mayChange(QStringLiteral("symlink ") + path) && m_real.createSymlink(target, path);
}

bool FailingFileSystem::createHardLink(const QString &existing, const QString &path)
{
    return mayChange(QStringLiteral("link ") + path) && m_real.createHardLink(existing, path);
}

std::optional<QString> FailingFileSystem::readSymlink(const QString &path) const
{
    return m_real.readSymlink(path);
}

bool FailingFileSystem::setMode(const QString &path, quint32 mode)
{
    return mayChange(QStringLiteral("mode ") + path) && m_real.setMode(path, mode);
}

bool FailingFileSystem::setOwner(const QString &path, quint32 uid, quint32 gid)
{
    return mayChange(QStringLiteral("owner ") + path) && m_real.setOwner(path, uid, gid);
}

bool FailingFileSystem::setTimes(const QString &path, qint64 accessedNs, qint64 modifiedNs)
{
    return mayChange(QStringLiteral("times ") + path) && m_real.setTimes(path, accessedNs, modifiedNs);
}

bool FailingFileSystem::rename(const QString &from, const QString &to, RenameMode mode)
{
    // A rename is one change, though it is listed with both paths.
    return mayChange(QStringLiteral("rename ") + from + QStringLiteral(" -> ") + to) && m_real.rename(from, to, mode);
}

bool FailingFileSystem::removeEntry(const QString &path)
{
    return mayChange(QStringLiteral("remove ") + path) && m_real.removeEntry(path);
}

bool FailingFileSystem::isImmutable(const QString &path) const
{
    return m_real.isImmutable(path);
}

bool FailingFileSystem::setImmutable(const QString &path, bool on)
{
    return mayChange(QStringLiteral("immutable ") + path) && m_real.setImmutable(path, on);
}

bool FailingFileSystem::appendToFile(const QString &path, const QByteArray &bytes)
{
    return mayChange(QStringLiteral("append ") + path) && m_real.appendToFile(path, bytes);
}

bool FailingFileSystem::sync(const QString &path)
{
    // A sync is listed without being counted, so a call's place in calls() can be higher than its
    // number for failAt.
    m_calls << QStringLiteral("sync ") + path;
    return m_real.sync(path);
}

std::unique_ptr<FileLock> FailingFileSystem::lockFile(const QString &path, LockMode mode)
{
    // Only LockMode::New counts as a change, and its refusal gives a null lock. Other modes are
    // neither listed nor counted.
    if (mode == LockMode::New && !mayChange(QStringLiteral("new-locked ") + path))
        return nullptr;
    return m_real.lockFile(path, mode);
}

} // namespace sefrin::testing
