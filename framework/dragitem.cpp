/*
 * Carries a picture and text out of a control, through Qt's drag or through a replacement
 * performer when one is set.
 */
#include "dragitem.h"

#include "rectcontrol.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>

#include <utility>

namespace {

DragItem::Performer &performer()
{
    // One performer shared by all drag items; empty means Qt's drag.
    static DragItem::Performer current;
    return current;
}

} // namespace

DragItem DragItem::NewDragItem(RectControl &control)
{
    return DragItem(&control,
                    QRect(control.Left(), control.Top(), control.Width(), control.Height()));
}

void DragItem::Drag() const
{
    if (performer()) {
        performer()(*this);
        return;
    }
    if (!m_control || !m_control->widget())
        return;
    auto *data = new QMimeData;
    data->setImageData(Picture);
    data->setText(Text);
    QDrag drag(m_control->widget());
    // The drag takes ownership of the data.
    drag.setMimeData(data);
    if (!Picture.isNull())
        drag.setPixmap(QPixmap::fromImage(Picture).scaledToWidth(
            std::min(Picture.width(), 160), Qt::SmoothTransformation));
    drag.exec(Qt::CopyAction);
}

DragItem::Performer DragItem::setPerformer(Performer replacement)
{
    return std::exchange(performer(), std::move(replacement));
}
