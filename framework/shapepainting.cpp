/*
 * Translates fill and border settings into a painter's brush, pen and antialiasing, which stay set
 * for the drawing that follows.
 */
#include "shapepainting.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace ShapePainting {

QColor withOpacity(QColor color, double opacity)
{
    // Opacity outside 0 to 100 is clamped: 50 gives alpha 0.5 and 150 gives 1. Any alpha the
    // colour already had is replaced.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 100.0) / 100));
    return color;
}

void prepare(QPainter &painter, const QColor &fill, double fillOpacity, const QColor &border,
             double borderOpacity, double borderWidth)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(withOpacity(fill, fillOpacity));
    // A pen of width 0 would still draw a one-pixel line in Qt, so a missing border needs NoPen.
    if (borderWidth > 0 && borderOpacity > 0) {
        QPen pen(withOpacity(border, borderOpacity));
        pen.setWidthF(borderWidth);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
}

} // namespace ShapePainting
