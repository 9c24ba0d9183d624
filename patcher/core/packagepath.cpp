/*
 * Plain text checks and joins for paths, made without looking at the disk. Each safety check comes
 * down to isSafeName applied to the parts between slashes, so one bad part refuses the whole path.
 * The joining and cutting functions check nothing, so a package's path has to pass its check
 * first.
 */
#include "packagepath.h"

#include <QStringList>

namespace sefrin {

bool isSafeName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(QChar(u'\0'));
}

bool isSafeRelativePath(const QString &path)
{
    // Only one leading slash is dropped: "//a" leaves "/a", whose empty first part is refused,
    // just as "a//b" and "a/" are.
    const QString body = path.startsWith(u'/') ? path.mid(1) : path;
    if (body.isEmpty())
        return false;
    const QStringList parts = body.split(u'/');
    for (const QString &part : parts) {
        if (!isSafeName(part))
            return false;
    }
    return true;
}

bool isSafeApplicationPath(const QString &path)
{
    return path == u"." || (path.startsWith(u'/') && isSafeRelativePath(path));
}

bool isSafeSpecialPath(const QString &path)
{
    if (path.startsWith(QStringLiteral("~/")))
        return isSafeRelativePath(path.mid(2));
    if (path.startsWith(QStringLiteral("@/"))) {
        QString rest = path.mid(2);
        while (rest.startsWith(QStringLiteral("@/")))
            rest = rest.mid(2);
        // A lone "@" left over, as from "@/@", names no file: resolveSpecialDestination would take
        // it for one more step up.
        return rest != u"@" && isSafeRelativePath(rest);
    }
    return path.startsWith(u'/') && isSafeRelativePath(path);
}

QString joinPath(const QString &folder, const QString &relative)
{
    QString left = folder;
    // The root keeps its slash, so "/" and "a" give "/a".
    while (left.size() > 1 && left.endsWith(u'/'))
        left.chop(1);
    QString right = relative;
    while (right.startsWith(u'/'))
        right.remove(0, 1);
    if (right.isEmpty())
        return left;
    if (left.isEmpty())
        return right;
    return left.endsWith(u'/') ? left + right : left + u'/' + right;
}

QString expandTilde(const QString &path, const QString &home)
{
    if (path == u"~")
        return home;
    if (path.startsWith(QStringLiteral("~/")))
        return joinPath(home, path.mid(2));
    return path;
}

QString lastPathComponent(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed.section(u'/', -1);
}

QString deletingLastPathComponent(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    // Without a slash the result is empty; for "/a" and for "/" it is "/".
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return trimmed.left(slash);
}

} // namespace sefrin
