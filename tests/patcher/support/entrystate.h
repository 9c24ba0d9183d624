#pragma once

// What an entry is, as the tests of the privileged operations compare it before and after:
// its owner, group, mode (set-id bits included) and, for a file, its content.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <ostream>

namespace sefrin::testing {

struct EntryState {
    uid_t uid = 0;
    gid_t gid = 0;
    unsigned mode = 0;
    QByteArray content;

    friend bool operator==(const EntryState &, const EntryState &) = default;
};

void PrintTo(const EntryState &state, std::ostream *out);

// The entry at path itself (a link is not followed); a missing one is all zeros.
EntryState entryStateOf(const QString &path);

} // namespace sefrin::testing
