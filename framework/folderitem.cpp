#include "folderitem.h"

#include "textinputstream.h"
#include "textoutputstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FolderItem::FolderItem(const QString &path)
    : m_path(path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath())
{
}

QString FolderItem::Name() const
{
    return QFileInfo(m_path).fileName();
}

bool FolderItem::Exists() const
{
    return !isNull() && QFileInfo::exists(m_path);
}

bool FolderItem::Directory() const
{
    return !isNull() && QFileInfo(m_path).isDir();
}

bool FolderItem::IsReadable() const
{
    return !isNull() && QFileInfo(m_path).isReadable();
}

bool FolderItem::IsWriteable() const
{
    if (isNull())
        return false;
    const QFileInfo info(m_path);
    return info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable();
}

FolderItem FolderItem::Child(const QString &name) const
{
    const bool oneName = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/');
    if (isNull() || !oneName)
        return {};
    return FolderItem(QDir(m_path).filePath(name));
}

FolderItem FolderItem::Parent() const
{
    if (isNull() || QFileInfo(m_path).isRoot())
        return {};
    return FolderItem(QFileInfo(m_path).absolutePath());
}

namespace {

QStringList childNames(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDir::Name);
}

} // namespace

int FolderItem::Count() const
{
    return Directory() ? int(childNames(m_path).size()) : 0;
}

FolderItem FolderItem::Item(int index) const
{
    const QStringList names = Directory() ? childNames(m_path) : QStringList();
    if (index < 1 || index > names.size())
        return {};
    return Child(names.at(index - 1));
}

bool FolderItem::CreateAsFolder() const
{
    return !isNull() && QDir().mkpath(m_path);
}

bool FolderItem::Delete() const
{
    if (!Exists())
        return false;
    return Directory() ? QDir().rmdir(m_path) : QFile::remove(m_path);
}

bool FolderItem::CopyFileTo(const FolderItem &destination) const
{
    const QString target = destination.Directory() ? destination.Child(Name()).AbsolutePath()
                                                   : destination.AbsolutePath();
    return Exists() && !target.isEmpty() && QFile::copy(m_path, target);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const
{
    return TextInputStream::Open(*this);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const
{
    return TextOutputStream::Create(*this);
}

FolderItem GetFolderItem(const QString &path)
{
    return FolderItem(path);
}
