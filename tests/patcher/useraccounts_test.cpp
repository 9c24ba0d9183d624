// The user database: the current user from the process itself, and owner texts taken only
// when both names exist.

#include "useraccounts.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace sefrin {
namespace {

TEST(UserAccounts, TheCurrentUserIsTheProcesssOwn)
{
    const UserAccount user = currentUser();
    EXPECT_EQ(user.uid, ::getuid());
    const struct passwd *entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(user.loginName, entry->pw_name);
}

TEST(UserAccounts, AnOwnerTextNamesAnExistingUserAndGroup)
{
    struct Case {
        const char *owner;
        bool named;
        uid_t uid;
        gid_t gid;
    } const cases[] = {
        {"root:root", true, 0, 0},
        {"nobody:nogroup", true, 65534, 65534},
        {"nobody:root", true, 65534, 0},
        {"65534:65534", false, 0, 0}, // ids are not names
        {"nosuchuser:root", false, 0, 0},
        {"root:nosuchgroup", false, 0, 0},
        {"root", false, 0, 0},
        {"root:", false, 0, 0},
        {":root", false, 0, 0},
        {"root:root:root", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        const std::optional<OwnerIds> ids = ownerIds(c.owner);
        ASSERT_EQ(ids.has_value(), c.named);
        if (ids) {
            EXPECT_EQ(ids->uid, c.uid);
            EXPECT_EQ(ids->gid, c.gid);
        }
    }
}

} // namespace
} // namespace sefrin
