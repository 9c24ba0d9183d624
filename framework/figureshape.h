#pragma once

#include "filledshape.h"

#include <QList>
#include <QPointF>

// A closed figure of straight segments around the point where it is drawn, in figure units
// (y downwards) multiplied by Scale.
class FigureShape : public FilledShape
{
public:
    // Appends a corner; the figure runs through its corners in order and back to the first.
    void AddPoint(float x, float y);
    const QList<QPointF> &points() const { return m_points; }

    double Scale = 1;

    void paint(QPainter &painter) const override;
    QString describe() const override;

private:
    QList<QPointF> m_points;
};
