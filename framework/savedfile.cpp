#include "savedfile.h"

#include "filecalls.h"
#include "folderitem.h"
#include "system.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxLinkHops = 40;    // as the system's own limit on links in one path
constexpr int maxTemporaryTries = 100;
constexpr qsizetype temporarySuffixLength = 7; // ".XXXXXX"

// A failed step: the system's reason, or one of our own.
struct Failure
{
    QString reason;
};

Failure systemFailure(int error)
{
    return {qt_error_string(error)};
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// The file that path names once every symbolic link on it is followed: a link's target is
// replaced, the link itself stays.
QByteArray finalTarget(const QByteArray &path)
{
    QByteArray target = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info;
        if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        QByteArray link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.constData(), link.data(), link.size());
        if (length < 0)
            return target;
        link.truncate(length);
        target = link.startsWith('/') ? link : folderOf(target) + '/' + link;
        target = FolderItem::fromNativePath(target).NativePath();
    }
    return target; // a loop of links: opening it tells why
}

// The longest name the folder takes (255 on the usual file systems).
qsizetype longestName(const QByteArray &folder)
{
    const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : NAME_MAX;
}

// ".name.XXXXXX" beside the target, hidden, cut so that it fits the folder's longest name.
QByteArray temporaryName(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    const qsizetype room = longestName(folder) - 1 - temporarySuffixLength;
    QByteArray suffix = ".";
    for (qsizetype i = 1; i < temporarySuffixLength; ++i)
        suffix += char('a' + QRandomGenerator::global()->bounded(26));
    return folder + "/." + name.left(room) + suffix;
}

// The open temporary file; removed again unless kept.
class TemporaryFile
{
public:
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            fileCalls().close(m_fd);
        if (!m_path.isEmpty() && !m_kept)
            ::unlink(m_path.constData());
    }

    bool create(const QByteArray &target, Failure &failure)
    {
        for (int attempt = 0; attempt < maxTemporaryTries; ++attempt) {
            const QByteArray path = temporaryName(target);
            m_fd = fileCalls().open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        failure = systemFailure(errno);
        return false;
    }

    // The old file's permissions go to the new one; a new file has the usual ones.
    void takePermissionsOf(const struct stat &old)
    {
        ::fchmod(m_fd, old.st_mode & 07777);
    }

    bool write(const QByteArray &bytes, Failure &failure)
    {
        const char *next = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = fileCalls().write(m_fd, next, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                failure = systemFailure(written < 0 ? errno : ENOSPC);
                return false;
            }
            next += written;
            left -= written;
        }
        return true;
    }

    // Flushes the bytes to the disk and closes the file; a failure of either is a failed save.
    bool finish(Failure &failure)
    {
        if (fileCalls().fdatasync(m_fd) != 0) {
            failure = systemFailure(errno);
            return false;
        }
        const int fd = m_fd;
        m_fd = -1;
        if (fileCalls().close(fd) != 0) {
            failure = systemFailure(errno);
            return false;
        }
        return true;
    }

    bool renameTo(const QByteArray &target, Failure &failure)
    {
        if (fileCalls().rename(m_path.constData(), target.constData()) != 0) {
            failure = systemFailure(errno);
            return false;
        }
        m_kept = true;
        return true;
    }

private:
    int m_fd = -1;
    QByteArray m_path;
    bool m_kept = false;
};

// Makes the rename itself last: the folder's entry reaches the disk too. Not every file system
// can do this for a folder, and the new file is in place already, so nothing depends on it.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool save(const FolderItem &file, const QByteArray &bytes, Failure &failure)
{
    if (file.isNull()) {
        failure = {QStringLiteral("no file was chosen")};
        return false;
    }
    const QByteArray target = finalTarget(file.NativePath());
    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        failure = systemFailure(EISDIR);
        return false;
    }
    // Renaming over a device, a pipe or a socket would replace it with a plain file.
    if (exists && !S_ISREG(old.st_mode)) {
        failure = {QStringLiteral("it is not a regular file")};
        return false;
    }
    // The rename could replace a file that its owner made read-only: that stays refused.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        failure = systemFailure(errno);
        return false;
    }
    TemporaryFile temporary;
    if (!temporary.create(target, failure))
        return false;
    if (exists)
        temporary.takePermissionsOf(old);
    if (!temporary.write(bytes, failure) || !temporary.finish(failure)
        || !temporary.renameTo(target, failure))
        return false;
    syncFolder(folderOf(target));
    return true;
}

} // namespace

bool saveFile(const FolderItem &file, const QByteArray &bytes, QString *error)
{
    Failure failure;
    const bool saved = save(file, bytes, failure);
    const QByteArray target = file.isNull() ? QByteArray() : finalTarget(file.NativePath());
    if (!saved && target != file.NativePath())
        failure.reason += QStringLiteral(" (the link leads to \"%1\")").arg(QFile::decodeName(target));
    if (error)
        *error = saved ? QString() : failure.reason;
    return saved;
}

bool saveFileOrTell(const FolderItem &file, const QByteArray &bytes)
{
    QString reason;
    if (saveFile(file, bytes, &reason))
        return true;
    MsgBox(couldNotSaveMessage(file, reason));
    return false;
}

QString couldNotSaveMessage(const FolderItem &file, const QString &reason)
{
    return QStringLiteral("Could not save the file \"%1\": %2")
        .arg(QDir::toNativeSeparators(file.AbsolutePath()), reason);
}
