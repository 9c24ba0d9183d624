#pragma once

#include <sys/types.h>

// The system calls through which the program writes and reads its files. The program uses the
// system's own; a test replaces single calls to make a save fail at any step, as a full disk, a
// failing device or a read-only place would, and puts them back when it ends.
struct FileCalls
{
    int (*open)(const char *path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void *bytes, size_t count);
    int (*fdatasync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char *from, const char *to);
};

// The calls in use: the system's unless a test has replaced some.
FileCalls &fileCalls();
// The system's own calls.
FileCalls systemFileCalls();
