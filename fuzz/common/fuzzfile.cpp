/*
 * Passes input bytes to file readers by rewriting one temporary file.
 */
#include "fuzzfile.h"

#include <QFile>

#include <cstdlib>

FuzzFile::FuzzFile(const char *name)
    : m_name(QString::fromLatin1(name))
{
}

FolderItem FuzzFile::holding(const std::uint8_t *data, std::size_t size) const
{
    QFile file(m_folder.filePath(m_name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    // Buffered bytes are flushed when file is destroyed on return, before the caller can read
    // them.
    return FolderItem(file.fileName());
}

FolderItem FuzzFile::folder() const
{
    return FolderItem(m_folder.path());
}
