/*
 * Paints an ellipse around the painter's origin and describes it by size, fill and border.
 */
#include "ovalshape.h"

#include <QPainter>

void OvalShape::paint(QPainter &painter) const
{
    prepare(painter);
    // A 10x6 oval starts at (-5, -3).
    painter.drawEllipse(QRectF(-Width / 2, -Height / 2, Width, Height));
}

QString OvalShape::describe() const
{
    return QStringLiteral("OvalShape %1x%2 ")
               .arg(QString::number(Width), QString::number(Height))
        + describeFillAndBorder();
}
