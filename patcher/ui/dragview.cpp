#include "dragview.h"

#include "richtext.h"
#include "richtextdocument.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QUrl>

namespace sefrin {

namespace {

constexpr int kPictureSize = 128;
// The shade laid over the picture while a usable drag is over it: black at alpha 0.1.
constexpr double kDragOverAlpha = 0.1;

// The drop actions that stand for a generic drop: the file is used where it is.
constexpr Qt::DropActions kGenericActions = Qt::CopyAction | Qt::LinkAction;

// The counter that generateDragViewNumber shares among all drop targets.
int g_dragViewCount = 0;

// What a drag carries that the view is registered for: file names or image data.
bool carriesWhatTheViewTakes(const QMimeData *data)
{
    return data && (data->hasUrls() || data->hasImage());
}

bool allowsGeneric(const QDropEvent *event)
{
    return (event->possibleActions() & kGenericActions) != 0;
}

// The first dragged file name, empty when the drag carries none.
QString firstDraggedPath(const QMimeData *data)
{
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
    }
    return QString();
}

// The drop target's picture: a tray with an arrow pointing into it, in the palette's colours.
QPixmap dropTargetPicture(const QPalette &palette)
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette.color(QPalette::Mid);

    QPen frame(ink, 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(frame);
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRoundedRect(QRectF(6, 6, kPictureSize - 12, kPictureSize - 12), 16, 16);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    QPainterPath arrow;
    arrow.moveTo(54, 28);
    arrow.lineTo(74, 28);
    arrow.lineTo(74, 60);
    arrow.lineTo(88, 60);
    arrow.lineTo(64, 86);
    arrow.lineTo(40, 60);
    arrow.lineTo(54, 60);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(32, 84), QPointF(32, 100), QPointF(96, 100), QPointF(96, 84)}));
    return picture;
}

} // namespace

DragView::DragView(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setPixmap(dropTargetPicture(palette()));
    setFixedSize(kPictureSize, kPictureSize);
    setAcceptDrops(true);
}

void DragView::setImageForDragView()
{
    if (!ourTextField)
        return;
    QPalette palette = ourTextField->palette();
    palette.setColor(QPalette::WindowText, qColorOf(LogColors::kSuccess));
    ourTextField->setPalette(palette);
    ourTextField->setText(m_acceptedMark);
}

void DragView::setBlankImageForDragView()
{
    if (ourTextField)
        ourTextField->setText(QString());
}

void DragView::generateDragViewNumber()
{
    dragViewNumber = ++g_dragViewCount;
}

void DragView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!carriesWhatTheViewTakes(event->mimeData()) || !allowsGeneric(event)) {
        event->ignore();
        return;
    }
    if (isEnabled()) {
        highlight = DragOver;
        update();
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!allowsGeneric(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragView::dragLeaveEvent(QDragLeaveEvent *)
{
    highlight = Nothing;
    update();
}

void DragView::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (!isEnabled())
        return;
    setPathString(firstDraggedPath(event->mimeData()));
    if (accepts(path)) {
        highlight = Dropped;
        setImageForDragView();
        if (pathPassageToNSDocument)
            pathPassageToNSDocument->setPathFromDragView(path, dragViewNumber);
    } else {
        highlight = Nothing;
    }
    update();
}

void DragView::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (highlight != DragOver)
        return;
    QPainter painter(this);
    QColor shade(Qt::black);
    shade.setAlphaF(kDragOverAlpha);
    painter.fillRect(rect(), shade);
}

bool DragView::accepts(const QString &droppedPath) const
{
    // A drag of image data alone names no application.
    if (droppedPath.isEmpty())
        return false;
    if (!QFileInfo(droppedPath).isDir())
        return true;
    return QFileInfo::exists(droppedPath + QStringLiteral("/Contents/")) || acceptFolder;
}

} // namespace sefrin
