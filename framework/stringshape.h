#pragma once

#include "object2d.h"

#include <QColor>
#include <QString>

// A text shape: its text is centred along the writing direction on the point where it is drawn
// and its baseline passes through that point; a rotated shape turns about the point. It draws in
// its own colour (black unless set), in the font and pixel size given to it.
class StringShape : public Object2D
{
public:
    QString Text;
    QString TextFont = QStringLiteral("System"); // "System" is the application's font
    double TextSize = 0;                         // pixels; 0 is the default size
    double Rotation = 0;                         // radians, clockwise on the screen
    QColor FillColor = Qt::black;

    void paint(QPainter &painter) const override;
    QString describe() const override;
};
