#include "patcher/platform/privilegedoperations.h"

#include "patcher/platform/useraccounts.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace sefrin {

namespace {

constexpr char kApplicationNotPlain[] =
    "the application's path is not absolute or holds empty, \".\" or \"..\" components";
constexpr char kApplicationIsLink[] = "the application is a symbolic link";
constexpr char kNotInApplication[] = "not the application or an entry beneath it";
constexpr char kThroughLink[] = "the path passes through a symbolic link";
constexpr char kThroughNonFolder[] = "the path passes through something that is not a folder";
constexpr char kUnknownOwner[] = "the owner does not name an existing user and group";
constexpr char kNotAMode[] = "not a file mode";
constexpr char kLinkHasNoMode[] = "a symbolic link has no mode of its own";
constexpr char kNoProc[] = "the /proc file system is not mounted";

// Closes a descriptor when it goes out of scope.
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

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// An entry found without following a link: an O_PATH descriptor of the entry itself (of a
// link, not its target), what it was when opened, and its path for the report.
struct Entry {
    Descriptor fd;
    struct stat st {};
    std::string path;
};

std::string systemError(int error)
{
    return std::strerror(error);
}

std::string joinPath(const std::string &folder, const std::string &name)
{
    return folder == "/" ? folder + name : folder + '/' + name;
}

// The components of an absolute path in which every component is a real name.
std::optional<std::vector<std::string>> componentsOf(const std::string &path)
{
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    if (path == "/")
        return parts;
    std::size_t start = 1;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        parts.push_back(part);
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

bool beginsWith(const std::vector<std::string> &parts, const std::vector<std::string> &prefix)
{
    return parts.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

std::optional<Entry> openEntry(int folder, const std::string &name, std::string path,
                               std::string &reason)
{
    Entry entry;
    entry.fd = Descriptor(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.fd.isOpen() || ::fstat(entry.fd.get(), &entry.st) != 0) {
        reason = systemError(errno);
        return std::nullopt;
    }
    entry.path = std::move(path);
    return entry;
}

// The entry that the components below lead to from the application, one component at a time.
std::optional<Entry> walkBeneath(const Entry &application, std::span<const std::string> below,
                                 std::string &reason)
{
    Entry current;
    current.fd = Descriptor(::fcntl(application.fd.get(), F_DUPFD_CLOEXEC, 0));
    current.st = application.st;
    current.path = application.path;
    if (!current.fd.isOpen()) {
        reason = systemError(errno);
        return std::nullopt;
    }
    for (const std::string &name : below) {
        if (!S_ISDIR(current.st.st_mode)) {
            reason = S_ISLNK(current.st.st_mode) ? kThroughLink : kThroughNonFolder;
            return std::nullopt;
        }
        std::optional<Entry> next = openEntry(current.fd.get(), name,
                                              joinPath(current.path, name), reason);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    return current;
}

// The entry an O_PATH descriptor holds, by its /proc name: the same inode, whatever has
// happened to its path since it was found.
std::string procPath(const Entry &entry)
{
    return "/proc/self/fd/" + std::to_string(entry.fd.get());
}

std::string procFailure(int error)
{
    return error == ENOENT ? std::string(kNoProc) : systemError(error);
}

std::optional<std::vector<std::string>> namesIn(const Entry &folder, std::string &reason)
{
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
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        reason = systemError(error);
        return std::nullopt;
    }
    return names;
}

bool flagsUnsupported(int error)
{
    return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS;
}

// A change of one entry: the reason when it failed.
using EntryChange = std::function<std::optional<std::string>(const Entry &)>;

std::optional<std::string> clearLockedFlag(const Entry &entry)
{
    const bool folder = S_ISDIR(entry.st.st_mode);
    if (!folder && !S_ISREG(entry.st.st_mode))
        return std::nullopt; // links and special files carry no flag reachable without opening them
    const Descriptor fd(::open(procPath(entry).c_str(),
                               O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
                                   | (folder ? O_DIRECTORY : 0)));
    if (!fd.isOpen())
        return procFailure(errno);
    int flags = 0;
    if (::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) {
        if (flagsUnsupported(errno))
            return std::nullopt; // a file system without the flag: nothing is locked
        return systemError(errno);
    }
    if ((flags & FS_IMMUTABLE_FL) == 0)
        return std::nullopt;
    flags &= ~FS_IMMUTABLE_FL;
    if (::ioctl(fd.get(), FS_IOC_SETFLAGS, &flags) != 0)
        return systemError(errno);
    return std::nullopt;
}

std::optional<std::string> giveTo(const Entry &entry, OwnerIds owner)
{
    if (::fchownat(entry.fd.get(), "", owner.uid, owner.gid, AT_EMPTY_PATH) != 0)
        return systemError(errno);
    return std::nullopt;
}

std::optional<std::string> setMode(const Entry &entry, unsigned mode)
{
    if (S_ISLNK(entry.st.st_mode))
        return kLinkHasNoMode;
    if (::chmod(procPath(entry).c_str(), mode) != 0)
        return procFailure(errno);
    return std::nullopt;
}

// Changes the entry and, for a folder, everything below it, entering no link.
void changeTree(const Entry &entry, int depth, const EntryChange &change, PrivilegedResult &result)
{
    if (const std::optional<std::string> reason = change(entry))
        result.addFailure(entry.path, *reason);
    if (!S_ISDIR(entry.st.st_mode))
        return;
    if (depth >= kMaxPrivilegedDepth) {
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
        if (const std::optional<Entry> child = openEntry(entry.fd.get(), name, path, reason))
            changeTree(*child, depth + 1, change, result);
        else
            result.addFailure(path, reason);
    }
}

class RequestPerformer {
public:
    RequestPerformer(const Entry &application, std::vector<std::string> applicationParts)
        : m_application(application), m_applicationParts(std::move(applicationParts))
    {
    }

    PrivilegedResult perform(const PrivilegedOperation &operation) const
    {
        PrivilegedResult result;
        const auto failed = [&](const std::string &reason) {
            result.addFailure(operation.path, reason);
            return result;
        };
        std::optional<OwnerIds> owner;
        if (operation.action == PrivilegedAction::ChangeOwner
            && !(owner = ownerIds(operation.owner)))
            return failed(kUnknownOwner);
        if (operation.action == PrivilegedAction::ChangeMode
            && operation.mode > PrivilegedOperation::kMaxMode)
            return failed(kNotAMode);
        const std::optional<std::vector<std::string>> parts = componentsOf(operation.path);
        if (!parts || !beginsWith(*parts, m_applicationParts))
            return failed(kNotInApplication);
        std::string reason;
        const std::optional<Entry> entry = walkBeneath(
            m_application, std::span(*parts).subspan(m_applicationParts.size()), reason);
        if (!entry)
            return failed(reason);
        switch (operation.action) {
        case PrivilegedAction::ClearLocked:
            changeTree(*entry, 0, clearLockedFlag, result);
            break;
        case PrivilegedAction::ChangeOwner:
            changeTree(*entry, 0, [ids = *owner](const Entry &e) { return giveTo(e, ids); }, result);
            break;
        case PrivilegedAction::ChangeMode:
            if (const std::optional<std::string> why = setMode(*entry, operation.mode))
                result.addFailure(entry->path, *why);
            break;
        }
        return result;
    }

private:
    const Entry &m_application;
    const std::vector<std::string> m_applicationParts;
};

} // namespace

std::vector<PrivilegedResult> performPrivileged(const PrivilegedRequest &request)
{
    std::optional<std::vector<std::string>> applicationParts = componentsOf(request.application);
    if (!applicationParts)
        return everyOperationFailed(request, kApplicationNotPlain);
    std::string reason;
    const std::optional<Entry> application =
        openEntry(AT_FDCWD, request.application, request.application, reason);
    if (!application)
        return everyOperationFailed(request, reason);
    if (S_ISLNK(application->st.st_mode))
        return everyOperationFailed(request, kApplicationIsLink);

    const RequestPerformer performer(*application, std::move(*applicationParts));
    std::set<std::string> failedPaths;
    std::vector<PrivilegedResult> results;
    for (const PrivilegedOperation &operation : request.operations) {
        PrivilegedResult result;
        if (failedPaths.contains(operation.path))
            result.addFailure(operation.path, PrivilegedReason::kEarlierStepFailed);
        else
            result = performer.perform(operation);
        if (!result.succeeded())
            failedPaths.insert(operation.path);
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace sefrin
