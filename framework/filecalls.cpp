/*
 * Holds the replaceable table of system calls.
 */
#include "filecalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

FileCalls systemFileCalls()
{
    return {
        [](const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        ::write,
        ::fdatasync,
        ::close,
        ::rename,
    };
}

FileCalls &fileCalls()
{
    static FileCalls calls = systemFileCalls();
    return calls;
}
