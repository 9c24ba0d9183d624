#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class TextInputStream;
class TextOutputStream;

// A file or folder named by its path, whether or not it exists. A default-constructed item is
// null (no file chosen). Copying an item copies the name only.
//
// The item keeps its path as the system's bytes, so that a name that is not UTF-8 still names
// its own file: every operation here works on those bytes. AbsolutePath and Name give the text
// to show (bytes that are not UTF-8 shown as replacement characters).
class FolderItem
{
public:
    FolderItem() = default;
    explicit FolderItem(const QString &path);
    // The item of a path given in the system's bytes.
    static FolderItem fromNativePath(const QByteArray &path);

    bool isNull() const { return m_path.isEmpty(); }
    QByteArray NativePath() const { return m_path; }
    QString AbsolutePath() const;
    QString Name() const;
    bool Exists() const;
    bool Directory() const;
    bool IsReadable() const;
    bool IsWriteable() const;

    // The item of that name inside this folder, existing or not. A name that is not one item's
    // name (empty, ".", "..", or holding a "/") names nothing: the item is null, so a name
    // from outside never reaches beyond the folder.
    FolderItem Child(const QString &name) const;
    // The folder that holds this item; null for the root.
    FolderItem Parent() const;
    // The items inside this folder, counted from 1, in name order.
    int Count() const;
    FolderItem Item(int index) const;

    bool CreateAsFolder() const;
    bool Delete() const;
    bool CopyFileTo(const FolderItem &destination) const;

    // Whole-text readers and writers; none when the file cannot be opened.
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;
    std::unique_ptr<TextOutputStream> CreateTextFile() const;

    bool operator==(const FolderItem &other) const = default;

private:
    QByteArray m_path; // absolute, without "." or ".." parts

};

// The item of the given path.
FolderItem GetFolderItem(const QString &path);
