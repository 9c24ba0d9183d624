#pragma once

// Everything that a folder holds, to tell whether a run left it exactly as it was: for each
// entry beneath it (side files, links and folders included) its kind, bytes, mode, owner,
// modification time and, for a link, its target.

#include <QByteArray>
#include <QString>

#include <map>

namespace sefrin::testing {

struct EntrySnapshot {
    char kind = '?'; // 'f' file, 'd' folder, 'l' link
    QByteArray bytes; // a file's content, a link's target
    quint32 mode = 0;
    quint32 owner = 0;
    qint64 modifiedNs = 0;

    friend bool operator==(const EntrySnapshot &, const EntrySnapshot &) = default;
};

using TreeSnapshot = std::map<QString, EntrySnapshot>;

// The entries beneath path (path itself included, as "", without its time when it is a
// folder), or an empty map when nothing is there. Names that begin with skipPrefix, at any
// depth, are left out.
TreeSnapshot snapshotOf(const QString &path, const QString &skipPrefix = QString());

// One line per entry that differs, for a test's failure message.
QString differences(const TreeSnapshot &before, const TreeSnapshot &after);

} // namespace sefrin::testing
