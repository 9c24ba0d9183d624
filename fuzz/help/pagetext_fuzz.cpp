// A help page and a search query, as the search meets them: the first line is the query, the
// rest the page. The plain text is never longer than the page, and a page without markup or
// references is its own plain text; the search finds the query in it, whether it is given the
// page whole or a few characters at a time, just where the whole plain text holds it; marking
// the query changes nothing before the body.

#include "fuzzcheck.h"

#include "pagetext.h"

#include <QString>
#include <QStringMatcher>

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

    const QStringMatcher matcher(query, Qt::CaseInsensitive);
    const bool holds = matcher.indexIn(plain) >= 0;
    QString written;
    check(PageText::plainTextHolds(page, [] { return false; }, matcher, written) == holds);
    // The page's text as a search makes it: seven characters more each time.
    QString growing;
    const auto more = [&] {
        if (growing.size() == page.size())
            return false;
        growing += QStringView(page).mid(growing.size(), 7);
        return true;
    };
    more();
    check(PageText::plainTextHolds(growing, more, matcher, written) == holds);

    const QString marked = PageText::highlighted(page, query);
    if (query.isEmpty())
        check(marked.isEmpty());
    const qsizetype body = std::max<qsizetype>(page.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive), 0);
    if (!marked.isEmpty())
        check(marked.startsWith(page.left(body)));
    return 0;
}
