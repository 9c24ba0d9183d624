/*
 * Runs a top-level window as a frame widget that holds a menu bar and a content area, and turns
 * Qt's events into the Event_ methods that subclasses override. Windows not yet closed stand in
 * one list, front first, kept in order by activation and Show. Heights and tops are those of the
 * content area, so getters and setters allow for the menu bar. Open runs the controls' openings
 * before the window's own; Close may be refused by Event_CancelClose and otherwise ends in
 * closeChecked, which has the window deleted later.
 */
#include "window.h"

#include "application.h"
#include "keyboard.h"
#include "menubar.h"
#include "menuitem.h"
#include "mouserouting.h"
#include "services.h"
#include "textfield.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The open windows, front first.
QList<Window *> &openWindows()
{
    static QList<Window *> windows;
    return windows;
}

// The key text of a key that reaches the window: with Command held a letter key gives its
// letter (as typed, with Shift in capitals), not the control character that Qt makes of it.
QString windowKeyText(const QKeyEvent &event)
{
    const bool letter = event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
    if (!letter || !(event.modifiers() & Qt::ControlModifier))
        return keyText(event);
    // Qt numbers the letter keys in sequence: Key_C is two past Key_A and gives "c", or "C" with
    // Shift.
    const QChar typed(u'a' + (event.key() - Qt::Key_A));
    return QString(event.modifiers() & Qt::ShiftModifier ? typed.toUpper() : typed);
}

} // namespace

// The top-level widget of a Window: turns Qt's window events into the window's events.
class WindowFrame : public QWidget
{
public:
    explicit WindowFrame(Window *window) : m_window(window) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Qt would hide the frame after an accepted close event. Ignoring it leaves the decision
        // to Close, which hides the frame itself.
        event->ignore();
        m_window->Close();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            // Done first, so that the window already leads the list when Event_Activate runs.
            m_window->bringToFront();
            m_window->Event_Activate();
        } else if (event->type() == QEvent::WindowDeactivate) {
            m_window->Event_Deactivate();
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const Keyboard::EventModifiers modifiers(event->modifiers());
        const QString key = windowKeyText(*event);
        if (key.isEmpty() || !m_window->Event_KeyDown(key))
            QWidget::keyPressEvent(event);
    }

private:
    Window *const m_window;
};

// The content area: places the controls by their locks and passes mouse events on.
class ContentArea : public QWidget
{
public:
    explicit ContentArea(Window *window) : m_window(window) {}

protected:
    void resizeEvent(QResizeEvent *) override { m_window->contentResized(); }
    void mousePressEvent(QMouseEvent *event) override { route(*event); }
    void mouseMoveEvent(QMouseEvent *event) override { route(*event); }
    void mouseReleaseEvent(QMouseEvent *event) override { route(*event); }

private:
    void route(const QMouseEvent &event) { routeMouseEvent(*m_window, event, m_window->m_trackingMouse); }

    Window *const m_window;
};

Window::Window()
    : m_frame(new WindowFrame(this))
    , m_content(new ContentArea(this))
{
    auto *layout = new QVBoxLayout(m_frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_content);
    // Without tracking, Qt sends moves only while a button is held.
    m_content->setMouseTracking(true);
    // WindowCount counts the window from here on, while FrontWindow passes over it until it is
    // visible.
    openWindows().prepend(this);
}

Window::~Window()
{
    openWindows().removeAll(this);
    // The loop runs over a copy, so a change to m_controls during the deletions cannot disturb it.
    // The controls go before the frame, which takes its remaining child widgets, m_content among
    // them, along.
    const QList<RectControl *> controls = m_controls;
    qDeleteAll(controls);
    delete m_frame;
}

QWidget *Window::widget() const
{
    return m_frame;
}

QWidget *Window::contentArea() const
{
    return m_content;
}

void Window::setTitle(const QString &title)
{
    m_title = title;
    applyTitle();
}

void Window::applyTitle()
{
    // Qt puts its mark for unsaved changes where "[*]" stands; setModified relies on it.
    m_frame->setWindowTitle(m_title + QLatin1String("[*]"));
}

int Window::menuBarHeight() const
{
    const QWidget *bar = m_frame->layout()->menuBar();
    return bar ? bar->height() : 0;
}

int Window::Top() const
{
    // With the frame at 100 and a menu bar 24 high this gives 124, and setTop(124) puts the frame
    // back at 100.
    return m_frame->geometry().top() + menuBarHeight();
}

int Window::Left() const
{
    return m_frame->geometry().left();
}

int Window::Width() const
{
    return m_frame->width();
}

int Window::Height() const
{
    return m_frame->height() - menuBarHeight();
}

// Top-level geometry without the frame: the content area's place, whatever the decorations.
void Window::setTop(int top)
{
    QRect area = m_frame->geometry();
    area.moveTop(top - menuBarHeight());
    m_frame->setGeometry(area);
}

