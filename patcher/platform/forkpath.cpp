/*
 * Translates between a file's path, the path of its resource fork and the name of its side file by
 * text alone, without asking the file system.
 */
#include "forkpath.h"

namespace sefrin {

ForkPath parseForkPath(const QString &path)
{
    // The length test keeps the bare suffix a data path, since cutting it would leave an empty
    // file name.
    const QString suffix = QString::fromLatin1(kResourceForkSuffix);
    if (path.endsWith(suffix) && path.size() > suffix.size())
        return {path.left(path.size() - suffix.size()), Fork::Resource};
    return {path, Fork::Data};
}

QString resourceForkPath(const QString &file)
{
    return file + QString::fromLatin1(kResourceForkSuffix);
}

QString sideFilePath(const QString &file)
{
    // Without a slash lastIndexOf gives -1, so "b" becomes "._b".
    const qsizetype slash = file.lastIndexOf(u'/');
    const QString name = file.mid(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return file.left(slash + 1) + QStringLiteral("._") + name;
}

bool isSideFileName(const QString &name)
{
    return name.size() > 2 && name.startsWith(QStringLiteral("._"));
}

} // namespace sefrin
