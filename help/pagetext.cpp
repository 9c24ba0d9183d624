#include "pagetext.h"

#include <QList>
#include <QStringMatcher>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace PageText {

namespace {

// A character that the plain text decodes: its decimal reference, its named reference and
// whether the name is found in any letter case or only as written.
struct Reference
{
    const char *numeric;
    const char *named;
    char16_t character;
    bool anyCase;
};

constexpr bool anyCase = true;
constexpr bool exactCase = false;

constexpr Reference references[] = {
    {"&#34;", "&quot;", u'"', anyCase},
    {"&#174;", "&reg;", u'\u00AE', anyCase},
    {"&#169;", "&copy;", u'\u00A9', anyCase},
    {"&#8482;", "&trade;", u'\u2122', anyCase},
    {"&#163;", "&pound;", u'\u00A3', anyCase},
    {"&#162;", "&cent;", u'\u00A2', anyCase},
    {"&#8364;", "&euro;", u'\u20AC', anyCase},
    {"&#176;", "&deg;", u'\u00B0', anyCase},
    {"&#8722;", "&minus;", u'-', anyCase}, // the ASCII hyphen-minus, as a search types it
    {"&#177;", "&plusmn;", u'\u00B1', anyCase},
    {"&#8800;", "&ne;", u'\u2260', anyCase},
    {"&#8734;", "&infin;", u'\u221E', anyCase},
    {"&#181;", "&micro;", u'\u00B5', anyCase},
    {"&#039;", "&apos;", u'\'', anyCase},
    {"&#165;", "&yen;", u'\u00A5', anyCase},
    {"&#8212;", "&mdash;", u'\u2014', anyCase},
    {"&#192;", "&Agrave;", u'\u00C0', exactCase},
    {"&#193;", "&Aacute;", u'\u00C1', exactCase},
    {"&#194;", "&Acirc;", u'\u00C2', exactCase},
    {"&#195;", "&Atilde;", u'\u00C3', exactCase},
    {"&#196;", "&Auml;", u'\u00C4', exactCase},
    {"&#197;", "&Aring;", u'\u00C5', exactCase},
    {"&#224;", "&agrave;", u'\u00E0', exactCase},
    {"&#225;", "&aacute;", u'\u00E1', exactCase},
    {"&#226;", "&acirc;", u'\u00E2', exactCase},
    {"&#227;", "&atilde;", u'\u00E3', exactCase},
    {"&#228;", "&auml;", u'\u00E4', exactCase},
    {"&#229;", "&aring;", u'\u00E5', exactCase},
    {"&#199;", "&Ccedil;", u'\u00C7', exactCase},
    {"&#231;", "&ccedil;", u'\u00E7', exactCase},
    {"&#200;", "&Egrave;", u'\u00C8', exactCase},
    {"&#201;", "&Eacute;", u'\u00C9', exactCase},
    {"&#202;", "&Ecirc;", u'\u00CA', exactCase},
    {"&#203;", "&Euml;", u'\u00CB', exactCase},
    {"&#232;", "&egrave;", u'\u00E8', exactCase},
    {"&#233;", "&eacute;", u'\u00E9', exactCase},
    {"&#234;", "&ecirc;", u'\u00EA', exactCase},
    {"&#235;", "&euml;", u'\u00EB', exactCase},
    {"&#204;", "&Igrave;", u'\u00CC', exactCase},
    {"&#205;", "&Iacute;", u'\u00CD', exactCase},
    {"&#206;", "&Icirc;", u'\u00CE', exactCase},
    {"&#207;", "&Iuml;", u'\u00CF', exactCase},
    {"&#236;", "&igrave;", u'\u00EC', exactCase},
    {"&#237;", "&iacute;", u'\u00ED', exactCase},
    {"&#238;", "&icirc;", u'\u00EE', exactCase},
    {"&#239;", "&iuml;", u'\u00EF', exactCase},
    {"&#209;", "&Ntilde;", u'\u00D1', exactCase},
    {"&#241;", "&ntilde;", u'\u00F1', exactCase},
    {"&#210;", "&Ograve;", u'\u00D2', exactCase},
    {"&#211;", "&Oacute;", u'\u00D3', exactCase},
    {"&#212;", "&Ocirc;", u'\u00D4', exactCase},
    {"&#213;", "&Otilde;", u'\u00D5', exactCase},
    {"&#214;", "&Ouml;", u'\u00D6', exactCase},
    {"&#242;", "&ograve;", u'\u00F2', exactCase},
    {"&#243;", "&oacute;", u'\u00F3', exactCase},
    {"&#244;", "&ocirc;", u'\u00F4', exactCase},
    {"&#245;", "&otilde;", u'\u00F5', exactCase},
    {"&#246;", "&ouml;", u'\u00F6', exactCase},
    {"&#217;", "&Ugrave;", u'\u00D9', exactCase},
    {"&#218;", "&Uacute;", u'\u00DA', exactCase},
    {"&#219;", "&Ucirc;", u'\u00DB', exactCase},
    {"&#220;", "&Uuml;", u'\u00DC', exactCase},
    {"&#249;", "&ugrave;", u'\u00F9', exactCase},
    {"&#250;", "&uacute;", u'\u00FA', exactCase},
    {"&#251;", "&ucirc;", u'\u00FB', exactCase},
    {"&#252;", "&uuml;", u'\u00FC', exactCase},
    {"&#221;", "&Yacute;", u'\u00DD', exactCase},
    {"&#376;", "&Yuml;", u'\u0178', exactCase},
    {"&#253;", "&yacute;", u'\u00FD', exactCase},
    {"&#255;", "&yuml;", u'\u00FF', exactCase},
    {"&#223;", "&szlig;", u'\u00DF', anyCase},
    {"&#161;", "&iexcl;", u'\u00A1', anyCase},
    {"&#191;", "&iquest;", u'\u00BF', anyCase},
    {"&#339;", "&oelig;", u'\u0153', exactCase},
    {"&#338;", "&OElig;", u'\u0152', exactCase},
    {"&#230;", "&aelig;", u'\u00E6', exactCase},
    {"&#198;", "&AElig;", u'\u00C6', exactCase},
};

// Decoded last, so that decoding goes one level deep: "&amp;quot;" gives "&quot;".
constexpr Reference ampersand = {nullptr, "&amp;", u'&', anyCase};

// The longest reference of the table, "&" and ";" included.
constexpr qsizetype longestReference = 8;

// Letter case folded for the ASCII letters only: every name of the table is ASCII.
char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// The table as two look-ups, each sorted by its texts: references found as written, and
// names found in any case (by their lower-case form).
class ReferenceTable
{
public:
    ReferenceTable()
    {
        for (const Reference &reference : references)
            add(reference);
        add(ampersand);
        std::sort(m_exact.begin(), m_exact.end());
        std::sort(m_folded.begin(), m_folded.end());
    }
    // The character of a reference, from its "&" to its ";"; none when the table lacks it.
    std::optional<QChar> find(QStringView reference) const
    {
        if (reference.size() > longestReference)
            return std::nullopt;
        if (const std::optional<QChar> exact = lookUp(m_exact, reference))
            return exact;
        char16_t folded[longestReference];
        std::transform(reference.begin(), reference.end(), folded, [](QChar c) { return asciiLower(c.unicode()); });
        return lookUp(m_folded, QStringView(folded, reference.size()));
    }

private:
    using Entries = std::vector<std::pair<QString, QChar>>;

