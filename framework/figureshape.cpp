/*
 * Collects corners in figure units and draws them as one closed polygon, filled and outlined by
 * the base class's settings.
 */
#include "figureshape.h"

#include <QPainter>
#include <QPolygonF>

void FigureShape::AddPoint(float x, float y)
{
    m_points.append(QPointF(x, y));
}

void FigureShape::paint(QPainter &painter) const
{
    QPolygonF polygon;
    // With Scale 2 the corner (3, -2) lands at (6, -4).
    for (const QPointF &p : m_points)
        polygon << p * Scale;
    prepare(painter);
    painter.drawPolygon(polygon);
}

QString FigureShape::describe() const
{
    return QStringLiteral("FigureShape %1 points scale %2 ")
               .arg(QString::number(m_points.size()), QString::number(Scale))
        + describeFillAndBorder();
}
