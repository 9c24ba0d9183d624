/*
 * Loops over read and write until the whole job is done, retrying calls that a signal interrupted.
 */
#include "descriptor.h"

#include <cerrno>

namespace sefrin {

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // A short write leaves a rest, which the next round sends.
        bytes.remove_prefix(std::size_t(put));
    }
    return true;
}

bool readToEnd(int fd, std::span<char> piece, const std::function<bool(std::string_view)> &take)
{
    for (;;) {
        // piece must not be empty: a read of zero bytes returns 0, which counts as the end.
        const ssize_t got = ::read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!take(std::string_view(piece.data(), std::size_t(got))))
            return false;
    }
}

} // namespace sefrin
