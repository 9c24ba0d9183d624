#pragma once

#include <QString>

#include <functional>

class QStringMatcher;

// The text work of the full-text search: a page's HTML as the plain text that a search looks
// through, and a page's HTML with every occurrence of the query marked. Every function is
// linear in its text and keeps no state.
namespace PageText {

// The plain text of a page's HTML: what comes before the body dropped, every tag (from a "<"
// to the nearest ">", where no "*" stands between them) one space, then the character
// references of the guide's table decoded one level deep. Nothing else changes: a "<" without
// a ">" after it stays, and so do line ends, spaces and every reference that the table does
// not hold. A "<" with a "*" before its ">" opens no tag unless carriage returns of its line
// lead past the "*" (the tag then runs from the "<" to the nearest ">" after the first such
// carriage return that has no "*" before that ">").
QString StripHTML(const QString &page);
// Whether a character reference that the plain text decodes reads as the character.
bool referenceReadsAs(QChar c);
// Makes more of a page's text, as far as it has been decoded; false when all of it is.
using MoreText = std::function<bool()>;
// Whether the plain text of the page holds what the matcher looks for. The page's text is
// made as far as that takes (more), and the plain text is written into plain, which keeps its
// room for the next page, only as far as the first occurrence.
bool plainTextHolds(const QString &page, const MoreText &more, const QStringMatcher &query, QString &plain);

// The page with every occurrence of the query in its body, letter case ignored as the search
// ignores it, replaced by the query in capitals, in bold on light yellow; the query is its
// literal text, whatever characters it holds. What a page's text does not show is never
// changed: tags, comments, character references, style and script elements, and text
// followed by a ">" before any "<". Empty when the query is empty or is no valid text (half
// of a surrogate pair).
QString highlighted(const QString &html, const QString &query);

} // namespace PageText
