/*
 * Holds a descriptor of a folder and opens files relative to it with openat2, so that the kernel
 * itself keeps each path below the folder. A null folder, or one that cannot be opened, leaves the
 * descriptor at -1, and every read then answers NoFile.
 */
#include "openfolder.h"

#include "folderitem.h"
#include "textinputstream.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

OpenFolder::OpenFolder(const FolderItem &folder)
    : m_descriptor(folder.isNull() ? -1 : ::open(folder.NativePath().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

OpenFolder::~OpenFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

OpenFolder::Read OpenFolder::ReadTextFile(const QByteArray &path, QByteArray &bytes) const
{
    bytes.truncate(0);
    if (m_descriptor < 0 || path.isEmpty() || path.startsWith('/'))
        return Read::NoFile;
    open_how how{};
    how.flags = std::uint64_t(O_RDONLY | TextInputStream::openFlags());
    // A path that leaves the folder fails with an error other than ENOENT or ENOTDIR, and so ends
    // as Undecided.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    // A rename elsewhere in the folder while the path is followed makes the system ask again.
    constexpr int attempts = 4;
    long fd = -1;
    for (int attempt = 0; attempt < attempts && fd < 0; ++attempt) {
        fd = ::syscall(SYS_openat2, m_descriptor, path.constData(), &how, sizeof how);
        if (fd < 0 && errno != EINTR && errno != EAGAIN)
            break;
    }
    // errno still belongs to the last openat2 call here; another call in between could change it.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Read::NoFile : Read::Undecided;
    return TextInputStream::ReadDescriptor(int(fd), bytes) ? Read::Done : Read::NoFile;
}
