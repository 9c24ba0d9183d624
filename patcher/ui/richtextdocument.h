#pragma once

// Sefrin's styled texts as Qt text documents, for the text views of the log window and the
// information sheet: the run log (a paragraph per line, in the line's colour) and a document
// read from RTF (its paragraphs and runs, with bold, italic, underline, sizes and colours).
// The log's colours are also those of the status line and of the log saved as RTF.

#include "richtext.h"
#include "runlog.h"

#include <QColor>
#include <QList>

#include <optional>

class QTextDocument;

namespace sefrin {

// The colour of a log line or of the status line; none for the view's own text colour.
std::optional<RgbColor> rgbOf(TextColour colour);
QColor qColorOf(const RgbColor &color);

// The run log's lines as the RTF writer takes them.
QList<ColoredLine> coloredLinesOf(const RunLog &log);

// Replaces what document holds by the run log's lines.
void setLogDocument(QTextDocument &document, const RunLog &log);

// Replaces what document holds by rich.
void setRichDocument(QTextDocument &document, const RichDocument &rich);

} // namespace sefrin
