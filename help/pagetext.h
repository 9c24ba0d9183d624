#pragma once

#include <QString>

// The text work of the full-text search: a page's HTML as the plain text that a search looks
// through, the query as a literal pattern, and a page's HTML with every occurrence of the
// query marked. Every function is linear in its text and keeps no state.
namespace PageText {

// The plain text of a page's HTML: what comes before the body dropped, every tag (from a "<"
// to the nearest ">", where no "*" stands between them) one space, then the character
// references of the guide's table decoded one level deep. Nothing else changes: a "<" without
// a ">" after it stays, and so do line ends, spaces and every reference that the table does
// not hold. A "<" with a "*" before its ">" opens no tag unless carriage returns of its line
// lead past the "*" (the tag then runs from the "<" to the nearest ">" after the first such
// carriage return that has no "*" before that ">").
QString StripHTML(const QString &page);

// The text escaped whole for a regular expression: it matches itself and nothing else.
QString ConvertSafeText(const QString &text);

// The page with every occurrence of the query in its body, letter case ignored, replaced by
// the query in capitals, in bold on light yellow. What a page's text does not show is never
// changed: tags, comments, character references, style and script elements, and text
// followed by a ">" before any "<". Empty when the query is empty or makes no pattern.
QString highlighted(const QString &html, const QString &query);

} // namespace PageText
