/*
 * Draws the help window's strips and navigation buttons and reflects the page history in them. The
 * constructor connects the canvases' paint signals and the buttons' mouse signals to the handlers
 * here. A button's look is worked out afresh from the history flags at each drawing and is not
 * stored, so a method that changes the history must redraw the affected buttons afterwards. The
 * steps and the History menu only return a page or an entry; opening it is left to the caller.
 */
#include "navigationbar.h"

#include "buttondrawing.h"
#include "canvas.h"
#include "graphics.h"
#include "helpconfiguration.h"
#include "helppicture.h"
#include "helpwindowcontrols.h"
#include "menuitem.h"
#include "pagehistory.h"
#include "pagorahistory.h"
#include "picture.h"
#include "system.h"

#include <QPoint>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A one-pixel frame around the whole canvas.
void drawOutline(Graphics &g, const QColor &color)
{
    const int w = g.Width();
    const int h = g.Height();
    g.setForeColor(color);
    g.DrawLine(0, 0, 0, h);
    g.DrawLine(0, 0, w, 0);
    // The right and bottom lines lie at w - 1 and h - 1, the last pixels inside: column 23 on a
    // canvas 24 wide.
    g.DrawLine(w - 1, 0, w - 1, h);
    g.DrawLine(0, h - 1, w, h - 1);
}

// What a button shows now: its picture in the state of the history, its mask, and where it
// lies on the button.
struct NavLook
{
    std::shared_ptr<Picture> base, state, mask;
    QPoint at;
};

NavLook navLook(const Canvas *button, const HelpWindowControls &controls, const PageHistory &history)
{
    using namespace HelpPictures;
    const bool back = history.IsBackHistory();
    const bool next = history.IsNextHistory();
    if (button == controls.BtnBack)
        return {navback(), back ? navbackcr() : navback(), navbackmask(), {2, 4}};
    if (button == controls.BtnNext)
        return {navnext(), next ? navnextcr() : navnext(), navnextmask(), {4, 4}};
    // The History menu covers both directions, so either flag alone makes this button active.
    if (button == controls.BtnHistory)
        return {navhistory(), back || next ? navhistorycr() : navhistory(), navhistorymask(), {3, 4}};
    if (button == controls.BtnHome)
        return {navhome(), navhome(), navhomemask(), {4, 4}};
    return {navprint(), navprint(), navprintmask(), {4, 4}};
}

// The button's background, then its picture through its mask. A button whose picture cannot
// be read shows its background alone; one whose mask cannot, its picture unmasked.
void drawNavButton(Graphics &g, const NavLook &look)
{
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, g.Width(), g.Height());
    if (look.base && look.state)
        ButtonDrawing::drawMasked(g, *look.base, *look.state, look.mask.get(), look.at);
}

// Whatever the button's state, the outline goes.
void endHover(Canvas *button)
{
    // Painted in the colour that drawNavButton fills the background with, so the frame merges into
    // it and the picture need not be drawn again.
    drawOutline(button->graphics(), DarkBevelColor());
}

} // namespace

// The bar draws its strips and buttons and shows their hover itself; their presses are the
// window's.
NavigationBar::NavigationBar(const HelpWindowControls &controls, PageHistory &history,
                             const HelpConfiguration &configuration, const ButtonDrawing::Shades &shades)
    : m_controls(controls), m_history(history), m_configuration(configuration), m_shades(shades)
{
    const HelpWindowControls &c = controls;
    const auto onPaint = [this](Canvas *canvas, void (NavigationBar::*handler)(Canvas *, Graphics &)) {
        // The canvas is also the context object, so the connection ends when the canvas is
        // destroyed. bind_front fixes the handler and this; the signal supplies the canvas and the
        // graphics.
        QObject::connect(canvas, &Canvas::paint, canvas, std::bind_front(handler, this));
    };
    const auto onHover = [this](Canvas *button, void (NavigationBar::*enter)(Canvas *),
                                void (NavigationBar::*exit)(Canvas *)) {
        QObject::connect(button, &Canvas::mouseEnter, button, std::bind_front(enter, this));
        QObject::connect(button, &Canvas::mouseExit, button, std::bind_front(exit, this));
    };
    onPaint(c.TopNavSpacer, &NavigationBar::TopNavSpacer_Paint);
    onPaint(c.TopNavBar, &NavigationBar::TopNavBar_Paint);
    for (Canvas *button : {c.BtnBack, c.BtnNext, c.BtnHome, c.BtnPrint, c.BtnHistory})
        onPaint(button, &NavigationBar::NavButton_Paint);
    onHover(c.BtnBack, &NavigationBar::BtnBack_MouseEnter, &NavigationBar::BtnBack_MouseExit);
    onHover(c.BtnNext, &NavigationBar::BtnNext_MouseEnter, &NavigationBar::BtnNext_MouseExit);
    onHover(c.BtnHome, &NavigationBar::BtnHome_MouseEnter, &NavigationBar::BtnHome_MouseExit);
    onHover(c.BtnPrint, &NavigationBar::BtnPrint_MouseEnter, &NavigationBar::BtnPrint_MouseExit);
    onHover(c.BtnHistory, &NavigationBar::BtnHistory_MouseEnter, &NavigationBar::BtnHistory_MouseExit);
}

// Defined here, where menuitem.h is included: the unique_ptr member needs the complete MenuItem to
// delete it, and the header only forward-declares that class.
NavigationBar::~NavigationBar() = default;

