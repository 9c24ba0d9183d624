#pragma once

// The Mac's locked flag on Linux: the immutable attribute (FS_IOC_GETFLAGS / FS_IOC_SETFLAGS)
// of a file or folder open for reading. Setting or clearing it takes root. A file system
// without the attribute counts as unlocked. Plain C++, shared by the file system and the
// privileged operations.

namespace sefrin {

// Whether the entry open at fd is locked; false where the flag cannot be read.
bool hasImmutableFlag(int fd);

// Sets or clears the flag of the entry open at fd: 0 once it is as asked (clearing succeeds
// where the file system has no flag), otherwise the system's error number.
int setImmutableFlag(int fd, bool on);

} // namespace sefrin
