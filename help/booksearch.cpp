#include "booksearch.h"

#include "bookdocument.h"
#include "helpbook.h"
#include "pagetext.h"

BookSearch::BookSearch(const FolderItem &helpFolder, const QString &query)
    : m_helpFolder(helpFolder)
    , m_query(query, Qt::CaseInsensitive)
{
}

QList<BookSearch::Hit> BookSearch::SearchTOC(const BookDocument &contents, bool fullText)
{
    QList<Hit> hits;
    for (qsizetype i = 0; i < contents.elementCount(); ++i) {
        const BookDocument::Element page = contents.element(i);
        if (!HelpBook::isSearchedPage(page))
            continue;
        const bool found = holdsQuery(page.name()) || holdsQuery(page.key()) || holdsQuery(page.desc())
            || (fullText && SearchPage(page.source().toString()));
        if (found)
            hits.append({page.name().toString(), page.source().toString()});
    }
    return hits;
}

bool BookSearch::SearchPage(const QString &source)
{
    if (HelpBook::formOf(source) != HelpBook::SourceForm::PagePath)
        return false;
    const HelpBook::PageLookup lookup = HelpBook::followPagePath(m_helpFolder, source);
    if (lookup.item.isNull() || !lookup.item.Exists())
        return false;
    const std::optional<QString> text = HelpBook::pageText(m_helpFolder, lookup.item);
    if (!text)
        return false;
    ++m_pagesRead;
    return holdsQuery(PageText::StripHTML(*text));
}