    void add(const Reference &reference)
    {
        if (reference.numeric)
            m_exact.emplace_back(QString::fromLatin1(reference.numeric), QChar(reference.character));
        QString named = QString::fromLatin1(reference.named);
        if (reference.anyCase)
            m_folded.emplace_back(named.toLower(), QChar(reference.character));
        else
            m_exact.emplace_back(std::move(named), QChar(reference.character));
    }
    static std::optional<QChar> lookUp(const Entries &entries, QStringView text)
    {
        const auto found = std::lower_bound(entries.begin(), entries.end(), text,
                                            [](const auto &entry, QStringView key) { return QStringView(entry.first) < key; });
        if (found == entries.end() || QStringView(found->first) != text)
            return std::nullopt;
        return found->second;
    }

    Entries m_exact;
    Entries m_folded;
};

const ReferenceTable &referenceTable()
{
    static const ReferenceTable table;
    return table;
}

// Where the first "<body" at or after from begins (letter case ignored); -1 when none does.
// Every "<" is found fast, and only there are the letters compared.
qsizetype bodyTag(QStringView page, qsizetype from)
{
    const QLatin1StringView body("body");
    for (qsizetype open = page.indexOf(u'<', from); open >= 0; open = page.indexOf(u'<', open + 1))
        if (page.mid(open + 1, body.size()).compare(body, Qt::CaseInsensitive) == 0)
            return open;
    return -1;
}

// Where the page's first "<body" begins; 0 when it has none.
qsizetype bodyStart(QStringView page)
{
    return std::max<qsizetype>(bodyTag(page, 0), 0);
}

// A page's text as far as it is made, with the call that makes more of it.
struct GrowingText
{
    const QString &text;
    const MoreText &more;

