#pragma once

// The real file system with one planned failure: the failAt-th call that changes the disk
// (create, link, rename, remove, mode, owner, times, flags, an append, a new locked file)
// fails without doing anything, as a full disk or a lost permission would make it fail; with
// Failure::FailsFromThereOn every later change fails too, as if the process had died there;
// with Failure::EndsTheProcess the process ends right there, as if it had been killed (and
// says on standard error which call it ended at). Reads, syncs and locks of existing files
// always work. Counting starts at 1; failAt 0 never fails, and changes() tells how many
// changing calls a run made. calls() lists the changing calls and the syncs, in order, each
// as its name and its path ("sync PATH", "rename FROM -> TO"). readsOf() tells how many times
// a file's content was read (whole, in pieces, beneath a folder, or as the source of a copy).

#include "linuxfilesystem.h"

#include <QHash>

#include <mutex>

namespace sefrin::testing {

enum class Failure {
    Fails,
    FailsFromThereOn, // that change and every one after it, as if the process had died there
    EndsTheProcess,   // with kKilledExitCode
};

inline constexpr int kKilledExitCode = 137;

class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(int failAt = 0, Failure failure = Failure::Fails)
        : m_failAt(failAt), m_failure(failure)
    {
    }

    int changes() const { return m_changes; }
    // From now on every change fails, as if the process had died here.
    void dieHere()
    {
        m_failure = Failure::FailsFromThereOn;
        m_failAt = m_changes + 1;
    }
    const QStringList &calls() const { return m_calls; }
    int readsOf(const QString &path) const;
    void listingFails(bool fails) { m_listingFails = fails; }

    FileInfo info(const QString &path, Follow follow) const override;
    bool isAccessible(const QString &path, Access access) const override;
    std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes) const override;
    bool readFileInPieces(const QString &path,
                          const std::function<void(QByteArrayView)> &take) const override;
    std::optional<QByteArray> readFileBeneath(const QString &folder, const QString &relative,
                                              qint64 maxBytes) const override;
    std::optional<QStringList> listFolder(const QString &path, Follow follow) const override;
    bool createFile(const QString &path, const QByteArray &bytes, quint32 mode) override;
    bool createFileCopy(const QString &existing, const QString &path, quint32 mode) override;
    bool createFolder(const QString &path, quint32 mode) override;
    bool createSymlink(const QString &target, const QString &path) override;
    bool createHardLink(const QString &existing, const QString &path) override;
    std::optional<QString> readSymlink(const QString &path) const override;
    bool setMode(const QString &path, quint32 mode) override;
    bool setOwner(const QString &path, quint32 uid, quint32 gid) override;
    bool setTimes(const QString &path, qint64 accessedNs, qint64 modifiedNs) override;
    bool rename(const QString &from, const QString &to, RenameMode mode) override;
    bool removeEntry(const QString &path) override;
    bool isImmutable(const QString &path) const override;
    bool setImmutable(const QString &path, bool on) override;
    bool appendToFile(const QString &path, const QByteArray &bytes) override;
    bool sync(const QString &path) override;
    std::unique_ptr<FileLock> lockFile(const QString &path, LockMode mode) override;

private:
    // Counts and lists a changing call; false when it is the one planned to fail.
    bool mayChange(const QString &call);
    // Counts a read of path's content; reads may come from any thread.
    void countRead(const QString &path) const;

    LinuxFileSystem m_real;
    int m_failAt;
    Failure m_failure;
    int m_changes = 0;
    QStringList m_calls;
    bool m_listingFails = false;
    mutable std::mutex m_readsLock;
    mutable QHash<QString, int> m_reads;
};

} // namespace sefrin::testing
