/*
 * Carries out file operations by direct Linux system calls, after turning the QString path into
 * bytes with encoded. Content is read through a descriptor that is first checked to be a regular
 * file, so the check and the bytes concern the same file. New files are made with O_EXCL and mode
 * 0600, filled, and given their real mode at the end. Failures come back as false, nullopt, a null
 * pointer or a default FileInfo, without the system's error number.
 */
#include "linuxfilesystem.h"

#include "descriptor.h"
#include "fileidentity.h"
#include "immutableflag.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace sefrin {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

qint64 nanoseconds(const struct statx_timestamp &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct timespec timespecOf(qint64 ns)
{
    struct timespec t;
    t.tv_sec = time_t(ns / 1000000000);
    t.tv_nsec = long(ns % 1000000000);
    // tv_nsec has to lie between 0 and 999999999, but % keeps the sign of ns: -1500000000 gives -1
    // s and -500000000 ns, which becomes -2 s and 500000000 ns.
    if (t.tv_nsec < 0) {
        t.tv_nsec += 1000000000;
        t.tv_sec -= 1;
    }
    return t;
}

EntryKind kindOf(quint32 mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISLNK(mode))
        return EntryKind::Symlink;
    return EntryKind::Other;
}

// Reads a regular file from an open descriptor, at most maxBytes, straight into the result:
// sized as the file is, grown when the file grows while it is read.
std::optional<QByteArray> readAll(int fd, qint64 maxBytes)
{
    constexpr qsizetype kGrowth = 65536;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return std::nullopt;
    // One byte more than the file holds, so that its end is seen without a second buffer.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        // The buffer never passes maxBytes + 1 bytes. The one byte beyond the limit lets a file
        // that grew too large be noticed and refused instead of cut.
        if (used == bytes.size())
            bytes.resize(qsizetype(qMin<qint64>(used + kGrowth, maxBytes + 1)));
        const ssize_t got = ::read(fd, bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        used += got;
        if (used > maxBytes)
            return std::nullopt;
    }
    bytes.truncate(used);
    return bytes;
}

bool isRegularFile(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Hands everything in the regular file open at fd to take, one piece at a time.
bool readInPieces(int fd, const std::function<void(QByteArrayView)> &take)
{
    constexpr qsizetype kPieceBytes = qsizetype(1) << 20;
    if (!isRegularFile(fd))
        return false;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    return readToEnd(fd, std::span(piece.data(), std::size_t(piece.size())), [&](std::string_view part) {
        take(QByteArrayView(part.data(), qsizetype(part.size())));
        return true;
    });
}

// Copies everything from the regular file open at from to the end of the file open at to,
// inside the kernel.
bool sendAll(int from, int to)
{
    constexpr size_t kMostPerCall = size_t(1) << 30;
    if (!isRegularFile(from))
        return false;
    for (;;) {
        // With a null offset sendfile reads at the position of from and advances it, so the next
        // call goes on where this one stopped. It may send less than asked; 0 marks the end.
        const ssize_t sent = ::sendfile(to, from, nullptr, kMostPerCall);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0)
            return false;
        if (sent == 0)
            return true;
    }
}

// Opens relative beneath the folder open at dirFd, one component at a time, never following a
// link: the fallback for kernels without openat2.
int openBeneathByWalk(int dirFd, const QByteArray &relative)
{
    const QList<QByteArray> parts = relative.split('/');
    // A duplicate is walked, so the loop can close each folder it leaves without closing the
    // caller's dirFd. A failed openat makes current -1, which ends the loop and is the answer.
    int current = ::dup(dirFd);
    for (qsizetype i = 0; i < parts.size() && current >= 0; ++i) {
        const QByteArray &part = parts[i];
        // The split leaves an empty part for "a//b", for "a/" and for a leading slash, and those
        // paths are refused here.
        if (part.isEmpty() || part == "." || part == "..") {
            ::close(current);
            return -1;
        }
        const bool last = i + 1 == parts.size();
        // O_DIRECTORY makes the walk fail at a middle part that is no folder; O_NONBLOCK keeps the
        // open from waiting on a FIFO without a writer.
        const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (last ? 0 : O_DIRECTORY);
        const int next = ::openat(current, part.constData(), flags);
        ::close(current);
        current = next;
    }
    return current;
}

// With RESOLVE_BENEATH the kernel refuses a path that leaves the folder by "..", by an absolute
// path or by a link, but follows links that stay inside. The walk used without openat2 is stricter
// and refuses links and dot parts altogether.
int openBeneath(int dirFd, const QByteArray &relative)
{
    struct open_how how = {};
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, dirFd, relative.constData(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS)
        return openBeneathByWalk(dirFd, relative);
    return int(fd);
}

