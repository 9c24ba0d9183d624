#include "booksearch.h"

#include "bookdocument.h"
#include "helpbook.h"
#include "pagetext.h"

#include <algorithm>

BookSearch::BookSearch(const FolderItem &helpFolder, const QString &query)
    : m_helpFolder(helpFolder)
    , m_folder(helpFolder)
    , m_folderPath(helpFolder.NativePath().endsWith('/') ? helpFolder.NativePath() : helpFolder.NativePath() + '/')
    , m_query(query, Qt::CaseInsensitive)
    , m_filter(query)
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
    const FolderItem page = HelpBook::followPagePath(m_helpFolder, source).item;
    const HtmlView::FileKind kind = HtmlView::kindOf(page.Name());
    if (page.isNull() || !readPage(page, kind))
        return false;
    ++m_pagesRead;
    return pageHolds(kind);
}

// The page's path below the help folder is read through the folder, which keeps it inside;
// only a path through a link that the folder cannot follow beneath itself is looked up whole.
bool BookSearch::readPage(const FolderItem &page, HtmlView::FileKind kind)
{
    if (kind != HtmlView::FileKind::Text && kind != HtmlView::FileKind::Html)
        return false;
    const QByteArray path = page.NativePath();
    const OpenFolder::Read read = path.startsWith(m_folderPath) ? m_folder.ReadTextFile(path.mid(m_folderPath.size()), m_bytes)
                                                                : OpenFolder::Read::Undecided;
    switch (read) {
    case OpenFolder::Read::Done:
        return true;
    case OpenFolder::Read::NoFile:
        return false;
    case OpenFolder::Read::Undecided:
        break;
    }
    const std::optional<QByteArray> bytes = HelpBook::pageBytes(m_helpFolder, page);
    if (bytes)
        m_bytes = *bytes;
    return bytes.has_value();
}

// A text page is made whole at once; an HTML page is decoded part by part, as far as the plain
// text needs it to find the query.
bool BookSearch::pageHolds(HtmlView::FileKind kind)
{
    if (!m_filter.mayHold(m_bytes) && HtmlView::keepsAscii(kind, m_bytes))
        return false;
    if (kind != HtmlView::FileKind::Html) {
        m_text = HtmlView::pageText(kind, m_bytes);
        return PageText::plainTextHolds(m_text, [] { return false; }, m_query, m_plain);
    }
    QStringDecoder decoder = HtmlView::htmlDecoder(m_bytes);
    qsizetype decoded = 0;
    m_text.truncate(0);
    decodeMore(decoder, decoded);
    return PageText::plainTextHolds(m_text, [&] { return decodeMore(decoder, decoded); }, m_query, m_plain);
}

// The parts grow, so that a page is decoded in a few steps however far its query lies.
bool BookSearch::decodeMore(QStringDecoder &decoder, qsizetype &decoded)
{
    constexpr qsizetype firstPart = 4 * 1024;
    if (decoded == m_bytes.size())
        return false;
    const qsizetype part = std::min(m_bytes.size() - decoded, std::max(firstPart, decoded));
    const qsizetype made = m_text.size();
    m_text.resize(made + decoder.requiredSpace(part));
    const QChar *end = decoder.appendToBuffer(m_text.data() + made, QByteArrayView(m_bytes).sliced(decoded, part));
    m_text.truncate(end - m_text.constData());
    decoded += part;
    return true;
}
