// A help page and a search query, as the search meets them: the first line is the query, the
// rest the page. The plain text is never longer than the page, and a page without markup or
// references is its own plain text; marking the query changes nothing before the body.

#include "fuzzcheck.h"

#include "pagetext.h"

#include <QString>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QString query = lineEnd < 0 ? QString() : input.left(lineEnd);
    const QString page = lineEnd < 0 ? input : input.mid(lineEnd + 1);

    const QString plain = PageText::StripHTML(page);
    check(plain.size() <= page.size());
    if (!page.contains(u'<') && !page.contains(u'&'))
        check(plain == page);

    const QString marked = PageText::highlighted(page, query);
    if (query.isEmpty())
        check(marked.isEmpty());
    const qsizetype body = std::max<qsizetype>(page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive), 0);
    if (!marked.isEmpty())
        check(marked.startsWith(page.left(body)));
    return 0;
}