    // The first c at or after from, the text made as far as it takes; -1 when none comes.
    qsizetype find(QChar c, qsizetype from) const
    {
        qsizetype at = text.indexOf(c, from);
        for (qsizetype made = text.size(); at < 0 && more(); made = text.size())
            at = text.indexOf(c, std::max(from, made));
        return at;
    }
    // Where the first "<body" begins; 0 when it has none.
    qsizetype bodyStart() const
    {
        constexpr qsizetype bodyLength = 5; // "<body"
        qsizetype at = bodyTag(text, 0);
        for (qsizetype made = text.size(); at < 0 && more(); made = text.size())
            at = bodyTag(text, std::max<qsizetype>(made - bodyLength + 1, 0));
        return std::max<qsizetype>(at, 0);
    }
    void makeAll() const
    {
        while (more()) {
        }
    }
};

// Beyond every place of a text: where a character that the text does not hold stands.
constexpr qsizetype nowhere = std::numeric_limits<qsizetype>::max();

// The first place, at or after a given one, that holds a character; nowhere when there is
// none, the text made as far as it takes. Asked of places that never move back, it reads the
// text once; asked whether the character stands before a place of the text made, it reads no
// further.
class NextOf
{
public:
    NextOf(const GrowingText &text, char16_t character) : m_text(text), m_character(character) {}
    qsizetype at(qsizetype from)
    {
        if (m_found < from) {
            m_found = m_text.find(m_character, std::max(from, m_clearTo));
            if (m_found < 0)
                m_found = nowhere;
        }
        return m_found;
    }
    bool standsBefore(qsizetype from, qsizetype limit)
    {
        if (m_found >= from)
            return m_found < limit;
        const qsizetype start = std::max(from, m_clearTo);
        const qsizetype found = start < limit ? QStringView(m_text.text).sliced(start, limit - start).indexOf(m_character) : -1;
        if (found < 0) {
            m_clearTo = std::max(m_clearTo, limit);
            return false;
        }
        m_found = start + found;
        return true;
    }

private:
    const GrowingText &m_text;
    const char16_t m_character;
    qsizetype m_found = -1;
    qsizetype m_clearTo = 0; // the character stands nowhere from the places asked up to here
};

// Where the tag that a "<" opens ends, as the pattern "<(.*\r)*[^*]*>" finds it with the fewest
// characters ("." is any character but a line feed). A tag ends at the nearest ">" unless a "*"
// comes first; such a tag reaches on only past the carriage returns of its own line, and ends at
// the nearest ">" after the first of them that sees a ">" before any "*". Asked of the "<"s
// from left to right, the answers cost one pass over the text.
class TagEnds
{
public:
    explicit TagEnds(const GrowingText &text)
        : m_close(text, u'>'), m_star(text, u'*'), m_lineFeed(text, u'\n'), m_return(text, u'\r'),
          m_closeAfterReturn(text, u'>'), m_starAfterReturn(text, u'*')
    {
    }
    // The ">" that ends the tag; none when the "<" opens no tag.
    std::optional<qsizetype> after(qsizetype open)
    {
        const qsizetype inside = open + 1;
        if (const std::optional<qsizetype> close = closeBeforeStar(m_close, m_star, inside))
            return close;
        const qsizetype carriageReturn = returnBeforeClose(inside);
        if (carriageReturn >= m_lineFeed.at(inside))
            return std::nullopt;
        return m_returnsClose;
    }

private:
    // The nearest ">" from there on, when no "*" comes before it.
    static std::optional<qsizetype> closeBeforeStar(NextOf &close, NextOf &star, qsizetype from)
    {
        const qsizetype found = close.at(from);
        if (found == nowhere || star.standsBefore(from, found))
            return std::nullopt;
        return found;
    }
    // The first carriage return from there on after which a ">" comes before any "*" (its ">"
    // kept in m_returnsClose); nowhere when there is none.
    qsizetype returnBeforeClose(qsizetype from)
    {
        if (m_returnFound >= from)
            return m_returnFound;
        for (qsizetype at = m_return.at(from); at != nowhere; at = m_return.at(at + 1)) {
            if (const std::optional<qsizetype> close = closeBeforeStar(m_closeAfterReturn, m_starAfterReturn, at + 1)) {
                m_returnsClose = *close;
                return m_returnFound = at;
            }
        }
        return m_returnFound = nowhere;
    }

