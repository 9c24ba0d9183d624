/*
 * Turns extensions into dialog patterns: ".txt;;readme" gives "*.txt" and "readme".
 */
#include "filetype.h"

QStringList FileType::namePatterns() const
{
    QStringList patterns;
    for (const QString &entry : Extensions.split(u';', Qt::SkipEmptyParts))
        patterns << (entry.startsWith(u'.') ? u'*' + entry : entry);
    return patterns;
}
