#include "booksearch.h"

#include "helpbook.h"
#include "pagetext.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

BookSearch::BookSearch(const FolderItem &helpFolder, const QString &query)
    : m_helpFolder(helpFolder)
    , m_query(query, Qt::CaseInsensitive)
{
}

QList<BookSearch::Hit> BookSearch::SearchTOC(const QDomDocument &contents, bool fullText)
{
    QList<Hit> hits;
    const QDomNodeList pages = contents.elementsByTagName(QStringLiteral("page"));
    for (int i = 0; i < pages.size(); ++i) {
        const QDomElement page = pages.at(i).toElement();
        const QString name = page.attribute(QStringLiteral("name"));
        const QString source = page.attribute(QStringLiteral("source"));
        const bool found = holdsQuery(name) || holdsQuery(page.attribute(QStringLiteral("key")))
            || holdsQuery(page.attribute(QStringLiteral("desc"))) || (fullText && SearchPage(source));
        if (found)
            hits.append({name, source});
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
