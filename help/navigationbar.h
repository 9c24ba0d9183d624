#pragma once

#include "pagehistory.h"

#include <QString>

#include <memory>
#include <optional>

class Canvas;
class Graphics;
class MenuItem;
struct HelpConfiguration;
struct HelpWindowControls;

namespace ButtonDrawing {
struct Shades;
}

// The navigation bar at the top of the side pane: the spacer above it, Back, Next, the small
// History button, Home and Print. It draws each button from the window's page history (Back,
// Next and History show whether they can act), outlines an active button while the mouse is
// over it, takes the Back and Next steps through the history and pops up the History menu over
// it. The presses are the window's: it opens the pages that the steps and the menu give, and
// prints the page shown on Print.
class NavigationBar
{
public:
    NavigationBar(const HelpWindowControls &controls, PageHistory &history, const HelpConfiguration &configuration,
                  const ButtonDrawing::Shades &shades);
    ~NavigationBar();

    // The strips and the buttons draw themselves whenever they are shown anew.
    void TopNavSpacer_Paint(Canvas *canvas, Graphics &g);
    void TopNavBar_Paint(Canvas *canvas, Graphics &g);
    void NavButton_Paint(Canvas *button, Graphics &g);
    // Hover: an active button is outlined while the mouse is over it.
    void BtnBack_MouseEnter(Canvas *canvas);
    void BtnBack_MouseExit(Canvas *canvas);
    void BtnNext_MouseEnter(Canvas *canvas);
    void BtnNext_MouseExit(Canvas *canvas);
    void BtnHome_MouseEnter(Canvas *canvas);
    void BtnHome_MouseExit(Canvas *canvas);
    void BtnPrint_MouseEnter(Canvas *canvas);
    void BtnPrint_MouseExit(Canvas *canvas);
    void BtnHistory_MouseEnter(Canvas *canvas);
    void BtnHistory_MouseExit(Canvas *canvas);

    // Shows and enables Print when the configuration offers it, else disables and hides it.
    void offerPrintButton();
    // One step back, or forward, through the history, with Back, Next and History drawn for
    // its new state: the page to show then, null when there is none.
    FolderItem stepBack();
    FolderItem stepForward();
    // A page was entered by the user's choice: Back is active from now on.
    void enableBack();
    // The view shows what is no entry of the history: Back leads to the current entry.
    void stepAside();
    // The entries from the front on, the current one checked, as a menu at the mouse: the
    // entry chosen, none when the menu closed without a choice. No menu while neither way can
    // go anywhere.
    std::optional<PageHistory::Entry> ShowPGistoryMenu();

private:
    void PaintBack();
    void PaintNext();
    void PaintHome();
    void PaintPrint();
    void PaintHistory();
    void AddPGistoryMenu(const QString &title, const FolderItem &page, int index);
    // The page of a step through the history, once Back, Next and History show its new state.
    FolderItem shownAfterStep(const FolderItem &page);
    void paintNavButton(Canvas *button);
    void hover(Canvas *button, bool active);

    const HelpWindowControls &m_controls;
    PageHistory &m_history;
    const HelpConfiguration &m_configuration;
    const ButtonDrawing::Shades &m_shades;
    std::unique_ptr<MenuItem> PGistoryMenu;
};
