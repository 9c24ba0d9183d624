#pragma once

#include <QByteArray>
#include <QString>

class FolderItem;
class QUrl;

// The files that a page of an HTML view is made of: the page itself, and the images and style
// sheets that it names, found beside it. With a root folder, only files inside it are read: a
// file outside, through a link too, reads as missing. A plain value, which any thread may
// read with.
class PageFiles
{
public:
    // What reading a file came to.
    enum class Problem {
        None,
        NotFound, // missing, no regular file, or outside the root
        TooLarge, // larger than TextInputStream::maximumBytes
        Unreadable,
    };
    struct Read
    {
        QByteArray bytes;
        Problem problem = Problem::None;
    };

    // Files anywhere.
    PageFiles() = default;
    // Files inside the folder only; a folder that does not exist admits none.
    explicit PageFiles(const FolderItem &root);

    Read read(const QString &path) const;
    // An image or style sheet that the page at the address names; empty when it cannot be read.
    QByteArray resource(const QUrl &page, const QUrl &name) const;

private:
    bool isInsideRoot(const QString &path) const;

    bool m_hasRoot = false;
    QString m_rootPath; // canonical
};
