/*
 * Draws a line of text around the painter's origin, which must already lie at the shape's point.
 * The font, pen and rotation remain set on the painter afterwards, so a caller that draws more has
 * to save and restore its state.
 */
#include "stringshape.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <numbers>

namespace {

// The application's default text size in pixels, as the framework's graphics use it.
constexpr double kDefaultTextSizePixels = 12;

} // namespace

void StringShape::paint(QPainter &painter) const
{
    QFont font = QApplication::font();
    if (TextFont != QLatin1String("System") && !TextFont.isEmpty())
        font.setFamily(TextFont);
    // Rounds to the nearest whole pixel, 12.5 to 13, and keeps at least 1 because Qt rejects a
    // pixel size of 0.
    font.setPixelSize(std::max(1, int((TextSize > 0 ? TextSize : kDefaultTextSizePixels) + 0.5)));
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(Text);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(FillColor);
    // QPainter takes degrees, so pi / 2 becomes 90. Rotating before drawing turns the centring
    // offset as well.
    painter.rotate(Rotation * 180 / std::numbers::pi);
    painter.drawText(QPointF(-width / 2, 0), Text);
}

QString StringShape::describe() const
{
    return QStringLiteral("StringShape '%1' font %2 %3 rotation %4 %5")
        .arg(Text, TextFont, QString::number(TextSize), QString::number(Rotation, 'g', 10),
             FillColor.name());
}
