#pragma once

#include <QByteArray>

#include <vector>

// Archives written for tests with libarchive's writer: entries of every kind, links and
// devices among them, and names as given, however they climb.
namespace TestArchive {

struct Entry
{
    enum class Type { File, Folder, Symlink, Hardlink, CharDevice, Fifo };
    QByteArray path;
    Type type = Type::File;
    QByteArray data;   // a file's contents
    QByteArray target; // a link's target
};

enum class Format {
    Tar, // pax, ustar headers where they suffice
    Zip,
};

QByteArray write(Format format, const std::vector<Entry> &entries);

// A ustar header alone: it declares a file of that size whose data does not follow.
QByteArray tarHeaderDeclaring(const QByteArray &path, qint64 size);

} // namespace TestArchive