void Window::setLeft(int left)
{
    QRect area = m_frame->geometry();
    area.moveLeft(left);
    m_frame->setGeometry(area);
}

void Window::setWidth(int width)
{
    resizeContent(width, Height());
}

void Window::setHeight(int height)
{
    resizeContent(Width(), height);
}

void Window::resizeContent(int width, int height)
{
    const QSize frame(width, height + menuBarHeight());
    // setFixedSize sets the minimum and maximum too. A plain resize of a fixed window would be
    // held to its old size.
    if (m_resizable)
        m_frame->resize(frame);
    else
        m_frame->setFixedSize(frame);
}

void Window::setMinimumSize(int width, int height)
{
    m_minimumSize = QSize(width, height);
    applySizeLimits();
}

void Window::setMaximumSize(int width, int height)
{
    m_maximumSize = QSize(width, height);
    applySizeLimits();
}

void Window::applySizeLimits()
{
    // The limits of a fixed window are its size. The stored ones wait until setResizable(true)
    // applies them.
    if (!m_resizable)
        return;
    const QSize menu(0, menuBarHeight());
    m_frame->setMinimumSize(m_minimumSize + menu);
    // Cutting the height first keeps the sum within Qt's largest widget size: with a bar of 24, a
    // maximum of QWIDGETSIZE_MAX loses 24 and gets it back.
    m_frame->setMaximumSize(m_maximumSize.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX - menu.height())) + menu);
}

void Window::setResizable(bool resizable)
{
    m_resizable = resizable;
    if (resizable) {
        m_frame->setMinimumSize(0, 0);
        m_frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        applySizeLimits();
    } else {
        // m_resizable is false by now, so setting the present size again fixes it.
        resizeContent(Width(), Height());
    }
}

void Window::setTitleButtons(bool close, bool minimize, bool maximize)
{
    // CustomizeWindowHint turns off the default title bar hints, so each button has to be asked
    // for by its own flag.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (close)
        flags |= Qt::WindowCloseButtonHint;
    if (minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    m_frame->setWindowFlags(flags);
}

void Window::setMouseCursor(Qt::CursorShape shape)
{
    // A widget without a pointer of its own would show its parent's, the window's.
    for (RectControl *control : std::as_const(m_controls))
        if (QWidget *widget = control->widget(); widget && !widget->testAttribute(Qt::WA_SetCursor))
            widget->setCursor(Qt::ArrowCursor);
    m_content->setCursor(shape);
}

Qt::CursorShape Window::MouseCursor() const
{
    return m_content->cursor().shape();
}

void Window::setMenuBar(MenuBar *bar)
{
    m_menuBar = bar;
    auto *menuBar = new QMenuBar(m_frame);
    for (int i = 0; bar && i < bar->Count(); ++i)
        menuBar->addAction(bar->Item(i)->action());
    // A fixed height keeps the content area exactly below it, at every size.
    menuBar->setFixedHeight(menuBar->sizeHint().height());
    // Read while the old bar is still in the layout, which is where menuBarHeight looks. A content
    // of 400 under a bar of 20 has a frame of 420; with a new bar of 24, setHeight makes it 424.
    const int contentHeight = Height();
    delete m_frame->layout()->menuBar();
    m_frame->layout()->setMenuBar(menuBar);
    applySizeLimits();
    setHeight(contentHeight);
}

bool Window::isModified() const
{
    return m_frame->isWindowModified();
}

void Window::setModified(bool modified)
{
    m_frame->setWindowModified(modified);
}

bool Window::Visible() const
{
    return m_frame && m_frame->isVisible();
}

void Window::Show()
{
    // A window shown again stands where it was hidden. A place that the user gave it by moving
    // it is the window manager's, not one the window asked for, and the window manager would
    // place the window anew; asking for that place keeps it there.
    QWindow *handle = m_frame->windowHandle();
    if (m_wasShown && !Visible() && handle)
        handle->setGeometry(m_frame->geometry());
    m_wasShown = true;
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
    // The activation event may come later, so the list is put in order here already.
    bringToFront();
}

void Window::Hide()
{
    m_frame->hide();
}

void Window::ShowModal()
{
    services().ShowModal(*this);
}

void Window::Close()
{
    if (m_closed)
        return;
    // Editing ends before the check, so that Event_CancelClose judges what the controls hold
    // afterwards.
    endEditing();
    const Application *app = Application::instance();
    // While the program quits, the window is not asked and closes.
    if (!(app && app->isQuitting()) && Event_CancelClose(false)) {
        keepOnScreen();
        return;
    }
    // The check may have quit the program, which closed this window already.
    if (!m_closed)
        closeChecked();
}

void Window::closeChecked()
{
    // Set first, so that a Close called from Event_Close or from a receiver of closed returns at
    // once. deleteLater leaves the object alive for callers still on the stack, such as the
    // frame's closeEvent.
    m_closed = true;
    openWindows().removeAll(this);
    m_frame->hide();
    Event_Close();
    Q_EMIT closed(this);
    deleteLater();
}

void Window::ClearFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && m_frame->isAncestorOf(focus))
        focus->clearFocus();
}

