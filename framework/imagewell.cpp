/*
 * Shows the picture in a QLabel and filters that label's events, so that a mouse press reaches the
 * handler with its position in the label.
 */
#include "imagewell.h"

#include "keyboard.h"
#include "picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

ImageWell::ImageWell(Window *owner, const QString &name)
    : RectControl(owner, name, new QLabel)
{
    label()->setAlignment(Qt::AlignCenter);
    label()->installEventFilter(this);
}

QLabel *ImageWell::label() const
{
    return static_cast<QLabel *>(widget());
}

void ImageWell::setImage(std::shared_ptr<Picture> image)
{
    m_image = std::move(image);
    // A null picture clears the label.
    label()->setPixmap(m_image ? QPixmap::fromImage(m_image->image()) : QPixmap());
}

void ImageWell::Event_Open()
{
    Q_EMIT open(this);
}

bool ImageWell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == label() && event->type() == QEvent::MouseButtonPress && m_mouseDown) {
        const auto *press = static_cast<QMouseEvent *>(event);
        // Must live until the handler returns, so that Keyboard answers with this press's
        // modifiers.
        const Keyboard::EventModifiers modifiers(press->modifiers());
        const QPoint at = press->position().toPoint();
        m_mouseDown(this, at.x(), at.y());
        // The press ends here; without a handler it goes on to RectControl.
        return true;
    }
    return RectControl::eventFilter(watched, event);
}
