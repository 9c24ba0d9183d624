#pragma once

#include "folderitem.h"
#include "htmlview.h"
#include "openfolder.h"
#include "plaintextfilter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

class BookDocument;

// One search of the help book for a query, as the help window's search pane runs it: the
// pages of the contents whose name, key or description holds the query or, when the page text
// is searched too, whose plain text does, letter case ignored and the query taken as typed (a
// phrase matches only whole). The search reads the pages from disk every time and keeps
// nothing: a page whose attributes match is not read, every other page once.
//
// The help folder is opened once for the search, and each page is read through it; a page's
// bytes are first looked through for the stretches of the query that its plain text would
// show as they stand (PlainTextFilter), and only a page that holds them all is decoded and
// turned into plain text.
class BookSearch
{
public:
    // A page found: its name and its source, as the contents give them.
    struct Hit
    {
        QString name;
        QString source;
    };

    BookSearch(const FolderItem &helpFolder, const QString &query);

    // The hits among the page elements of the contents, at any depth, in document order; a
    // page listed twice is found twice. fullText: the page text is searched too.
    QList<Hit> SearchTOC(const BookDocument &contents, bool fullText);
    // Whether the page that a source names holds the query in its plain text. Only a page of
    // the book can: anchors, addresses and script links, missing, unreadable and other files
    // hold nothing.
    bool SearchPage(const QString &source);

    // How many page files this search has read so far.
    int pagesRead() const { return m_pagesRead; }

private:
    bool holdsQuery(QStringView text) const { return m_query.indexIn(text) >= 0; }
    // Reads a text or HTML page of the book into m_bytes; false when it is not one or cannot
    // be read.
    bool readPage(const FolderItem &page, HtmlView::FileKind kind);
    bool pageHolds(HtmlView::FileKind kind);
    // Makes the text of the HTML page read as far as the decoder has gone, and a part more;
    // false when all of it is made.
    bool decodeMore(QStringDecoder &decoder, qsizetype &decoded);

    const FolderItem m_helpFolder;
    const OpenFolder m_folder;
    const QByteArray m_folderPath; // with a "/" at its end
    const QStringMatcher m_query;
    const PlainTextFilter m_filter;
    int m_pagesRead = 0;
    // The page read, its text and its plain text: one each for the search, which keep their
    // room from page to page.
    QByteArray m_bytes;
    QString m_text;
    QString m_plain;
};
