#include "figureshape.h"

#include "shapepainting.h"

#include <QPainter>
#include <QPolygonF>

void FigureShape::AddPoint(float x, float y)
{
    m_points.append(QPointF(x, y));
}

void FigureShape::paint(QPainter &painter) const
{
    QPolygonF polygon;
    for (const QPointF &p : m_points)
        polygon << p * Scale;
    ShapePainting::prepare(painter, FillColor, Fill, BorderColor, Border, BorderWidth);
    painter.drawPolygon(polygon);
}

QString FigureShape::describe() const
{
    return QStringLiteral("FigureShape %1 points scale %2 fill %3 %4 border %5 %6 width %7")
        .arg(QString::number(m_points.size()), QString::number(Scale), FillColor.name(),
             QString::number(Fill), BorderColor.name(), QString::number(Border),
             QString::number(BorderWidth));
}
