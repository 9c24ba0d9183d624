/*
 * Starts from the application's font and overrides only what is asked for.
 */
#include "namedfont.h"

#include <QApplication>

#include <algorithm>

QFont namedFont(const QString &family, double pixelSize)
{
    QFont font = QApplication::font();
    if (!family.isEmpty() && family != QLatin1String("System"))
        font.setFamily(family);
    // Rounds to whole pixels: 11.5 gives 12; 0.3 would give 0, so 1 is the minimum.
    if (pixelSize > 0)
        font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    return font;
}
