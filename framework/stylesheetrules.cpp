#include "stylesheetrules.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace StyleSheetRules {

namespace {

bool isNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
}

char lowerCase(char16_t c)
{
    return char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
}

// A stretch of the sheet: one that stays as it is, or a rule, which stays when one of its
// selectors can apply.
struct Piece
{
    qsizetype start, end;
    bool isRule = false;
    QList<QList<QByteArray>> selectors; // the names that each selector asks for, in lower case
};

// The classes and ids that each selector of a rule asks for; none when a selector holds
// anything but those, element names, "*", pseudo-classes and combinators.
std::optional<QList<QList<QByteArray>>> namesAskedFor(QByteArrayView prelude)
{
    QList<QList<QByteArray>> selectors(1);
    for (qsizetype at = 0; at < prelude.size();) {
        const char c = prelude[at];
        if (c == ',') {
            selectors.append(QList<QByteArray>());
            ++at;
        } else if (c == '.' || c == '#') {
            QByteArray name;
            for (++at; at < prelude.size() && isNameCharacter(uchar(prelude[at])); ++at)
                name += lowerCase(uchar(prelude[at]));
            if (name.isEmpty())
                return std::nullopt;
            selectors.last().append(name);
        } else if (isNameCharacter(uchar(c)) || c == ':' || c == '*' || c == '>' || c == '+' || c == '~'
                   || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return selectors;
}

// The pieces of a sheet, or of the inside of a block of rules in it.
class SheetReader
{
public:
    explicit SheetReader(const QByteArray &sheet) : m_sheet(sheet) {}

    // The pieces from start to end. Where the rest does not read as rules, it is one piece
    // kept as it stands.
    void read(qsizetype start, qsizetype end, QList<Piece> &pieces) const
    {
        qsizetype at = start;
        while (at < end) {
            const qsizetype next = afterSpaceAndComments(at, end);
            if (next < 0)
                return keep(at, end, pieces);
            if (next > at)
                keep(at, next, pieces);
            at = next;
            if (at == end)
                return;
            const qsizetype stop = firstOf(at, end, "{};");
            if (stop < 0 || stop == end || m_sheet[stop] == '}' || (m_sheet[stop] == ';' && m_sheet[at] != '@'))
                return keep(at, end, pieces);
            if (m_sheet[stop] == ';') {
                keep(at, stop + 1, pieces);
                at = stop + 1;
                continue;
            }
            const qsizetype close = blockEnd(stop, end);
            if (close < 0)
                return keep(at, end, pieces);
            if (m_sheet[at] == '@')
                readAtRule(at, stop, close, pieces);
            else
                readRule(at, stop, close, pieces);
            at = close + 1;
        }
    }

private:
    void keep(qsizetype start, qsizetype end, QList<Piece> &pieces) const { pieces.append({start, end}); }

    // A block of rules (@media, @supports) is read rule by rule; any other at-rule stays.
    void readAtRule(qsizetype start, qsizetype open, qsizetype close, QList<Piece> &pieces) const
    {
        qsizetype nameEnd = start + 1;
        while (nameEnd < open && isNameCharacter(uchar(m_sheet[nameEnd])))
            ++nameEnd;
        const QByteArray name = m_sheet.mid(start + 1, nameEnd - start - 1).toLower();
        if (name != "media" && name != "supports")
            return keep(start, close + 1, pieces);
        keep(start, open + 1, pieces);
        read(open + 1, close, pieces);
        keep(close, close + 1, pieces);
    }

    void readRule(qsizetype start, qsizetype open, qsizetype close, QList<Piece> &pieces) const
    {
        const std::optional<QList<QList<QByteArray>>> names =
            namesAskedFor(QByteArrayView(m_sheet).sliced(start, open - start));
        if (!names)
            return keep(start, close + 1, pieces);
        pieces.append({start, close + 1, true, *names});
    }

    // Where a comment or a string that begins at at ends (past its last byte); -1 when it does
    // not end before end.
    qsizetype skipped(qsizetype at, qsizetype end) const
    {
        if (m_sheet[at] == '/') {
            const qsizetype close = m_sheet.indexOf("*/", at + 2);
            return close < 0 || close + 2 > end ? -1 : close + 2;
        }
        const char quote = m_sheet[at];
        for (qsizetype i = at + 1; i < end; ++i) {
            if (m_sheet[i] == '\\')
                ++i;
            else if (m_sheet[i] == quote)
                return i + 1;
        }
        return -1;
    }
    bool opensSkipped(qsizetype at, qsizetype end) const
    {
        return m_sheet[at] == '"' || m_sheet[at] == '\''
            || (m_sheet[at] == '/' && at + 1 < end && m_sheet[at + 1] == '*');
    }
    qsizetype afterSpaceAndComments(qsizetype at, qsizetype end) const
    {
        while (at < end) {
            const char c = m_sheet[at];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                ++at;
            } else if (c == '/' && at + 1 < end && m_sheet[at + 1] == '*') {
                at = skipped(at, end);
                if (at < 0)
                    return -1;
            } else {
                break;
            }
        }
        return at;
    }
    // The first of the stops outside comments and strings; end when none comes, -1 when a
    // comment or string does not end.
    qsizetype firstOf(qsizetype at, qsizetype end, const char *stops) const
    {
        while (at < end) {
            if (opensSkipped(at, end)) {
                at = skipped(at, end);
                if (at < 0)
                    return -1;
            } else if (std::strchr(stops, m_sheet[at])) {
                return at;
            } else {
                ++at;
            }
        }
        return end;
    }
    // The "}" that closes the block opened at open; -1 when none does before end.
    qsizetype blockEnd(qsizetype open, qsizetype end) const
    {
        int depth = 0;
        for (qsizetype at = open; at >= 0 && at < end;) {
            at = firstOf(at, end, "{}");
            if (at < 0 || at == end)
                return -1;
            depth += m_sheet[at] == '{' ? 1 : -1;
            if (depth == 0)
                return at;
            ++at;
        }
        return -1;
    }

    const QByteArray &m_sheet;
};

// The character of a numeric reference ("&#95;", "&#x5f;") at an "&", and its length; none
// when no such reference stands there.
std::optional<std::pair<char32_t, qsizetype>> numericReference(QStringView page, qsizetype amp)
{
    qsizetype at = amp + 1;
    if (at >= page.size() || page[at] != u'#')
        return std::nullopt;
    const bool hex = ++at < page.size() && (page[at] == u'x' || page[at] == u'X');
    at += hex ? 1 : 0;
    const qsizetype digits = at;
    char32_t value = 0;
    for (; at < page.size() && value < 0x110000; ++at) {
        const char16_t c = page[at].unicode();
        const int digit = c >= u'0' && c <= u'9'           ? c - u'0'
            : hex && (c | 0x20) >= u'a' && (c | 0x20) <= u'f' ? (c | 0x20) - u'a' + 10
                                                             : -1;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    if (at == digits || at >= page.size() || page[at] != u';')
        return std::nullopt;
    return std::pair{value, at + 1 - amp};
}

// Marks each name that stands in the page as a word of its own.
void markNamesOfThePage(QStringView page, QHash<QByteArray, bool> &names)
{
    QByteArray word;
    const auto endWord = [&] {
        if (word.isEmpty())
            return;
        if (const auto name = names.find(word); name != names.end())
            *name = true;
        word.truncate(0);
    };
    for (qsizetype at = 0; at < page.size();) {
        const char16_t c = page[at].unicode();
        if (isNameCharacter(c)) {
            word += lowerCase(c);
            ++at;
            continue;
        }
        const auto reference = c == u'&' ? numericReference(page, at) : std::nullopt;
        if (reference && reference->first < 0x80 && isNameCharacter(char16_t(reference->first))) {
            word += lowerCase(char16_t(reference->first));
            at += reference->second;
            continue;
        }
        endWord();
        ++at;
    }
    endWord();
}

} // namespace

QByteArray forPage(const QByteArray &styleSheet, QStringView page)
{
    QList<Piece> pieces;
    SheetReader(styleSheet).read(0, styleSheet.size(), pieces);
    QHash<QByteArray, bool> names;
    for (const Piece &piece : pieces)
        for (const QList<QByteArray> &selector : piece.selectors)
            for (const QByteArray &name : selector)
                names.insert(name, false);
    if (names.isEmpty())
        return styleSheet;
    markNamesOfThePage(page, names);
    const auto mayApply = [&](const QList<QByteArray> &selector) {
        return std::all_of(selector.cbegin(), selector.cend(), [&](const QByteArray &name) { return names.value(name); });
    };
    QByteArray kept;
    kept.reserve(styleSheet.size());
    for (const Piece &piece : pieces)
        if (!piece.isRule || std::any_of(piece.selectors.cbegin(), piece.selectors.cend(), mayApply))
            kept += QByteArrayView(styleSheet).sliced(piece.start, piece.end - piece.start);
    return kept;
}

} // namespace StyleSheetRules
