#pragma once

#include "rectcontrol.h"

#include <functional>
#include <memory>

class Picture;
class QLabel;

// A control that shows a picture, centred.
class ImageWell : public RectControl
{
    Q_OBJECT

public:
    using MouseDownHandler = std::function<bool(ImageWell *well, int x, int y)>;

    ImageWell(Window *owner, const QString &name);

    void setImage(std::shared_ptr<Picture> image);
    std::shared_ptr<Picture> Image() const { return m_image; }
    // A press in the well: True asks for the release too.
    void onMouseDown(MouseDownHandler handler) { m_mouseDown = std::move(handler); }

    void Event_Open() override;

Q_SIGNALS:
    void open(ImageWell *well);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label() const;

    std::shared_ptr<Picture> m_image;
    MouseDownHandler m_mouseDown;
};
