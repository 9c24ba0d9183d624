/*
 * Looks up user and group ids in the system's account database with the reentrant calls, each with
 * its own buffer. One template serves both name lookups, and a failed lookup gives nullopt, never
 * id 0, which is root.
 */
#include "patcher/platform/accounts.h"

#include <QByteArray>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace sefrin {

namespace {

constexpr size_t kLookupBuffer = 16384;

// The id of the account database's entry for name, through a getpwnam_r-like lookup.
template <typename Entry, typename Lookup, typename Id>
std::optional<quint32> idNamed(const QString &name, Lookup lookup, Id Entry::*id)
{
    Entry entry;
    Entry *found = nullptr;
    std::vector<char> buffer(kLookupBuffer);
    const QByteArray text = name.toLocal8Bit();
    // The lookup also returns 0 for a name it does not know and just leaves found null, so both
    // are tested.
    if (text.isEmpty() || lookup(text.constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || !found)
        return std::nullopt;
    return found->*id;
}

} // namespace

Account currentAccount()
{
    Account account;
    account.userId = ::getuid();
    account.groupId = ::getgid();
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer(kLookupBuffer);
    if (::getpwuid_r(account.userId, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The database's primary group replaces the process's real group, which stays as the
        // fallback when the user has no entry.
        account.groupId = found->pw_gid;
        account.loginName = QString::fromLocal8Bit(found->pw_name);
    }
    return account;
}

std::optional<quint32> userIdNamed(const QString &name)
{
    return idNamed<struct passwd>(name, ::getpwnam_r, &passwd::pw_uid);
}

std::optional<quint32> groupIdNamed(const QString &name)
{
    return idNamed<struct group>(name, ::getgrnam_r, &group::gr_gid);
}

} // namespace sefrin