    NextOf m_close, m_star, m_lineFeed;
    // The search past carriage returns asks places of its own, which never move back either.
    NextOf m_return, m_closeAfterReturn, m_starAfterReturn;
    qsizetype m_returnFound = -1;
    qsizetype m_returnsClose = 0;
};

// Appends the text with each reference of the table read as its character. A decoded
// character is never part of a reference, so one pass gives what decoding the table's entries
// one after the other would, the ampersand last.
void appendDecoded(QStringView text, QString &plain)
{
    const ReferenceTable &table = referenceTable();
    qsizetype from = 0;
    for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        const QStringView candidate = text.mid(amp, longestReference);
        const qsizetype end = candidate.indexOf(u';');
        if (end < 0)
            continue;
        const std::optional<QChar> character = table.find(candidate.first(end + 1));
        if (!character)
            continue;
        plain += text.mid(from, amp - from);
        plain += *character;
        from = amp + end + 1;
        amp = from - 1;
    }
    plain += text.mid(from);
}

// Writes the plain text of the page into plain, the text between two tags and the tag's space
// at a time, making the page's text only as far as that takes; after each, goOn(plain) tells
// whether to write more. Each tag becomes one space; a "<" that opens no tag stays, and the
// search goes on after it. The text between two tags can be decoded on its own: no reference
// of the table holds a space, so none reaches over a tag.
template<class GoOn>
void writePlainText(const GrowingText &text, QString &plain, GoOn goOn)
{
    TagEnds tags(text);
    qsizetype from = text.bodyStart();
    for (qsizetype open = text.find(u'<', from); open >= 0; open = text.find(u'<', open + 1)) {
        const std::optional<qsizetype> close = tags.after(open);
        if (!close)
            continue;
        appendDecoded(QStringView(text.text).mid(from, open - from), plain);
        plain += u' ';
        from = *close + 1;
        open = *close;
        if (!goOn(std::as_const(plain)))
            return;
    }
    text.makeAll();
    appendDecoded(QStringView(text.text).mid(from), plain);
    goOn(std::as_const(plain));
}

const MoreText nothingMore = [] { return false; };

// A stretch of the page's HTML that highlighting must leave alone.
struct Span
{
    qsizetype start, end; // end is past the last character
};

bool startsWithAt(QStringView text, qsizetype at, QLatin1String part)
{
    return text.mid(at, part.size()).compare(part, Qt::CaseInsensitive) == 0;
}

// Whether the "<" there opens markup: a tag, a closing tag, a comment or a declaration. Any
// other "<" is text.
bool opensTag(QStringView text, qsizetype open)
{
    if (open + 1 >= text.size())
        return false;
    const QChar next = text.at(open + 1);
    return next.isLetter() || next == u'/' || next == u'!' || next == u'?';
}

// The element name right after a tag's "<"; empty for a closing tag or a declaration.
QStringView tagName(QStringView text, qsizetype open)
{
    qsizetype end = open + 1;
    while (end < text.size() && text.at(end).isLetterOrNumber())
        ++end;
    return text.mid(open + 1, end - open - 1);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A character reference at an "&": "&name;", "&#digits;" or "&#xhex;". Its length, or 0.
qsizetype referenceLength(QStringView text, qsizetype amp)
{
    qsizetype at = amp + 1;
    const auto skip = [&](auto isPart) {
        const qsizetype first = at;
        while (at < text.size() && isPart(text.at(at)))
            ++at;
        return at > first;
    };
    bool named = false;
    if (at < text.size() && text.at(at) == u'#') {
        ++at;
        const bool hex = at < text.size() && (text.at(at) == u'x' || text.at(at) == u'X');
        named = hex ? (++at, skip(isAsciiHexDigit)) : skip(isAsciiDigit);
    } else if (at < text.size() && isAsciiLetter(text.at(at))) {
        named = skip([](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); });
    }
    return named && at < text.size() && text.at(at) == u';' ? at + 1 - amp : 0;
}

