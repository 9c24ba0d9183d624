#pragma once

#include "object2d.h"

#include <QColor>

// A vector shape with a fill and a border: filled in FillColor at the opacity Fill and outlined
// in BorderColor at the opacity Border (both 0 to 100), the outline BorderWidth pixels wide and
// centred on the shape's edge.
class FilledShape : public Object2D
{
public:
    QColor FillColor = Qt::black;
    double Fill = 100;
    QColor BorderColor = Qt::black;
    double Border = 100;
    double BorderWidth = 1;

protected:
    // Sets the painter's brush and pen from the fill and border.
    void prepare(QPainter &painter) const;
    // "fill #rrggbb 100 border #rrggbb 100 width 1", for the recordings of tests.
    QString describeFillAndBorder() const;
};
