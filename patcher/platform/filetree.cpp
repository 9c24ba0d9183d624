/*
 * Deletes whole trees and checks relative paths component by component, through FileSystem calls
 * that look at a link itself and not at its target.
 */
#include "filetree.h"

#include "filesystem.h"

namespace sefrin {

bool removeTree(FileSystem &fileSystem, const QString &path)
{
    const FileInfo info = fileSystem.info(path, Follow::No);
    if (!info.exists())
        return true;
    bool removed = true;
    if (info.kind == EntryKind::Folder) {
        const std::optional<QStringList> names = fileSystem.listFolder(path, Follow::No);
        if (!names)
            return false;
        // The recursive call stands before "&& removed", so it still runs for the later names once
        // one has failed. The children go first because a folder has to be empty before it can be
        // removed.
        for (const QString &name : *names)
            removed = removeTree(fileSystem, path + u'/' + name) && removed;
    }
    return fileSystem.removeEntry(path) && removed;
}

} // namespace sefrin

namespace sefrin {

bool liesBeneathWithoutLinks(const FileSystem &fileSystem, const QString &folder,
                             const QString &relative)
{
    // SkipEmptyParts makes "a//b/" two parts, a and b, and drops a leading slash, so "/a" is
    // looked up beneath folder too.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    QString path = folder;
    for (const QString &part : parts) {
        if (part == u"." || part == u"..")
            return false;
        path += u'/' + part;
        const EntryKind kind = fileSystem.info(path, Follow::No).kind;
        if (kind == EntryKind::Missing || kind == EntryKind::Symlink)
            return false;
    }
    return true;
}

} // namespace sefrin

namespace sefrin {

bool parentsLieBeneathWithoutLinks(const FileSystem &fileSystem, const QString &folder,
                                   const QString &relative)
{
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    QString path = folder;
    // The bound leaves the last component out: for "a/b/c" the loop looks up a and a/b, while c is
    // just compared with the dot names below.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] == u"." || parts[i] == u"..")
            return false;
        path += u'/' + parts[i];
        const EntryKind kind = fileSystem.info(path, Follow::No).kind;
        if (kind == EntryKind::Missing)
            return true;
        if (kind != EntryKind::Folder)
            return false;
    }
    return parts.last() != u"." && parts.last() != u"..";
}

} // namespace sefrin
