#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class RectControl;

// What a drag out of a window carries: a picture and a text, dragged from a rectangle of a
// control. Drag hands it to the desktop (a Qt drag with the image and the plain text); tests
// set a performer that records the item instead, so no test waits for a drop.
class DragItem
{
public:
    using Performer = std::function<void(const DragItem &item)>;

    // A drag item for the rectangle of the control (in its window's content area).
    static DragItem NewDragItem(RectControl &control);

    QImage Picture;
    QString Text;
    QRect bounds() const { return m_bounds; }

    // Starts the drag and returns when it has ended, accepted or not.
    void Drag() const;

    // Replaces how drags are performed and returns the previous performer (none: Qt's drag).
    static Performer setPerformer(Performer performer);

private:
    DragItem(RectControl *control, const QRect &bounds) : m_control(control), m_bounds(bounds) {}

    RectControl *m_control;
    QRect m_bounds;
};