// The tags, comments, character references, and the insides of style and script elements,
// from start on, in the order of the text: one pass.
QList<Span> untouchable(QStringView html, qsizetype start)
{
    QList<Span> spans;
    bool tagsLeft = true;
    qsizetype at = start;
    while (at < html.size()) {
        const QChar c = html.at(at);
        if (c == u'&') {
            const qsizetype length = referenceLength(html, at);
            if (length > 0)
                spans.append({at, at + length});
            at += std::max<qsizetype>(length, 1);
            continue;
        }
        if (c != u'<' || !tagsLeft || !opensTag(html, at)) {
            ++at;
            continue;
        }
        if (startsWithAt(html, at, QLatin1String("<!--"))) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), at + 4);
            const qsizetype end = close < 0 ? html.size() : close + 3;
            spans.append({at, end});
            at = end;
            continue;
        }
        const qsizetype close = html.indexOf(u'>', at + 1);
        if (close < 0) {
            tagsLeft = false; // a "<" without a ">" is text, and so is every later one
            ++at;
            continue;
        }
        spans.append({at, close + 1});
        const QStringView name = tagName(html, at);
        at = close + 1;
        for (const QLatin1String element : {QLatin1String("style"), QLatin1String("script")}) {
            if (name.compare(element, Qt::CaseInsensitive) != 0)
                continue;
            const qsizetype endTag = html.indexOf(QLatin1String("</") + element, at, Qt::CaseInsensitive);
            const qsizetype end = endTag < 0 ? html.size() : endTag;
            spans.append({at, end});
            at = end;
        }
    }
    return spans;
}

// The first "<" or ">" at or after a place in the text, for places asked in increasing order:
// each part of the text is looked through once.
class AngleBracketAfter
{
public:
    explicit AngleBracketAfter(QStringView text) : m_text(text) {}
    // The bracket, or a null character when none follows.
    QChar at(qsizetype place)
    {
        if (m_found < place) {
            m_found = place;
            while (m_found < m_text.size() && m_text.at(m_found) != u'<' && m_text.at(m_found) != u'>')
                ++m_found;
        }
        return m_found < m_text.size() ? m_text.at(m_found) : QChar();
    }

private:
    const QStringView m_text;
    qsizetype m_found = -1;
};

const QString markOpen = QStringLiteral("<span style=\"font-weight: bold;background: #FFFF66;\">");
const QString markClose = QStringLiteral("</span>");

} // namespace

QString StripHTML(const QString &page)
{
    QString plain;
    plain.reserve(page.size());
    writePlainText(GrowingText{page, nothingMore}, plain, [](const QString &) { return true; });
    return plain;
}

bool referenceReadsAs(QChar c)
{
    return c == QChar(ampersand.character)
        || std::any_of(std::begin(references), std::end(references),
                       [c](const Reference &reference) { return c == QChar(reference.character); });
}

// The plain text is written only as far as the query's first occurrence in it; each part of it
// is looked through once, with as many characters before it as an occurrence that ends in it
// could begin with.
bool plainTextHolds(const QString &page, const MoreText &more, const QStringMatcher &query, QString &plain)
{
    const qsizetype reach = std::max<qsizetype>(query.pattern().size() - 1, 0);
    plain.truncate(0);
    qsizetype lookedAt = 0;
    bool found = false;
    writePlainText(GrowingText{page, more}, plain, [&](const QString &written) {
        found = query.indexIn(written, std::max<qsizetype>(lookedAt - reach, 0)) >= 0;
        lookedAt = written.size();
        return !found;
    });
    return found;
}

// One pass over the page: the occurrences are found in order, and the stretches to keep and
// the next "<" or ">" are looked up from where the last occurrence left them.
QString highlighted(const QString &html, const QString &query)
{
    if (query.isEmpty() || !QStringView(query).isValidUtf16())
        return QString();
    const QStringMatcher occurrence(query, Qt::CaseInsensitive);
    const qsizetype start = bodyStart(html);
    const QList<Span> kept = untouchable(html, start);
    // The query goes into the page as text: a "<" or "&" in it is no markup.
    const QString mark = markOpen + query.toUpper().toHtmlEscaped() + markClose;

    QString marked;
    marked.reserve(html.size());
    qsizetype copied = 0;
    auto span = kept.cbegin();
    AngleBracketAfter angleBracket(html);
    for (qsizetype found = occurrence.indexIn(html, start); found >= 0; found = occurrence.indexIn(html, found)) {
        const qsizetype end = found + query.size();
        while (span != kept.cend() && span->end <= found)
            ++span;
        if (span != kept.cend() && span->start < end) {
            // Touches a stretch to keep: look on after it, or after this occurrence's start.
            found = span->start <= found ? span->end : found + 1;
            continue;
        }
        // An occurrence directly followed by a ">" before any "<" is taken for markup.
        if (angleBracket.at(end) == u'>') {
            ++found;
            continue;
        }
        marked += QStringView(html).mid(copied, found - copied);
        marked += mark;
        copied = found = end;
    }
    marked += QStringView(html).mid(copied);
    return marked;
}

} // namespace PageText
