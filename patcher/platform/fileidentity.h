#pragma once

// A file told apart from every other: its device, inode and birth time, as statx gives them.
// The file system's entries (FileInfo) and the record of what the privileged helper handed
// over both know files this way, so that one can find what the other names.

#include <sys/stat.h>

#include <compare>
#include <cstdint>

namespace sefrin {

struct FileIdentity {
    std::uint64_t device = 0; // major << 32 | minor
    std::uint64_t inode = 0;
    std::int64_t bornNs = 0; // 0 where the file system keeps no birth time

    friend auto operator<=>(const FileIdentity &, const FileIdentity &) = default;
};

FileIdentity identityOf(const struct statx &st);

} // namespace sefrin
