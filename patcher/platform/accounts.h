#pragma once

// The user accounts the applier needs to know: who runs it (in place of the Mac's id tool, so a
// failing tool can never make the user root) and the numeric ids behind owner and group names.

#include <QString>

#include <optional>

namespace sefrin {

struct Account {
    quint32 userId = 0;
    quint32 groupId = 0; // the user's primary group
    QString loginName;   // empty when the system knows no name for the user
};

// The user who runs the applier, taken from the process itself.
Account currentAccount();

std::optional<quint32> userIdNamed(const QString &name);
std::optional<quint32> groupIdNamed(const QString &name);

} // namespace sefrin
