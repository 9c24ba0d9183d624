#pragma once

#include "folderitem.h"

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

    const FolderItem m_helpFolder;
    const QStringMatcher m_query;
    int m_pagesRead = 0;
};
