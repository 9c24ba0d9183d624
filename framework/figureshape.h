#pragma once

#include "object2d.h"

#include <QColor>
#include <QList>
#include <QPointF>

// A closed figure of straight segments around the point where it is drawn, in figure units
// (y downwards) multiplied by Scale: filled in FillColor at the opacity Fill and outlined in
// BorderColor at the opacity Border (both 0 to 100), the outline BorderWidth pixels wide.
class FigureShape : public Object2D
{
public:
    // Appends a corner; the figure runs through its corners in order and back to the first.
    void AddPoint(float x, float y);
    const QList<QPointF> &points() const { return m_points; }

    double Scale = 1;
    QColor FillColor = Qt::black;
    double Fill = 100;
    QColor BorderColor = Qt::black;
    double Border = 100;
    double BorderWidth = 1;

    void paint(QPainter &painter) const override;
    QString describe() const override;

private:
    QList<QPointF> m_points;
};
