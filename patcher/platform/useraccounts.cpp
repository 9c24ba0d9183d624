#include "useraccounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace sefrin {

namespace {

// The largest buffer a user or group entry may need; the lookups grow up to it on ERANGE.
constexpr std::size_t kMaxEntryBuffer = 1024 * 1024;

// Runs lookup (a getpwnam_r-like call) with buffer, grown as needed; true when the call
// succeeded. The entry's texts live in buffer.
template <typename Lookup>
bool lookUp(std::vector<char> &buffer, Lookup lookup)
{
    buffer.resize(4096);
    for (;;) {
        const int error = lookup(buffer.data(), buffer.size());
        if (error != ERANGE)
            return error == 0;
        if (buffer.size() >= kMaxEntryBuffer)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<uid_t> userNamed(const std::string &name)
{
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer;
    const bool ok = lookUp(buffer, [&](char *texts, std::size_t size) {
        return ::getpwnam_r(name.c_str(), &entry, texts, size, &found);
    });
    if (!ok || !found)
        return std::nullopt;
    return entry.pw_uid;
}

} // namespace

std::optional<gid_t> groupNamed(const std::string &name)
{
    struct group entry;
    struct group *found = nullptr;
    std::vector<char> buffer;
    const bool ok = lookUp(buffer, [&](char *texts, std::size_t size) {
        return ::getgrnam_r(name.c_str(), &entry, texts, size, &found);
    });
    if (!ok || !found)
        return std::nullopt;
    return entry.gr_gid;
}

std::optional<std::string> groupName(gid_t gid)
{
    struct group entry;
    struct group *found = nullptr;
    std::vector<char> buffer;
    const bool ok = lookUp(buffer, [&](char *texts, std::size_t size) {
        return ::getgrgid_r(gid, &entry, texts, size, &found);
    });
    if (!ok || !found)
        return std::nullopt;
    return std::string(entry.gr_name);
}

UserAccount currentUser()
{
    return userAccount(::getuid()).value_or(UserAccount{::getuid(), ::getgid(), {}});
}

std::optional<UserAccount> userAccount(uid_t uid)
{
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer;
    const bool ok = lookUp(buffer, [&](char *texts, std::size_t size) {
        return ::getpwuid_r(uid, &entry, texts, size, &found);
    });
    if (!ok || !found)
        return std::nullopt;
    return UserAccount{uid, entry.pw_gid, entry.pw_name};
}

std::optional<std::vector<gid_t>> groupsOf(const UserAccount &account)
{
    constexpr int kMaxGroups = 65536;
    std::vector<gid_t> groups(64);
    for (;;) {
        int count = int(groups.size());
        if (::getgrouplist(account.loginName.c_str(), account.gid, groups.data(), &count) >= 0) {
            groups.resize(std::size_t(count));
            return groups;
        }
        if (count <= int(groups.size()) || count > kMaxGroups)
            return std::nullopt;
        groups.resize(std::size_t(count));
    }
}

std::optional<OwnerIds> ownerIds(const std::string &owner)
{
    const std::size_t colon = owner.find(':');
    if (colon == std::string::npos || owner.find(':', colon + 1) != std::string::npos
        || owner.find('\0') != std::string::npos)
        return std::nullopt;
    const std::string user = owner.substr(0, colon);
    const std::string group = owner.substr(colon + 1);
    if (user.empty() || group.empty())
        return std::nullopt;
    const std::optional<uid_t> uid = userNamed(user);
    const std::optional<gid_t> gid = groupNamed(group);
    if (!uid || !gid)
        return std::nullopt;
    return OwnerIds{*uid, *gid};
}

} // namespace sefrin
