/*
 * Records a folder tree as a map from relative path to entry, so that two states can be compared
 * in a test. The recursive walk fills one shared map, snapshotOf then clears the root folder's
 * time, and differences walks both maps to report paths that are gone, changed or new.
 */
#include "treesnapshot.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace sefrin::testing {

namespace {

void addEntry(const QString &path, const QString &relative, const QString &skipPrefix,
              TreeSnapshot &snapshot)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // lstat describes a link itself, so a link to a folder is recorded as a link and never walked
    // into. A path that cannot be examined adds no entry, which is how a missing root gives an
    // empty map.
    if (::lstat(name.constData(), &st) != 0)
        return;
    EntrySnapshot entry;
    entry.mode = st.st_mode & 07777;
    entry.owner = st.st_uid;
    entry.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (S_ISLNK(st.st_mode)) {
        entry.kind = 'l';
        char target[4096];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        entry.bytes = QByteArray(target, length > 0 ? int(length) : 0);
    } else if (S_ISDIR(st.st_mode)) {
        entry.kind = 'd';
        const QStringList names = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &child : names) {
            // Each string starts with the empty string, so without the first test an empty
            // skipPrefix would leave out every child.
            if (skipPrefix.isEmpty() || !child.startsWith(skipPrefix))
                addEntry(path + u'/' + child, relative + u'/' + child, skipPrefix, snapshot);
        }
    } else {
        entry.kind = 'f';
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            entry.bytes = file.readAll();
    }
    snapshot[relative] = entry;
}

} // namespace

TreeSnapshot snapshotOf(const QString &path, const QString &skipPrefix)
{
    TreeSnapshot snapshot;
    addEntry(path, QString(), skipPrefix, snapshot);
    // A run works beside the application: the folder that holds it changes its time.
    if (snapshot.count(QString()) && snapshot[QString()].kind == 'd')
        snapshot[QString()].modifiedNs = 0;
    return snapshot;
}

QString differences(const TreeSnapshot &before, const TreeSnapshot &after)
{
    QString lines;
    for (const auto &[path, entry] : before) {
        const auto found = after.find(path);
        if (found == after.end())
            lines += QStringLiteral("gone: %1\n").arg(path);
        else if (!(found->second == entry))
            lines += QStringLiteral("changed: %1\n").arg(path);
    }
    // The first pass sees only paths known before; this one finds those that appeared since.
    for (const auto &[path, entry] : after) {
        if (!before.count(path))
            lines += QStringLiteral("new: %1\n").arg(path);
    }
    return lines;
}

} // namespace sefrin::testing
