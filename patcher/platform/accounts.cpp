#include "patcher/platform/accounts.h"

#include <QByteArray>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace sefrin {

namespace {

constexpr size_t kLookupBuffer = 16384;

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
        account.groupId = found->pw_gid;
        account.loginName = QString::fromLocal8Bit(found->pw_name);
    }
    return account;
}

std::optional<quint32> userIdNamed(const QString &name)
{
    struct passwd entry;
    struct passwd *found = nullptr;
    std::vector<char> buffer(kLookupBuffer);
    const QByteArray text = name.toLocal8Bit();
    if (text.isEmpty()
        || ::getpwnam_r(text.constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || !found)
        return std::nullopt;
    return found->pw_uid;
}

std::optional<quint32> groupIdNamed(const QString &name)
{
    struct group entry;
    struct group *found = nullptr;
    std::vector<char> buffer(kLookupBuffer);
    const QByteArray text = name.toLocal8Bit();
    if (text.isEmpty()
        || ::getgrnam_r(text.constData(), &entry, buffer.data(), buffer.size(), &found) != 0
        || !found)
        return std::nullopt;
    return found->gr_gid;
}

} // namespace sefrin
