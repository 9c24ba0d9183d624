#pragma once

// The real file system: POSIX calls that never follow a link in the last component unless
// asked to, openat2 with RESOLVE_BENEATH for reads beneath a folder (a component walk with
// O_NOFOLLOW where the kernel lacks it), renameat2 for replacements that cannot half-happen,
// the ext4 immutable attribute through FS_IOC_GETFLAGS / FS_IOC_SETFLAGS, fsync for
// durability and flock for the locks of files.

#include "filesystem.h"

namespace sefrin {

class LinuxFileSystem final : public FileSystem {
public:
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
};

} // namespace sefrin