// A descriptor for reading the attribute flags of the entry itself (never a link's target).
int openForFlags(const QString &path)
{
    // O_NOFOLLOW makes the open fail on a link, so a link counts as not immutable and cannot be
    // made so.
    return ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

// The lock of a file: its descriptor, held open.
class LinuxFileLock final : public FileLock {
public:
    explicit LinuxFileLock(int fd) : m_fd(fd) {}

private:
    Descriptor m_fd;
};

} // namespace

FileInfo LinuxFileSystem::info(const QString &path, Follow follow) const
{
    struct statx sx;
    const int flags = follow == Follow::Yes ? 0 : AT_SYMLINK_NOFOLLOW;
    // A failed call, for instance for lack of search permission on a parent folder, gives the same
    // default FileInfo as a missing entry.
    if (path.isEmpty()
        || ::statx(AT_FDCWD, encoded(path).constData(), flags,
                   STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return {};
    FileInfo result;
    result.kind = kindOf(sx.stx_mode);
    result.mode = sx.stx_mode & 07777;
    result.uid = sx.stx_uid;
    result.gid = sx.stx_gid;
    result.size = qint64(sx.stx_size);
    result.accessedNs = nanoseconds(sx.stx_atime);
    result.modifiedNs = nanoseconds(sx.stx_mtime);
    const FileIdentity identity = identityOf(sx);
    result.bornNs = identity.bornNs;
    result.device = identity.device;
    result.inode = identity.inode;
    result.links = sx.stx_nlink;
    return result;
}

bool LinuxFileSystem::isAccessible(const QString &path, Access access) const
{
    const int mode = access == Access::Read ? R_OK : W_OK;
    // Without AT_EACCESS the answer is for the real user and group, not the effective ones; a link
    // is judged itself.
    return ::faccessat(AT_FDCWD, encoded(path).constData(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<QByteArray> LinuxFileSystem::readFile(const QString &path, qint64 maxBytes) const
{
    // A link is followed here, unlike in createFile and appendToFile. O_NONBLOCK makes the open of
    // a FIFO return at once, and readAll then refuses it as no regular file.
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen())
        return std::nullopt;
    return readAll(fd.get(), maxBytes);
}

bool LinuxFileSystem::readFileInPieces(const QString &path,
                                       const std::function<void(QByteArrayView)> &take) const
{
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return fd.isOpen() && readInPieces(fd.get(), take);
}

std::optional<QByteArray> LinuxFileSystem::readFileBeneath(const QString &folder,
                                                           const QString &relative,
                                                           qint64 maxBytes) const
{
    const Descriptor dir(::open(encoded(folder).constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY));
    if (!dir.isOpen() || relative.isEmpty() || relative.startsWith(u'/'))
        return std::nullopt;
    const Descriptor fd(openBeneath(dir.get(), encoded(relative)));
    if (!fd.isOpen())
        return std::nullopt;
    return readAll(fd.get(), maxBytes);
}

std::optional<QStringList> LinuxFileSystem::listFolder(const QString &path, Follow follow) const
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_DIRECTORY
                                                         | (follow == Follow::No ? O_NOFOLLOW : 0));
    if (fd < 0)
        return std::nullopt;
    // fdopendir takes the descriptor over, so closedir closes it; after a failure it is still to
    // be closed here.
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return std::nullopt;
    }
    QStringList names;
    // readdir returns null at the end and on an error alike, and errno tells them apart: it is
    // cleared before the loop and read before closedir can change it.
    errno = 0;
    while (const struct dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed)
        return std::nullopt;
    return names;
}

bool LinuxFileSystem::createFile(const QString &path, const QByteArray &bytes, quint32 mode)
{
    const QByteArray name = encoded(path);
    // O_EXCL means that the name did not exist before, so the unlink after a failure removes what
    // this call made and nothing older. fchmod comes last so that the content stays private to the
    // owner until it is complete, and it sets the mode regardless of the umask.
    const Descriptor fd(::open(name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isOpen())
        return false;
    if (writeAll(fd.get(), std::string_view(bytes.constData(), std::size_t(bytes.size())))
        && ::fchmod(fd.get(), mode) == 0)
        return true;
    ::unlink(name.constData());
    return false;
}

bool LinuxFileSystem::createFileCopy(const QString &existing, const QString &path, quint32 mode)
{
    // The source is opened first, so a missing one leaves nothing at path.
    const Descriptor source(::open(encoded(existing).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!source.isOpen())
        return false;
    const QByteArray name = encoded(path);
    const Descriptor fd(::open(name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.isOpen())
        return false;
    if (sendAll(source.get(), fd.get()) && ::fchmod(fd.get(), mode) == 0)
        return true;
    ::unlink(name.constData());
    return false;
}

bool LinuxFileSystem::createFolder(const QString &path, quint32 mode)
{
    const QByteArray name = encoded(path);
    // mkdir's mode passes through the umask, so the folder starts private and gets its exact mode
    // from fchmodat.
    if (::mkdir(name.constData(), 0700) != 0)
        return false;
    return ::fchmodat(AT_FDCWD, name.constData(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

bool LinuxFileSystem::createSymlink(const QString &target, const QString &path)
{
    return ::symlink(encoded(target).constData(), encoded(path).constData()) == 0;
}

bool LinuxFileSystem::createHardLink(const QString &existing, const QString &path)
{
    // Flag 0 links a symbolic link itself, without following it.
    return ::linkat(AT_FDCWD, encoded(existing).constData(), AT_FDCWD, encoded(path).constData(), 0)
        == 0;
}

std::optional<QString> LinuxFileSystem::readSymlink(const QString &path) const
{
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(encoded(path).constData(), target.data(), target.size());
    // readlink cuts a long target without an error, so a result that fills the 4096 bytes may be
    // incomplete and is refused; 4095 is the longest accepted.
    if (length < 0 || length >= target.size())
        return std::nullopt;
    target.truncate(length);
    return QFile::decodeName(target);
}

bool LinuxFileSystem::setMode(const QString &path, quint32 mode)
{
    // The mask drops the file type bits, so a whole st_mode can be passed.
    return ::fchmodat(AT_FDCWD, encoded(path).constData(), mode & 07777, AT_SYMLINK_NOFOLLOW) == 0;
}

bool LinuxFileSystem::setOwner(const QString &path, quint32 uid, quint32 gid)
{
    // Linux clears the set-id bits of an executable when its owner changes, so setMode has to come
    // after this call if they are to stay.
    return ::lchown(encoded(path).constData(), uid, gid) == 0;
}

bool LinuxFileSystem::setTimes(const QString &path, qint64 accessedNs, qint64 modifiedNs)
{
    const struct timespec times[2] = {timespecOf(accessedNs), timespecOf(modifiedNs)};
    return ::utimensat(AT_FDCWD, encoded(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool LinuxFileSystem::rename(const QString &from, const QString &to, RenameMode mode)
{
    // No flag means that to is overwritten in one step; RENAME_NOREPLACE fails if to exists, and
    // RENAME_EXCHANGE needs both to exist.
    unsigned int flags = 0;
    if (mode == RenameMode::NoReplace)
        flags = RENAME_NOREPLACE;
    else if (mode == RenameMode::Exchange)
        flags = RENAME_EXCHANGE;
    return ::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(),
                       flags) == 0;
}

bool LinuxFileSystem::removeEntry(const QString &path)
{
    const QByteArray name = encoded(path);
    if (::unlink(name.constData()) == 0)
        return true;
    // Linux refuses to unlink a folder with EISDIR (a link to a folder is unlinked itself).
    return errno == EISDIR && ::rmdir(name.constData()) == 0;
}

bool LinuxFileSystem::isImmutable(const QString &path) const
{
    const Descriptor fd(openForFlags(path));
    return fd.isOpen() && hasImmutableFlag(fd.get());
}

bool LinuxFileSystem::setImmutable(const QString &path, bool on)
{
    const Descriptor fd(openForFlags(path));
    return fd.isOpen() && setImmutableFlag(fd.get(), on) == 0;
}

bool LinuxFileSystem::appendToFile(const QString &path, const QByteArray &bytes)
{
    const Descriptor fd(::open(encoded(path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    return fd.isOpen() && writeAll(fd.get(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

bool LinuxFileSystem::sync(const QString &path)
{
    // A folder can be opened this way too; syncing it puts names made or renamed in it on the
    // disk.
    const Descriptor fd(::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    return fd.isOpen() && ::fsync(fd.get()) == 0;
}

std::unique_ptr<FileLock> LinuxFileSystem::lockFile(const QString &path, LockMode mode)
{
    const QByteArray name = encoded(path);
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK
        | (mode == LockMode::New ? O_CREAT | O_EXCL : 0);
    const int fd = ::open(name.constData(), flags, 0600);
    if (fd < 0)
        return nullptr;
    // The lock object owns fd before flock is tried, so a refused lock closes it on return.
    // LOCK_NB gives up at once instead of waiting; a null result thus covers both a file that
    // could not be opened and one that another holder has locked.
    auto lock = std::make_unique<LinuxFileLock>(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return lock;
}

} // namespace sefrin
