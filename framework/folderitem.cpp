/*
 * Names files by an absolute, cleaned byte path and asks the system about them on each call, so
 * answers follow the disk and nothing is cached. Paths from callers pass through absoluteClean,
 * which fixes a relative path to the current folder of that moment. The null item has an empty
 * path; the queries answer false, zero or null for it, which lets calls such as Parent and Child
 * be chained without checks.
 */
#include "folderitem.h"

#include "textinputstream.h"
#include "textoutputstream.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The path made absolute and clean. The bytes go through Latin-1, which maps each byte to one
// character and back, so that cleaning (which only looks at "/" and ".") keeps every byte.
QByteArray absoluteClean(const QByteArray &path)
{
    QByteArray absolute = path;
    if (!absolute.startsWith('/'))
        absolute.prepend(QFile::encodeName(QDir::currentPath()) + '/');
    return QDir::cleanPath(QString::fromLatin1(absolute)).toLatin1();
}

bool statOf(const QByteArray &path, struct stat &info)
{
    // stat follows symbolic links, so a link whose target is gone counts as not existing.
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0;
}

QByteArray lastName(const QByteArray &path)
{
    // Without a slash the index is -1 and the whole path is returned; the root gives an empty
    // name.
    return path.mid(path.lastIndexOf('/') + 1);
}

std::vector<QByteArray> childNames(const QByteArray &path)
{
    std::vector<QByteArray> names;
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir promises no order, and Item's numbering needs one. The sort compares bytes, so "B"
    // comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

FolderItem::FolderItem(const QString &path)
    : m_path(path.isEmpty() ? QByteArray() : absoluteClean(QFile::encodeName(path)))
{
}

FolderItem FolderItem::fromNativePath(const QByteArray &path)
{
    FolderItem item;
    item.m_path = path.isEmpty() ? QByteArray() : absoluteClean(path);
    return item;
}

QString FolderItem::AbsolutePath() const
{
    return QFile::decodeName(m_path);
}

QString FolderItem::Name() const
{
    return QFile::decodeName(lastName(m_path));
}

bool FolderItem::Exists() const
{
    struct stat info;
    return statOf(m_path, info);
}

bool FolderItem::Directory() const
{
    struct stat info;
    return statOf(m_path, info) && S_ISDIR(info.st_mode);
}

bool FolderItem::IsReadable() const
{
    return !isNull() && ::access(m_path.constData(), R_OK) == 0;
}

bool FolderItem::IsWriteable() const
{
    if (isNull())
        return false;
    // A file not there yet is judged by its folder, which must exist and be writable.
    const QByteArray place = Exists() ? m_path : Parent().m_path;
    return !place.isEmpty() && ::access(place.constData(), W_OK) == 0;
}

FolderItem FolderItem::Child(const QString &name) const
{
    const bool oneName = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(u'/');
    if (isNull() || !oneName)
        return {};
    // The path is clean, and one name more keeps it so.
    FolderItem child;
    // The root already ends in a slash: "/" and "etc" give "/etc", not "//etc".
    child.m_path = (m_path == "/" ? m_path : m_path + '/') + QFile::encodeName(name);
    return child;
}

FolderItem FolderItem::Parent() const
{
    if (isNull() || m_path == "/")
        return {};
    const qsizetype slash = m_path.lastIndexOf('/');
    // "/usr/lib" gives "/usr"; for "/etc" the slash is at 0 and cutting there would leave the null
    // item, so the root is named outright.
    return fromNativePath(slash == 0 ? QByteArray("/") : m_path.left(slash));
}

int FolderItem::Count() const
{
    return Directory() ? int(childNames(m_path).size()) : 0;
}

FolderItem FolderItem::Item(int index) const
{
    // The folder is read again on each call, so an index can mean another item once files come or
    // go.
    const std::vector<QByteArray> names = Directory() ? childNames(m_path) : std::vector<QByteArray>();
    if (index < 1 || index > int(names.size()))
        return {};
    // Under the root this joins to "//etc", which fromNativePath cleans.
    return fromNativePath(m_path + '/' + names[index - 1]);
}

bool FolderItem::CreateAsFolder() const
{
    if (isNull())
        return false;
    if (Directory())
        return true;
    const FolderItem parent = Parent();
    // Missing parents are made first, from the top down; the recursion ends at the first folder
    // that exists.
    if (!parent.isNull() && !parent.CreateAsFolder())
        return false;
    // If something else made the folder in the meantime, that is success too; a plain file of that
    // name is not.
    return ::mkdir(m_path.constData(), 0777) == 0 || (errno == EEXIST && Directory());
}

bool FolderItem::Delete() const
{
    if (!Exists())
        return false;
    // rmdir removes only empty folders, so a folder with contents stays and the result is false.
    return (Directory() ? ::rmdir(m_path.constData()) : ::unlink(m_path.constData())) == 0;
}

bool FolderItem::CopyFileTo(const FolderItem &destination) const
{
    // Copying to an existing folder puts the file inside it under its own name. QFile::copy does
    // not overwrite, so an existing target file gives false.
    const QString target = destination.Directory() ? destination.Child(Name()).AbsolutePath()
                                                   : destination.AbsolutePath();
    return Exists() && !target.isEmpty() && QFile::copy(AbsolutePath(), target);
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
