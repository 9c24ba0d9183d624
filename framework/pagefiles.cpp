/*
 * Reads files whole after checking kind, root and size, and turns the names in a page into local
 * paths that pass the same checks. The root's canonical path is worked out once, at construction,
 * and compared with that of each file.
 */
#include "pagefiles.h"

#include "folderitem.h"
#include "textinputstream.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

PageFiles::PageFiles(const FolderItem &root)
    : m_hasRoot(!root.isNull())
    , m_rootPath(m_hasRoot ? QFileInfo(root.AbsolutePath()).canonicalFilePath() : QString())
{
}

PageFiles::Read PageFiles::read(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isFile() || !isInsideRoot(path))
        return {{}, Problem::NotFound};
    if (info.size() > TextInputStream::maximumBytes)
        return {{}, Problem::TooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Problem::Unreadable};
    // The limit applies again because the file may have grown since its size was checked.
    return {file.read(TextInputStream::maximumBytes), Problem::None};
}

QByteArray PageFiles::resource(const QUrl &page, const QUrl &name) const
{
    const QUrl address = page.resolved(name);
    return address.isLocalFile() ? read(address.toLocalFile()).bytes : QByteArray();
}

bool PageFiles::isInsideRoot(const QString &path) const
{
    if (!m_hasRoot)
        return true;
    // A root that does not exist admits nothing.
    if (m_rootPath.isEmpty())
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The added slash keeps siblings out: root "/a/page" must not admit "/a/pages/x".
    return canonical == m_rootPath || canonical.startsWith(m_rootPath + u'/');
}
