#pragma once

#include <QString>

#include <memory>
#include <optional>

class Canvas;
class ContentsTree;
class Graphics;
class Listbox;
class Picture;
struct HelpConfiguration;
struct HelpWindowControls;

namespace ButtonDrawing {
struct Shades;
}

// The side pane of the help window: the three tabs that choose its pane (contents, index,
// search), the six list tool buttons below it (Up and Down, Smaller and Larger, Collapse and
// Expand), the one font and size of its texts (its three lists, its two fields and the status
// line), and the divider between it and the page, with its grip. The pane shown is HelpTabs's
// page. Up and Down give the window the row of the contents to open; everything else changes
// the pane's own controls.
class SidePane
{
public:
    // The panes, which are also the numbers of their lists.
    enum Pane { contentsPane = 0, indexPane = 1, searchPane = 2 };

    SidePane(const HelpWindowControls &controls, ContentsTree &contents, const HelpConfiguration &configuration,
             const ButtonDrawing::Shades &shades);

    // The tabs.
    int pane() const;
    // Shows the pane (0, 1 or 2; any other changes nothing), gives the search field the focus
    // for the search, draws the three tabs and offers Collapse and Expand for the contents.
    void TabSelected(int pane);
    void BtnContents_Paint(Canvas *canvas, Graphics &g);
    void BtnIndex_Paint(Canvas *canvas, Graphics &g);
    void BtnSearch_Paint(Canvas *canvas, Graphics &g);

    // The list tool buttons draw themselves whenever they are shown anew.
    void BtnSmaller_Paint(Canvas *canvas, Graphics &g);
    void BtnLarger_Paint(Canvas *canvas, Graphics &g);
    void BtnUp_Paint(Canvas *canvas, Graphics &g);
    void BtnDown_Paint(Canvas *canvas, Graphics &g);
    void BtnCollapse_Paint(Canvas *canvas, Graphics &g);
    void BtnExpand_Paint(Canvas *canvas, Graphics &g);
    // Moves the selection of the list shown by one row (off either end: none selected); for
    // the contents, the row that the window opens then.
    std::optional<int> moveSelection(int step);
    // Opens every chapter, or closes them, when the contents pane shows.
    void setEveryChapterOpen(bool open);
    // Smaller and Larger: one size at a time, from 9 to 16; at either end nothing happens.
    void stepFontSize(int step);

    // The font and the size of the pane's texts, and its pictures, at set-up.
    void SetFontName(const QString &name);
    void SetFontSize(int size);
    void ConfigureGraphics();

    // The divider: the zone, in window coordinates, where the pointer is a left-right arrow
    // and a press starts a drag; the drag, which keeps the divider within its bounds; and the
    // grip, which stays halfway down the window.
    void VertGrabber_MouseEnter(Canvas *canvas);
    void VertGrabber_MouseExit(Canvas *canvas);
    bool IsCursorGrabbing(int x, int y, int windowHeight) const;
    void dragDivider(int x, int windowWidth);
    void placeGrip(int windowHeight);

private:
    void PaintContents(bool selected);
    void PaintIndex(bool selected);
    void PaintSearch(bool selected);
    void paintTab(Canvas *tab, const std::shared_ptr<Picture> &picture, const std::shared_ptr<Picture> &mask,
                  bool selected);
    void paintListToolButton(Canvas *button, const std::shared_ptr<Picture> &picture);
    bool FontCheck(const QString &name) const;
    Listbox *listOfPane() const;
    void placeDivider(int divider, int windowWidth);

    const HelpWindowControls &m_controls;
    ContentsTree &m_contents;
    const HelpConfiguration &m_configuration;
    const ButtonDrawing::Shades &m_shades;
};