void NavigationBar::TopNavSpacer_Paint(Canvas *, Graphics &g)
{
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, g.Width(), g.Height());
}

void NavigationBar::TopNavBar_Paint(Canvas *, Graphics &g)
{
    const int w = g.Width();
    const int h = g.Height();
    g.setForeColor(DarkBevelColor());
    g.FillRect(0, 0, w, h);
    g.setForeColor(m_shades.DarkShade);
    g.DrawLine(0, 0, 0, h);
    g.DrawLine(0, h - 1, w, h - 1);
    // The buttons are drawn on their own surfaces, not on g, so painting the bar also brings them
    // up to the current history. PaintPrint draws nothing when the configuration does not offer
    // Print.
    PaintBack();
    PaintHistory();
    PaintNext();
    PaintHome();
    PaintPrint();
}

void NavigationBar::NavButton_Paint(Canvas *button, Graphics &g)
{
    drawNavButton(g, navLook(button, m_controls, m_history));
}

// An inactive Back gets no outline on entry, yet the exit handler paints over the frame
// regardless, which covers a button that became inactive under the mouse.
void NavigationBar::BtnBack_MouseEnter(Canvas *canvas) { hover(canvas, m_history.IsBackHistory()); }
void NavigationBar::BtnBack_MouseExit(Canvas *canvas) { endHover(canvas); }
void NavigationBar::BtnNext_MouseEnter(Canvas *canvas) { hover(canvas, m_history.IsNextHistory()); }
void NavigationBar::BtnNext_MouseExit(Canvas *canvas) { endHover(canvas); }
void NavigationBar::BtnHome_MouseEnter(Canvas *canvas) { hover(canvas, true); }
void NavigationBar::BtnHome_MouseExit(Canvas *canvas) { endHover(canvas); }
void NavigationBar::BtnPrint_MouseEnter(Canvas *canvas) { hover(canvas, true); }
void NavigationBar::BtnPrint_MouseExit(Canvas *canvas) { endHover(canvas); }

void NavigationBar::BtnHistory_MouseEnter(Canvas *canvas)
{
    hover(canvas, m_history.IsBackHistory() || m_history.IsNextHistory());
}

void NavigationBar::BtnHistory_MouseExit(Canvas *canvas) { endHover(canvas); }

void NavigationBar::offerPrintButton()
{
    ButtonDrawing::offer(*m_controls.BtnPrint, m_configuration.ShowPrintButton);
}

// The history moves while the argument is evaluated, so the flags are already new when
// shownAfterStep draws the buttons. A null page still leads to a redraw.
FolderItem NavigationBar::stepBack() { return shownAfterStep(m_history.back()); }
FolderItem NavigationBar::stepForward() { return shownAfterStep(m_history.next()); }

void NavigationBar::enableBack()
{
    m_history.enableBack();
    // Next is not drawn, as enabling Back leaves its flag alone.
    PaintBack();
    PaintHistory();
}

void NavigationBar::stepAside()
{
    m_history.stepAside();
    // IsBackHistory also answers true while the view is aside, so Back shows as active even at the
    // oldest entry; in an empty history stepAside marks nothing.
    PaintBack();
    PaintHistory();
}

// Older entries than the menu holds are not offered.
std::optional<PageHistory::Entry> NavigationBar::ShowPGistoryMenu()
{
    if (!m_history.IsBackHistory() && !m_history.IsNextHistory())
        return std::nullopt;
    // The member keeps the menu alive while the chosen item is read, and the next menu shown
    // replaces it.
    PGistoryMenu = std::make_unique<MenuItem>();
    // With 20 entries, min(20, 15) offers indexes 0 to 14; a current entry at 17 is then not in
    // the menu and no item is checked.
    const int shown = std::min(m_history.count(), PageHistory::menuEntries);
    for (int i = 0; i < shown; ++i)
        AddPGistoryMenu(m_history.entry(i).title, m_history.entry(i).page, i);
    // The cast gives null when PopUp returns null or an item of another class, and both end as no
    // choice.
    if (const auto *chosen = dynamic_cast<const PagoraHistory *>(PGistoryMenu->PopUp()))
        return chosen->entry();
    return std::nullopt;
}

void NavigationBar::PaintBack() { paintNavButton(m_controls.BtnBack); }
void NavigationBar::PaintNext() { paintNavButton(m_controls.BtnNext); }
void NavigationBar::PaintHome() { paintNavButton(m_controls.BtnHome); }

void NavigationBar::PaintPrint()
{
    if (m_configuration.ShowPrintButton)
        paintNavButton(m_controls.BtnPrint);
}

void NavigationBar::PaintHistory() { paintNavButton(m_controls.BtnHistory); }

void NavigationBar::AddPGistoryMenu(const QString &title, const FolderItem &page, int index)
{
    auto *item = new PagoraHistory(title, page);
    item->setText(title);
    // Only the current entry is made checkable: the others show no empty box.
    if (index == m_history.HistoryNum())
        item->setChecked(true);
    PGistoryMenu->Append(item);
}

FolderItem NavigationBar::shownAfterStep(const FolderItem &page)
{
    // Home and Print are skipped, since their look does not depend on the history.
    PaintBack();
    PaintNext();
    PaintHistory();
    return page;
}

// Drawn at once, on the button's own surface.
void NavigationBar::paintNavButton(Canvas *button)
{
    NavButton_Paint(button, button->graphics());
}

// A repaint takes the outline away.
void NavigationBar::hover(Canvas *button, bool active)
{
    if (active)
        drawOutline(button->graphics(), m_shades.LightShade);
}
