#pragma once

// The disk as the applier sees it: a few primitive operations on paths, none of which follows
// a symbolic link in the last component unless it says so. Everything the applier does to
// files (copies with their forks, replacements, removals, the package's reads) is built from
// these, so a test can hand the applier a file system that fails at any chosen step.
// LinuxFileSystem is the real one.

#include "fileidentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace sefrin {

enum class EntryKind {
    Missing, // nothing at the path (or it cannot be reached)
    File,    // a regular file
    Folder,
    Symlink, // only when links are not followed
    Other,   // device, socket, fifo
};

struct FileInfo {
    EntryKind kind = EntryKind::Missing;
    quint32 mode = 0; // permission bits with the set-id and sticky bits (07777)
    quint32 uid = 0;
    quint32 gid = 0;
    qint64 size = 0;
    qint64 accessedNs = 0; // nanoseconds since 1970-01-01 UTC
    qint64 modifiedNs = 0;
    // bornNs, device and inode: the entry's FileIdentity (identityOf).
    qint64 bornNs = 0; // 0 when the file system does not record it
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 0; // names the entry has (more than 1: its content is shared)

    bool exists() const { return kind != EntryKind::Missing; }
};

inline FileIdentity identityOf(const FileInfo &info)
{
    return {info.device, info.inode, info.bornNs};
}

enum class Follow {
    No,  // the last component is taken as it is (a link is a Symlink)
    Yes, // a link in the last component is followed
};

enum class Access {
    Read,
    Write,
};

enum class RenameMode {
    Replace,   // an existing destination is replaced (rename(2))
    NoReplace, // fails when the destination exists
    Exchange,  // both must exist; they swap places atomically
};

// An exclusive lock on a file, held until the object goes or the process ends (a process that
// is killed lets go of it too).
class FileLock {
public:
    virtual ~FileLock() = default;
};

enum class LockMode {
    Existing, // the file must exist
    New,      // the file is made, empty and for its owner alone; it must not exist yet
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual FileInfo info(const QString &path, Follow follow) const = 0;

    // Whether the user who runs the applier (by the process's real user and group ids) may read
    // or write the entry at path. A link is taken as it is, never followed.
    virtual bool isAccessible(const QString &path, Access access) const = 0;

    // The whole content of a regular file (links followed), or nullopt when it cannot be read
    // or holds more than maxBytes. Reads change nothing: they may be made from any thread.
    virtual std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes) const = 0;

    // Hands the content of the regular file at path (links followed) to take from start to
    // end, a piece at a time, so that a file of any size is read in the memory of one piece.
    // False when the file cannot be read to its end (take may have had a part of it then).
    virtual bool readFileInPieces(const QString &path,
                                  const std::function<void(QByteArrayView)> &take) const = 0;

    // Like readFile, for relative resolved beneath folder: no component may climb out of it,
    // and no symbolic link may lead out of it.
    virtual std::optional<QByteArray> readFileBeneath(const QString &folder,
                                                      const QString &relative,
                                                      qint64 maxBytes) const = 0;

    // The names in a folder ("." and ".." left out), in the order the system lists them.
    virtual std::optional<QStringList> listFolder(const QString &path, Follow follow) const = 0;

    // Creates a new regular file with bytes and mode; fails when anything exists at the path.
    virtual bool createFile(const QString &path, const QByteArray &bytes, quint32 mode) = 0;
    // Like createFile, with the data of the regular file at existing (links followed), copied
    // by the system without passing through the applier.
    virtual bool createFileCopy(const QString &existing, const QString &path, quint32 mode) = 0;
    // Creates one new folder; fails when anything exists at the path.
    virtual bool createFolder(const QString &path, quint32 mode) = 0;
    virtual bool createSymlink(const QString &target, const QString &path) = 0;
    // A second name, path, for the regular file at existing (never a link's target). A file
    // system that cannot share files answers false, and callers copy instead.
    virtual bool createHardLink(const QString & /*existing*/, const QString & /*path*/)
    {
        return false;
    }
    virtual std::optional<QString> readSymlink(const QString &path) const = 0;

    virtual bool setMode(const QString &path, quint32 mode) = 0;
    virtual bool setOwner(const QString &path, quint32 uid, quint32 gid) = 0;
    virtual bool setTimes(const QString &path, qint64 accessedNs, qint64 modifiedNs) = 0;

    virtual bool rename(const QString &from, const QString &to, RenameMode mode) = 0;
    // Removes one file, link or empty folder.
    virtual bool removeEntry(const QString &path) = 0;

    // The immutable attribute (the Mac's locked flag). A file system without it, and a link,
    // count as not immutable.
    virtual bool isImmutable(const QString &path) const = 0;
    virtual bool setImmutable(const QString &path, bool on) = 0;

    // Appends bytes to the regular file at path (a link is refused).
    virtual bool appendToFile(const QString &path, const QByteArray &bytes) = 0;
    // Makes the regular file or folder at path durable (a link is refused): its data and
    // attributes, and a folder's entries, are on the disk when this answers true. Not a change.
    virtual bool sync(const QString &path) = 0;
    // Takes the lock of the regular file at path (a link is refused); nullptr when another
    // holder has it, or the file cannot be opened (or, with LockMode::New, made).
    virtual std::unique_ptr<FileLock> lockFile(const QString &path, LockMode mode) = 0;
};

} // namespace sefrin
