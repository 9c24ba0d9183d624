/*
 * Sets up brush and pen for the derived shapes, which call prepare before they draw.
 */
#include "filledshape.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// A colour at an opacity of 0 (transparent) to 100 (opaque).
QColor withOpacity(QColor color, double opacity)
{
    // Replaces the colour's own alpha: 50 gives 0.5, and 150 is held to 1.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 100.0) / 100));
    return color;
}

} // namespace

void FilledShape::prepare(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(withOpacity(FillColor, Fill));
    // Qt draws a pen of width 0 as a one-pixel line, so no border needs NoPen.
    if (BorderWidth > 0 && Border > 0) {
        QPen pen(withOpacity(BorderColor, Border));
        pen.setWidthF(BorderWidth);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
}

QString FilledShape::describeFillAndBorder() const
{
    return QStringLiteral("fill %1 %2 border %3 %4 width %5")
        .arg(FillColor.name(), QString::number(Fill), BorderColor.name(), QString::number(Border),
             QString::number(BorderWidth));
}
