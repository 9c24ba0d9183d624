#include "ovalshape.h"

#include "shapepainting.h"

#include <QPainter>

void OvalShape::paint(QPainter &painter) const
{
    ShapePainting::prepare(painter, FillColor, Fill, BorderColor, Border, BorderWidth);
    painter.drawEllipse(QRectF(-Width / 2, -Height / 2, Width, Height));
}

QString OvalShape::describe() const
{
    return QStringLiteral("OvalShape %1x%2 fill %3 %4 border %5 %6 width %7")
        .arg(QString::number(Width), QString::number(Height), FillColor.name(),
             QString::number(Fill), BorderColor.name(), QString::number(Border),
             QString::number(BorderWidth));
}
