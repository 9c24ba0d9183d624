#pragma once

#include "filledshape.h"

// An oval shape, Width x Height pixels, centred on the point where it is drawn.
class OvalShape : public FilledShape
{
public:
    double Width = 0;
    double Height = 0;

    void paint(QPainter &painter) const override;
    QString describe() const override;
};
