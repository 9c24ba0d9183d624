#pragma once

// The run log as RTF, as Sefrin saves it: a colour table of the colours the lines use, one
// paragraph per line, each beginning with \cf of its colour (\cf0, the reader's own, for a
// line without one). Backslashes and braces are escaped, a tab becomes \tab and a line break
// inside a line \line, and every other character outside printable ASCII is written as \uN
// followed by "?" for readers that do not know \u. readRtf reads it back to the same lines.

#include "richtext.h"

#include <QByteArray>
#include <QList>

namespace sefrin {

QByteArray writeRtf(const QList<ColoredLine> &lines);

} // namespace sefrin
