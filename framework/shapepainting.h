#pragma once

#include <QColor>

class QPainter;

// How the framework's vector shapes turn their fill and border settings into painter state.
namespace ShapePainting {

// A colour at an opacity of 0 (transparent) to 100 (opaque).
QColor withOpacity(QColor color, double opacity);
// Sets the painter's brush and pen for a shape with these fill and border settings.
void prepare(QPainter &painter, const QColor &fill, double fillOpacity, const QColor &border,
             double borderOpacity, double borderWidth);

} // namespace ShapePainting
