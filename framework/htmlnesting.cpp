/*
 * Measures nesting by scanning the page from one "<" to the next, without building a tree. depthOf
 * finds each tag and passes its name to OpenElements, a stack of the names open at that point.
 * Before a tag opens, closeBeforeOpening pops what that tag ends implicitly; only then is the name
 * pushed and the depth measured. Names are compared in lower case throughout, which nameAt
 * provides.
 */
#include "htmlnesting.h"

#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <algorithm>
#include <initializer_list>

namespace HtmlNesting {

namespace {

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *one) { return name == QLatin1StringView(one); });
}

bool holdsNothing(const QString &name)
{
    return isOneOf(name, {"area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input",
                          "isindex", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

bool isTextElement(const QString &name)
{
    return isOneOf(name, {"a", "abbr", "acronym", "b", "big", "cite", "code", "dfn", "em", "font", "i", "kbd",
                          "nobr", "q", "s", "samp", "small", "span", "strike", "strong", "sub", "sup", "tt", "u",
                          "var"});
}

bool isTable(const QString &name)
{
    return isOneOf(name, {"table", "thead", "tbody", "tfoot"});
}

// The elements open at a place of the page, the innermost last.
class OpenElements
{
public:
    qsizetype depth() const { return m_names.size(); }
    bool holds(const QString &name) const { return m_counts.value(name) > 0; }
    bool topIs(const QString &name) const { return !m_names.isEmpty() && m_names.last() == name; }
    template<class Test>
    bool topIs(Test test) const { return !m_names.isEmpty() && test(m_names.last()); }

    void open(const QString &name)
    {
        m_names.append(name);
        ++m_counts[name];
    }
    // Keeps m_counts in step with m_names, which holds relies on. The list must not be empty, so
    // callers check the top or the presence of a name first.
    void closeTop() { --m_counts[m_names.takeLast()]; }
    // Closes the innermost element of that name and every element inside it.
    void close(const QString &name)
    {
        // A stray closing tag changes nothing. Without this test the loop below would empty the
        // stack and then take from an empty list.
        if (!holds(name))
            return;
        while (!topIs(name))
            closeTop();
        closeTop();
    }
    // Closes every element inside the innermost one that passes the test, which stays open.
    template<class Test>
    void closeInside(Test test)
    {
        // With no match the stack stays as it is, and the loop below can count on stopping before
        // the list runs out.
        if (std::none_of(m_names.cbegin(), m_names.cend(), test))
            return;
        while (!test(m_names.last()))
            closeTop();
    }

private:
    QList<QString> m_names;
    QHash<QString, int> m_counts;
};

// What opening an element closes first.
void closeBeforeOpening(OpenElements &open, const QString &name)
{
    // For "<p><b>x<p>y" the second p pops b and then the first p, so the deepest nesting is 2. In
    // "<p><div><p>" the div on top stops both steps, and the depth reaches 3.
    if (name == QLatin1StringView("p")) {
        while (open.topIs(isTextElement))
            open.closeTop();
        if (open.topIs(name))
            open.closeTop();
    } else if (isOneOf(name, {"li", "dt", "dd", "option"})) {
        if (open.topIs(name))
            open.closeTop();
    } else if (isOneOf(name, {"td", "th"})) {
        open.closeInside([](const QString &above) { return above == QLatin1StringView("tr"); });
    } else if (name == QLatin1StringView("tr")) {
        open.closeInside(isTable);
    }
}

// The element name after a "<" or "</", in lower case.
QString nameAt(QStringView html, qsizetype from)
{
    // The name ends at the first character that is neither letter nor digit: "h1 class" gives
    // "h1". Opening and closing tags are cut alike, so they still match.
    qsizetype end = from;
    while (end < html.size() && html.at(end).isLetterOrNumber())
        ++end;
    return html.mid(from, end - from).toString().toLower();
}

// Where the text of a script or style element ends: at its closing tag, or at the page's end.
qsizetype endOfRawText(QStringView html, qsizetype from, const QString &name)
{
    const qsizetype end = html.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
    return end < 0 ? html.size() : end;
}

} // namespace

int depthOf(QStringView html, int limit)
{
    OpenElements open;
    qsizetype deepest = 0;
    qsizetype at = html.indexOf(u'<');
    while (at >= 0 && at + 1 < html.size()) {
        const QChar next = html.at(at + 1);
        // Comments are tested before the search for ">", since a comment may contain tags and ">"
        // of its own. One that never ends leaves at negative, which ends the scan.
        if (html.mid(at, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            at = end < 0 ? -1 : html.indexOf(u'<', end + 3);
            continue;
        }
        const qsizetype close = html.indexOf(u'>', at + 1);
        if (close < 0)
            break;
        if (next == u'/') {
            open.close(nameAt(html, at + 2));
        } else if (next.isLetter()) {
            const QString name = nameAt(html, at + 1);
            closeBeforeOpening(open, name);
            // close - 1 is at least the position of the name's first letter, so the index is
            // valid.
            if (!holdsNothing(name) && html.at(close - 1) != u'/') {
                open.open(name);
                deepest = std::max(deepest, open.depth());
                // Stopping here keeps the stack at no more than limit + 1 names, and lets the
                // final conversion to int fit.
                if (deepest > limit)
                    return limit + 1;
            }
            if (name == QLatin1StringView("script") || name == QLatin1StringView("style")) {
                // Continues at the closing tag itself, so that the next round pops the element.
                // When there is none, the search starts at the page's end and finds nothing.
                at = html.indexOf(u'<', endOfRawText(html, close + 1, name));
                continue;
            }
        }
        at = html.indexOf(u'<', close + 1);
    }
    return int(deepest);
}

} // namespace HtmlNesting
