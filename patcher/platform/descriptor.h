#pragma once

// A file descriptor that is closed when it goes out of scope, and whole reads and writes
// through one. Plain C++ over POSIX, shared by the file system and the privileged operations.

#include <unistd.h>

#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace sefrin {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// Writes all of bytes to fd, through short writes and interruptions; false on an error.
bool writeAll(int fd, std::string_view bytes);

// Reads fd to its end through interruptions, each time into piece, and hands every part read to
// take; false when a read fails or take refuses a part (errno tells why).
bool readToEnd(int fd, std::span<char> piece, const std::function<bool(std::string_view)> &take);

} // namespace sefrin
