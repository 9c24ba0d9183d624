/*
 * Keeps a control's Qt widget in place as its window is resized, and passes state, font and focus
 * through to it. Every move or lock change records the rectangle together with the content size it
 * belongs to; followContentSize later works out the geometry from that pair and the locks. The
 * widget is held by a QPointer and can vanish before the control, so methods check it and fall
 * back to neutral values such as 0 or false.
 */
#include "rectcontrol.h"

#include "namedfont.h"
#include "window.h"

#include <QWidget>

RectControl::RectControl(Window *owner, const QString &name, QWidget *widget)
    : QObject(owner)
    , m_owner(owner)
    , m_widget(widget)
{
    setObjectName(name);
    widget->setObjectName(name);
    // A control without a window (a list's cell editor) is placed and shown by its user.
    if (owner) {
        widget->setParent(owner->contentArea());
        owner->addControl(this);
        // Setting a new parent hides a widget, so it has to be shown again afterwards.
        widget->show();
    }
    m_placed = widget->geometry();
    // Without an owner this size is invalid, which makes followContentSize leave the control
    // alone.
    m_placedIn = contentSize();
}

RectControl::~RectControl()
{
    if (m_owner)
        m_owner->removeControl(this);
    // The subclass part is already gone here, so the widget must not send its last events to this
    // object as a filter. If Qt has deleted the widget first, the pointer is null and the delete
    // does nothing.
    if (m_widget)
        m_widget->removeEventFilter(this);
    delete m_widget;
}

int RectControl::Left() const
{
    return m_widget ? m_widget->x() : 0;
}

int RectControl::Top() const
{
    return m_widget ? m_widget->y() : 0;
}

int RectControl::Width() const
{
    return m_widget ? m_widget->width() : 0;
}

int RectControl::Height() const
{
    return m_widget ? m_widget->height() : 0;
}

void RectControl::setLeft(int left)
{
    // The other three values come from the widget's present geometry, so changing one side also
    // makes the current rectangle the new base for the locks.
    setBounds(left, Top(), Width(), Height());
}

void RectControl::setTop(int top)
{
    setBounds(Left(), top, Width(), Height());
}

void RectControl::setWidth(int width)
{
    setBounds(Left(), Top(), width, Height());
}

void RectControl::setHeight(int height)
{
    setBounds(Left(), Top(), Width(), height);
}

void RectControl::setBounds(int left, int top, int width, int height)
{
    m_placed = QRect(left, top, width, height);
    m_placedIn = contentSize();
    if (m_widget)
        m_widget->setGeometry(m_placed);
}

void RectControl::setLockLeft(bool lock)
{
    setLocks(lock, m_lockTop, m_lockRight, m_lockBottom);
}

void RectControl::setLockTop(bool lock)
{
    setLocks(m_lockLeft, lock, m_lockRight, m_lockBottom);
}

void RectControl::setLockRight(bool lock)
{
    setLocks(m_lockLeft, m_lockTop, lock, m_lockBottom);
}

void RectControl::setLockBottom(bool lock)
{
    setLocks(m_lockLeft, m_lockTop, m_lockRight, lock);
}

void RectControl::setLocks(bool left, bool top, bool right, bool bottom)
{
    m_lockLeft = left;
    m_lockTop = top;
    m_lockRight = right;
    m_lockBottom = bottom;
    // The distances to the locked edges are those of this moment.
    m_placed = m_widget ? m_widget->geometry() : QRect();
    m_placedIn = contentSize();
}

QSize RectControl::contentSize() const
{
    return m_owner ? QSize(m_owner->Width(), m_owner->Height()) : QSize();
}

namespace {

// One direction of the lock rule: the new start and length of a control that was placed at
// start with length in an extent, now that the extent has grown by delta.
std::pair<int, int> follow(int start, int length, int delta, bool lockLow, bool lockHigh)
{
    // With start 10, length 100 and delta 50, both locks give {10, 150}, the high lock alone {60,
    // 100}, and otherwise {10, 100} stays. A delta of -120 with both locks stops at length 0.
    if (lockLow && lockHigh)
        return {start, std::max(0, length + delta)};
    if (lockHigh)
        return {start + delta, length};
    return {start, length};
}

} // namespace

void RectControl::followContentSize(const QSize &content)
{
    if (!m_widget || !m_placedIn.isValid())
        return;
    // The result is derived from the recorded rectangle, not the current one, and is not recorded
    // itself. A width of 100 squeezed to 0 by a narrow window therefore returns to 100 when the
    // window regains its size.
    const auto [x, w] = follow(m_placed.x(), m_placed.width(), content.width() - m_placedIn.width(),
                               m_lockLeft, m_lockRight);
    const auto [y, h] = follow(m_placed.y(), m_placed.height(),
                               content.height() - m_placedIn.height(), m_lockTop, m_lockBottom);
    m_widget->setGeometry(x, y, w, h);
}

bool RectControl::Enabled() const
{
    return m_widget && m_widget->isEnabled();
}

void RectControl::setEnabled(bool enabled)
{
    if (m_widget)
        m_widget->setEnabled(enabled);
}

bool RectControl::Visible() const
{
    // isHidden() reports the control's own setting; isVisible() would also be false while the
    // window is not yet shown.
    return m_widget && !m_widget->isHidden();
}

void RectControl::setVisible(bool visible)
{
    if (m_widget)
        m_widget->setVisible(visible);
}

QString RectControl::HelpTag() const
{
    return m_widget ? m_widget->toolTip() : QString();
}

void RectControl::setHelpTag(const QString &tag)
{
    if (m_widget)
        m_widget->setToolTip(tag);
}

void RectControl::setTextFont(const QString &family)
{
    m_textFont = family;
    applyFont();
}

void RectControl::setTextSize(double pixels)
{
    m_textSize = pixels;
    applyFont();
}

void RectControl::setBold(bool bold)
{
    m_bold = bold;
    applyFont();
}

void RectControl::applyFont()
{
    if (!m_widget)
        return;
    // The font is rebuilt from all three stored settings, so the order in which family, size and
    // bold are set does not matter.
    QFont font = namedFont(m_textFont, m_textSize);
    font.setBold(m_bold);
    m_widget->setFont(font);
}

void RectControl::SetFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool RectControl::hasFocus() const
{
    return m_widget && m_widget->hasFocus();
}

void RectControl::setMouseCursor(Qt::CursorShape shape)
{
    if (m_widget)
        m_widget->setCursor(shape);
}

Qt::CursorShape RectControl::MouseCursor() const
{
    return m_widget ? m_widget->cursor().shape() : Qt::ArrowCursor;
}

void RectControl::Refresh()
{
    if (m_widget)
        m_widget->update();
}

void RectControl::Event_Open()
{
}