void Window::keepOnScreen()
{
    // A hidden window whose close was refused comes back only when no other window is visible;
    // otherwise the program would run on with nothing on screen.
    if (!m_closed && !FrontWindow())
        Show();
}

void Window::endEditing()
{
    const QList<RectControl *> controls = m_controls;
    for (RectControl *control : controls)
        control->endEditing();
}

void Window::bringToFront()
{
    QList<Window *> &windows = openWindows();
    // The count tells whether the window was still listed: a closed one is not put back by a late
    // activation.
    if (windows.removeAll(this) > 0)
        windows.prepend(this);
}

void Window::Open()
{
    AddMenuHandlers(this);
    const QList<RectControl *> controls = m_controls;
    for (RectControl *control : controls)
        control->Event_Open();
    applyTabOrder();
    // Until here contentResized places the controls but holds Event_Resized back. Set before
    // Event_Open, so that a resize made there is reported.
    m_opened = true;
    Event_Open();
    // Event_Open may have closed the window, and showing it then would bring it back on screen.
    if (m_shownOnOpen && !m_closed)
        Show();
}

void Window::applyTabOrder()
{
    QList<RectControl *> order = m_controls;
    // A stable sort leaves controls with equal TabIndex in the order of m_controls.
    std::stable_sort(order.begin(), order.end(), [](RectControl *a, RectControl *b) {
        return a->TabIndex() < b->TabIndex();
    });
    // Neighbours are linked in pairs, A to B and then B to C; a control without a widget gets no
    // link on either side.
    for (qsizetype i = 1; i < order.size(); ++i)
        if (order[i - 1]->widget() && order[i]->widget())
            QWidget::setTabOrder(order[i - 1]->widget(), order[i]->widget());
}

void Window::contentResized()
{
    const QList<RectControl *> controls = m_controls;
    for (RectControl *control : controls)
        control->followContentSize(m_content->size());
    if (m_opened)
        Event_Resized();
}

void Window::AddMenuHandler(const QString &itemName, std::function<bool()> handler)
{
    m_menuHandlers.insert(itemName, std::move(handler));
}

bool Window::HandleMenuCommand(const QString &itemName)
{
    const auto handler = m_menuHandlers.constFind(itemName);
    // No handler and a handler that returns false look the same to the caller.
    return handler != m_menuHandlers.constEnd() && (*handler)();
}

void Window::disableCommandsNotTaken() const
{
    if (!menuBar())
        return;
    const Application *app = Application::instance();
    for (MenuItem *item : menuBar()->allItems()) {
        const bool taken = hasMenuHandler(item->Name()) || (app && app->hasMenuHandler(item->Name()));
        // This only disables: an item that is already off stays off, even with a handler.
        if (!item->isSeparator() && item->kind() == MenuItem::Kind::Plain && !taken)
            item->setEnabled(false);
    }
}

void Window::AddMenuHandlers(Window *)
{
}

void Window::Event_Open()
{
}

void Window::Event_Close()
{
}

bool Window::Event_CancelClose(bool)
{
    // False lets the close go ahead; an override returns true to keep the window open.
    return false;
}

void Window::Event_Activate()
{
}

void Window::Event_Deactivate()
{
}

void Window::Event_Resized()
{
}

bool Window::Event_MouseDown(int, int)
{
    return false;
}

void Window::Event_MouseDrag(int, int)
{
}

void Window::Event_MouseUp(int, int)
{
}

void Window::Event_MouseMove(int, int)
{
}

bool Window::Event_KeyDown(const QString &)
{
    // False passes the key on to Qt's own handling in the frame.
    return false;
}

void Window::Event_EnableMenuItems()
{
}

int WindowCount()
{
    return int(openWindows().size());
}

Window *WindowAt(int index)
{
    // Index 0 is the front window; an index outside the list gives null.
    return openWindows().value(index);
}

Window *FrontWindow()
{
    for (Window *window : openWindows())
        if (window->Visible())
            return window;
    return nullptr;
}

void EndAllEditing()
{
    // The copy holds still when ending an edit reorders or shortens the list, and a QPointer turns
    // null when its window is deleted, so that window is skipped.
    const QList<QPointer<Window>> windows(openWindows().begin(), openWindows().end());
    for (const QPointer<Window> &window : windows)
        if (window)
            window->endEditing();
}
