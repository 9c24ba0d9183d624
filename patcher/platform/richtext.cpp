/*
 * Joins a paragraph's runs in order, adding no separator between them.
 */
#include "richtext.h"

namespace sefrin {

QString RichParagraph::text() const
{
    QString joined;
    for (const TextRun &run : runs)
        joined += run.text;
    return joined;
}

} // namespace sefrin
