#pragma once

#include <QStringView>

// How deeply the elements of an HTML page nest, as a view that reads the page would build them:
// a closing tag closes what opened after its element too, elements without content (br, img,
// ...) and those written "<x/>" hold nothing, a new paragraph closes the text elements and the
// paragraph before it, a list item, definition or option closes the one before it, a table
// cell goes into its row and a row into its table. The text of comments, scripts and style
// sheets is no markup. One pass over the page; the count stops once it has passed the limit.
namespace HtmlNesting {

// The deepest nesting of the page, or limit + 1 when it goes deeper than limit.
int depthOf(QStringView html, int limit);

} // namespace HtmlNesting
