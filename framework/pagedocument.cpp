#include "pagedocument.h"

#include "stylesheetrules.h"

PageDocument::PageDocument(const PageFiles &files, const QUrl &page, const QFont &font)
    : m_files(files)
    , m_page(page)
{
    setDefaultFont(font);
}

// The style sheets that the page links to are read while it is laid out.
void PageDocument::setPage(const QString &html)
{
    m_laidOut = html;
    setHtml(html);
    m_laidOut = QStringView();
}

// Nothing but images and style sheets is read for a page (no frames, no scripts). An empty
// resource, not a null one, keeps the document from reading a file itself.
QVariant PageDocument::loadResource(int type, const QUrl &name)
{
    QByteArray bytes;
    if (type == ImageResource)
        bytes = m_files.resource(m_page, name);
    else if (type == StyleSheetResource)
        bytes = m_laidOut.isNull() ? m_files.resource(m_page, name)
                                   : StyleSheetRules::forPage(m_files.resource(m_page, name), m_laidOut);
    addResource(type, name, bytes);
    return bytes;
}
