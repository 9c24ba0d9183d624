/*
 * Opens file system entries as descriptors and walks from one to the next, so that later steps
 * start from the entry that was examined even if its path has been renamed or replaced since.
 * stepInto goes down one component and refuses to pass through a link, walkBeneath repeats that
 * for a list of names, and visitTree recurses through a whole tree. Opening and stepping give
 * nullopt with a reason, whereas the tree walk records failures in the result and carries on.
 */
#include "privilegedentry.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace sefrin {

namespace {

constexpr char kThroughLink[] = "the path passes through a symbolic link";
constexpr char kThroughNonFolder[] = "the path passes through something that is not a folder";

std::optional<std::vector<std::string>> namesIn(const PrivilegedEntry &folder, std::string &reason)
{
    // An O_PATH descriptor cannot be read, so "." is opened relative to it to get a readable one
    // for the same folder. fdopendir takes that one over, which is why it is closed by hand only
    // on failure, after errno has been used.
    const int fd = ::openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        reason = systemError(errno);
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const struct dirent *item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // readdir returns null both at the end and on an error; only errno tells them apart, and
    // closedir may change it.
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        reason = systemError(error);
        return std::nullopt;
    }
    return names;
}

// Visits a folder before its contents. The names in below lead from the top entry to this one and
// are empty for the top itself; each push is undone once that child's subtree is finished.
void visitBelow(const PrivilegedEntry &entry, std::vector<std::string> &below,
                const EntryVisit &visit, PrivilegedResult &result)
{
    visit(entry, below);
    if (!entry.isFolder())
        return;
    // A folder at the limit has itself been visited, but its contents are skipped and reported as
    // one failure.
    if (below.size() >= std::size_t(kMaxPrivilegedDepth)) {
        result.addFailure(entry.path, kTooDeepReason);
        return;
    }
    std::string reason;
    const std::optional<std::vector<std::string>> names = namesIn(entry, reason);
    if (!names) {
        result.addFailure(entry.path, reason);
        return;
    }
    for (const std::string &name : *names) {
        const std::string path = joinPath(entry.path, name);
        std::optional<PrivilegedEntry> child = PrivilegedEntry::open(entry.fd.get(), name, path, reason);
        if (!child) {
            result.addFailure(path, reason);
            continue;
        }
        below.push_back(name);
        visitBelow(*child, below, visit, result);
        below.pop_back();
    }
}

} // namespace

std::string systemError(int error)
{
    return std::strerror(error);
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    return folder == "/" ? folder + name : folder + '/' + name;
}

std::optional<std::vector<std::string>> componentsOf(const std::string &path)
{
    // A NUL would cut the path short in the system calls, so they would open something other than
    // what was checked.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    if (path == "/")
        return parts;
    std::size_t start = 1;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        // "/a/b" gives "a" and "b", while "/a//b" and "/a/" are refused for their empty part.
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        parts.push_back(part);
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

std::string PrivilegedEntry::procPath() const
{
    return "/proc/self/fd/" + std::to_string(fd.get());
}

std::optional<PrivilegedEntry> PrivilegedEntry::open(int folder, const std::string &name,
                                                     std::string path, std::string &reason)
{
    PrivilegedEntry entry;
    // With O_PATH and O_NOFOLLOW a link is opened as itself, so callers can recognise it from st.
    entry.fd = Descriptor(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    // The parent is duplicated so that the entry owns its own descriptor and outlives the
    // caller's.
    if (entry.fd.isOpen() && folder != AT_FDCWD)
        entry.folder = Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!entry.fd.isOpen() || (folder != AT_FDCWD && !entry.folder.isOpen())
        || ::statx(entry.fd.get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW,
                   STATX_BASIC_STATS | STATX_BTIME, &entry.st) != 0) {
        reason = systemError(errno);
        return std::nullopt;
    }
    entry.name = name;
    entry.path = std::move(path);
    return entry;
}

std::optional<PrivilegedEntry> stepInto(const PrivilegedEntry &folder, const std::string &name,
                                        std::string &reason)
{
    if (!folder.isFolder()) {
        reason = folder.isLink() ? kThroughLink : kThroughNonFolder;
        return std::nullopt;
    }
    return PrivilegedEntry::open(folder.fd.get(), name, joinPath(folder.path, name), reason);
}

std::optional<PrivilegedEntry> walkBeneath(const PrivilegedEntry &entry,
                                           std::span<const std::string> below, std::string &reason)
{
    // Starts from a duplicate, leaving the caller's entry untouched; with no names below, that
    // duplicate is the result.
    PrivilegedEntry current;
    current.fd = Descriptor(::fcntl(entry.fd.get(), F_DUPFD_CLOEXEC, 0));
    if (entry.folder.isOpen())
        current.folder = Descriptor(::fcntl(entry.folder.get(), F_DUPFD_CLOEXEC, 0));
    current.name = entry.name;
    current.st = entry.st;
    current.path = entry.path;
    if (!current.fd.isOpen()) {
        reason = systemError(errno);
        return std::nullopt;
    }
    for (const std::string &name : below) {
        std::optional<PrivilegedEntry> next = stepInto(current, name, reason);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

void visitTree(const PrivilegedEntry &entry, const EntryVisit &visit, PrivilegedResult &result)
{
    std::vector<std::string> below;
    visitBelow(entry, below, visit, result);
}

} // namespace sefrin
