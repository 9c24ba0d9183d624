#pragma once

#include <QByteArray>
#include <QStringView>

// The rules of a style sheet that can style an element of one page. Laying a page out, the
// view tries every rule whose selector names no element on every element of the page, so a
// book's style sheet of hundreds of classes, of which a page uses a few dozen, costs the page
// its hundreds. A rule can only apply when each class and id that one of its selectors asks
// for is a word of the page: such a word stands in the page, in some letter case, as a run of
// letters, digits, "_" and "-" (or the numeric references of those), bounded by other
// characters. Every other rule goes; what stays, comments and at-rules included, stands as it
// was written, in its order. A rule whose selectors hold anything else (attributes, functions,
// escapes, quotes, characters beyond ASCII) stays, and so does the rest of a sheet that does
// not read as rules.
namespace StyleSheetRules {

QByteArray forPage(const QByteArray &styleSheet, QStringView page);

} // namespace StyleSheetRules
