#pragma once

#include "bookdocument.h"
#include "folderitem.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A help book written into a temporary folder for the benchmarks: a contents file that lists
// every page in chapters of fifty, an empty index, the pages and the book's style sheet.
//
// Two shapes: small pages of about 2 KB of plain prose, and pages shaped like those of a real
// book made by a writing tool, which carry a class on nearly every element and share one
// style sheet of some 600 rules of which each page uses a few dozen: headings, paragraphs
// with spans, links and character references, tables, lists, pictures, comments.
class GeneratedBook
{
public:
    enum class Shape { Small, Real };

    GeneratedBook(int pages, Shape shape, qsizetype pageBytes);

    FolderItem helpFolder() const { return FolderItem(m_folder.path()); }
    QString pagePath(int page) const { return m_folder.filePath(sourceOf(page)); }
    const BookDocument &toc() const { return m_toc; }

    // A page of the real shape with about that many bytes; every page holds the phrase
    // "how the electrodes move" and its own "station <1000 + page>".
    static QByteArray realPage(int page, qsizetype bytes);
    // The style sheet that such pages link to, "../book.css" beside their chapters.
    static QByteArray styleSheet();
    // A file of the book, written.
    void write(const QString &path, const QByteArray &bytes) const;

private:
    static QString sourceOf(int page);

    QTemporaryDir m_folder;
    BookDocument m_toc;
};
