#pragma once

#include "object2d.h"

#include <QColor>

// An oval shape centred on the point where it is drawn: filled in FillColor at the opacity Fill
// and outlined in BorderColor at the opacity Border (both 0 to 100), the outline BorderWidth
// pixels wide and centred on the oval's edge.
class OvalShape : public Object2D
{
public:
    double Width = 0;
    double Height = 0;
    QColor FillColor = Qt::black;
    double Fill = 100;
    QColor BorderColor = Qt::black;
    double Border = 100;
    double BorderWidth = 1;

    void paint(QPainter &painter) const override;
    QString describe() const override;
};
