#pragma once

#include <QString>

class QPainter;

// A vector shape that a Graphics draws at a point (text, oval, figure ...). Each shape paints
// itself with a QPainter whose origin is the point, and names itself for recordings.
class Object2D
{
public:
    virtual ~Object2D() = default;

    virtual void paint(QPainter &painter) const = 0;
    // A one-line description for test recordings, e.g. "StringShape 'Title'".
    virtual QString describe() const = 0;
};
