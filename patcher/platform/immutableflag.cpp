/*
 * Reads and changes the immutable bit of an open entry through ioctl, writing the other attribute
 * flags back as they were read.
 */
#include "immutableflag.h"

#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace sefrin {

namespace {

bool flagsUnsupported(int error)
{
    return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

} // namespace

bool hasImmutableFlag(int fd)
{
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0;
}

int setImmutableFlag(int fd, bool on)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return !on && flagsUnsupported(errno) ? 0 : errno;
    const int wanted = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // Nothing is written if the bit is already as asked, so that case does not need root.
    if (wanted != flags && ::ioctl(fd, FS_IOC_SETFLAGS, &wanted) != 0)
        return errno;
    return 0;
}

} // namespace sefrin
