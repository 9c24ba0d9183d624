#include "privilegedapplication.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace sefrin {

namespace {

using namespace PrivilegedRefusal;

// "/", the folders directly beneath it, and the folders of the system's trees /usr,
// /usr/local and /var.
bool isSystemFolder(const std::vector<std::string> &parts)
{
    const auto directlyBeneath = [&](std::initializer_list<std::string_view> tree) {
        return parts.size() == tree.size() + 1 && std::equal(tree.begin(), tree.end(), parts.begin());
    };
    return parts.size() <= 1 || directlyBeneath({"usr"}) || directlyBeneath({"usr", "local"})
        || directlyBeneath({"var"});
}

bool holdsControlCharacter(const std::string &path)
{
    return std::any_of(path.begin(), path.end(),
                       [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

// Whether the user could open every entry of the chain from the one before it by its name and
// reach the same entry, in a child process that has become the user (its own credentials
// only: the raw system calls change the calling thread alone, the only thread of the child).
bool userReaches(const std::vector<PrivilegedEntry> &chain, const PrivilegedCaller &caller)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::syscall(SYS_setgroups, caller.groups.size(), caller.groups.data()) != 0
            || ::syscall(SYS_setresgid, caller.gid, caller.gid, caller.gid) != 0
            || ::syscall(SYS_setresuid, caller.uid, caller.uid, caller.uid) != 0)
            ::_exit(1);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const int fd = ::openat(chain[i - 1].fd.get(), chain[i].name.c_str(),
                                    O_PATH | O_NOFOLLOW | O_CLOEXEC);
            struct statx st {};
            if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &st) != 0
                || st.stx_ino != chain[i].st.stx_ino || st.stx_dev_major != chain[i].st.stx_dev_major
                || st.stx_dev_minor != chain[i].st.stx_dev_minor)
                ::_exit(1);
            ::close(fd);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<PrivilegedEntry> openApplication(const std::string &path, const PrivilegedCaller &caller,
                                               std::string &reason)
{
    const std::optional<std::vector<std::string>> parts = componentsOf(path);
    if (!parts) {
        reason = kNotPlain;
        return std::nullopt;
    }
    if (holdsControlCharacter(path)) {
        reason = kControlCharacter;
        return std::nullopt;
    }
    if (isSystemFolder(*parts)) {
        reason = kSystemFolder;
        return std::nullopt;
    }
    std::vector<PrivilegedEntry> chain;
    std::optional<PrivilegedEntry> root = PrivilegedEntry::open(AT_FDCWD, "/", "/", reason);
    if (!root)
        return std::nullopt;
    chain.push_back(std::move(*root));
    for (const std::string &name : *parts) {
        std::optional<PrivilegedEntry> next = stepInto(chain.back(), name, reason);
        if (!next)
            return std::nullopt;
        chain.push_back(std::move(*next));
    }
    const PrivilegedEntry &application = chain.back();
    if (application.isLink()) {
        reason = kIsLink;
        return std::nullopt;
    }
    if (!application.isFolder() && !application.isFile()) {
        reason = kNotFolderOrFile;
        return std::nullopt;
    }
    if (caller.uid != 0 && !userReaches(chain, caller)) {
        reason = kUnreachable;
        return std::nullopt;
    }
    return std::move(chain.back());
}

} // namespace sefrin
