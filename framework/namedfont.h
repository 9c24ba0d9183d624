#pragma once

#include <QFont>
#include <QString>

// The size in pixels of drawn text whose TextSize is 0.
inline constexpr double defaultTextSizePixels = 12;

// The font that a text setting names: "System" (or no name) is the application's font. A
// pixel size above 0 sizes it; otherwise it keeps the application font's size.
QFont namedFont(const QString &family, double pixelSize);
