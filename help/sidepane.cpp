#include "sidepane.h"

#include "bevelbutton.h"
#include "buttondrawing.h"
#include "canvas.h"
#include "contentstree.h"
#include "helpbook.h"
#include "helpconfiguration.h"
#include "helppicture.h"
#include "helpwindowcontrols.h"
#include "htmlview.h"
#include "label.h"
#include "listbox.h"
#include "pagepanel.h"
#include "picture.h"
#include "system.h"
#include "textfield.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

// The sizes of the side pane's text, and the size taken for any other.
constexpr int smallestListText = 9;
constexpr int largestListText = 16;
constexpr int usualListText = 11;

// The divider's places: its leftmost, and how near the window's right edge it may come.
constexpr int leftmostDivider = 230;
constexpr int rightDividerMargin = 220;

} // namespace

// The pane draws its tabs and list tool buttons and sets the grip's pointer itself; their
// presses are the window's.
SidePane::SidePane(const HelpWindowControls &controls, ContentsTree &contents,
                   const HelpConfiguration &configuration, const ButtonDrawing::Shades &shades)
    : m_controls(controls), m_contents(contents), m_configuration(configuration), m_shades(shades)
{
    const HelpWindowControls &c = controls;
    const auto onPaint = [this](Canvas *canvas, void (SidePane::*handler)(Canvas *, Graphics &)) {
        QObject::connect(canvas, &Canvas::paint, canvas, std::bind_front(handler, this));
    };
    onPaint(c.BtnContents, &SidePane::BtnContents_Paint);
    onPaint(c.BtnIndex, &SidePane::BtnIndex_Paint);
    onPaint(c.BtnSearch, &SidePane::BtnSearch_Paint);
    onPaint(c.BtnSmaller, &SidePane::BtnSmaller_Paint);
    onPaint(c.BtnLarger, &SidePane::BtnLarger_Paint);
    onPaint(c.BtnUp, &SidePane::BtnUp_Paint);
    onPaint(c.BtnDown, &SidePane::BtnDown_Paint);
    onPaint(c.BtnCollapse, &SidePane::BtnCollapse_Paint);
    onPaint(c.BtnExpand, &SidePane::BtnExpand_Paint);
    QObject::connect(c.VertGrabber, &Canvas::mouseEnter, c.VertGrabber,
                     std::bind_front(&SidePane::VertGrabber_MouseEnter, this));
    QObject::connect(c.VertGrabber, &Canvas::mouseExit, c.VertGrabber,
                     std::bind_front(&SidePane::VertGrabber_MouseExit, this));
}

int SidePane::pane() const
{
    return m_controls.HelpTabs->Value();
}

void SidePane::TabSelected(int pane)
{
    if (pane != contentsPane && pane != indexPane && pane != searchPane)
        return;
    m_controls.HelpTabs->setValue(pane);
    if (pane == searchPane)
        m_controls.SearchField->SetFocus();
    PaintContents(pane == contentsPane);
    PaintIndex(pane == indexPane);
    PaintSearch(pane == searchPane);
    // Collapse and Expand serve the contents pane alone.
    ButtonDrawing::offer(*m_controls.BtnCollapse, pane == contentsPane);
    ButtonDrawing::offer(*m_controls.BtnExpand, pane == contentsPane);
}

void SidePane::BtnContents_Paint(Canvas *, Graphics &) { PaintContents(pane() == contentsPane); }
void SidePane::BtnIndex_Paint(Canvas *, Graphics &) { PaintIndex(pane() == indexPane); }
void SidePane::BtnSearch_Paint(Canvas *, Graphics &) { PaintSearch(pane() == searchPane); }

void SidePane::BtnSmaller_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navtssmall()); }
void SidePane::BtnLarger_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navtslarge()); }
void SidePane::BtnUp_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navlstup()); }
void SidePane::BtnDown_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navlstdown()); }
void SidePane::BtnCollapse_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navlstcoll()); }
void SidePane::BtnExpand_Paint(Canvas *canvas, Graphics &) { paintListToolButton(canvas, HelpPictures::navlstexp()); }

// The index and the search open their entries through their own change of selection.
std::optional<int> SidePane::moveSelection(int step)
{
    Listbox *list = listOfPane();
    if (list->ListCount() == 0)
        return std::nullopt;
    const int row = list->ListIndex();
    if (row >= 0)
        list->setListIndex(-1);
    if (row + step >= 0 && row + step < list->ListCount())
        list->setListIndex(row + step);
    if (list != m_controls.HelpList)
        return std::nullopt;
    return list->ListIndex();
}

void SidePane::setEveryChapterOpen(bool open)
{
    if (pane() == contentsPane)
        m_contents.setEveryChapterOpen(open);
}

// The status line's size stands for all six texts, which always share it.
void SidePane::stepFontSize(int step)
{
    const int size = int(std::lround(m_controls.StatusLabel->TextSize()));
    if ((step < 0 && size > smallestListText) || (step > 0 && size < largestListText))
        SetFontSize(size + step);
}

// The preferred font when it is installed, else the second one, else the system font.
void SidePane::SetFontName(const QString &name)
{
    const QString &alternative = m_configuration.AltFont;
    const QString font = FontCheck(name) ? name : FontCheck(alternative) ? alternative : QStringLiteral("System");
    const HelpWindowControls &c = m_controls;
    for (RectControl *control : std::initializer_list<RectControl *>{
             c.HelpList, c.SearchList, c.SearchField, c.IndexList, c.IndexField, c.StatusLabel})
        control->setTextFont(font);
}

// Any size outside 9 to 16 gives 11.
void SidePane::SetFontSize(int size)
{
    const int shown = size >= smallestListText && size <= largestListText ? size : usualListText;
    const HelpWindowControls &c = m_controls;
    for (RectControl *control : std::initializer_list<RectControl *>{
             c.HelpList, c.IndexList, c.SearchList, c.StatusLabel, c.IndexField, c.SearchField})
        control->setTextSize(shown);
}

// The pictures are shared by every help window: a later window sets the same again.
void SidePane::ConfigureGraphics()
{
    if (const std::shared_ptr<Picture> grip = HelpPictures::grabber()) {
        grip->makeWhiteTransparent();
        m_controls.VertGrabber->setBackdrop(grip);
    }
    if (const std::shared_ptr<Picture> find = HelpPictures::navfind()) {
        find->makeWhiteTransparent();
        m_controls.SearchBtn->setIcon(*find);
    }
    for (const std::shared_ptr<Picture> &icon :
         {m_configuration.IconCategory, m_configuration.IconCategoryOpen, m_configuration.IconPage})
        if (icon)
            icon->makeWhiteTransparent();
}

void SidePane::VertGrabber_MouseEnter(Canvas *canvas)
{
    canvas->setMouseCursor(Qt::SizeHorCursor);
}

void SidePane::VertGrabber_MouseExit(Canvas *canvas)
{
    canvas->setMouseCursor(Qt::ArrowCursor);
}

// The zone follows the divider: the columns between the contents list and the page, below the
// list's top.
bool SidePane::IsCursorGrabbing(int x, int y, int windowHeight) const
{
    return x > m_controls.HelpList->Width() - 1 && x < m_controls.HelpView->Left()
        && y > m_controls.HelpList->Top() && y < windowHeight;
}

// In a window too narrow for both bounds the right one wins beyond the leftmost place.
void SidePane::dragDivider(int x, int windowWidth)
{
    const int rightmost = windowWidth - rightDividerMargin;
    placeDivider(x < leftmostDivider ? leftmostDivider : std::min(x, rightmost), windowWidth);
}

void SidePane::placeGrip(int windowHeight)
{
    m_controls.VertGrabber->setTop(windowHeight / 2);
}

// The contents tab shows the closed-chapter icon of the configuration.
void SidePane::PaintContents(bool selected)
{
    paintTab(m_controls.BtnContents, m_configuration.IconCategory, HelpPictures::contentsmask(), selected);
}

void SidePane::PaintIndex(bool selected)
{
    paintTab(m_controls.BtnIndex, HelpPictures::navindex(), HelpPictures::navindexmask(), selected);
}

void SidePane::PaintSearch(bool selected)
{
    paintTab(m_controls.BtnSearch, HelpPictures::navsearch(), HelpPictures::navsearchmask(), selected);
}

// The tabs draw at once, on the tab's own surface; the first one has no left edge.
void SidePane::paintTab(Canvas *tab, const std::shared_ptr<Picture> &picture, const std::shared_ptr<Picture> &mask,
                        bool selected)
{
    ButtonDrawing::drawTab(tab->graphics(),
                           {picture.get(), mask.get(), selected, tab != m_controls.BtnContents, m_shades});
}

// Up, Smaller and Collapse are the left halves of their pairs.
void SidePane::paintListToolButton(Canvas *button, const std::shared_ptr<Picture> &picture)
{
    const HelpWindowControls &c = m_controls;
    const bool left = button == c.BtnUp || button == c.BtnSmaller || button == c.BtnCollapse;
    ButtonDrawing::drawListToolButton(button->graphics(), picture.get(),
                                      left ? ButtonDrawing::PairHalf::Left : ButtonDrawing::PairHalf::Right,
                                      m_shades.DarkShade);
}

bool SidePane::FontCheck(const QString &name) const
{
    for (int i = 0; i < FontCount(); ++i)
        if (HelpBook::sameText(Font(i), name))
            return true;
    return false;
}

Listbox *SidePane::listOfPane() const
{
    switch (pane()) {
    case indexPane:
        return m_controls.IndexList;
    case searchPane:
        return m_controls.SearchList;
    default:
        return m_controls.HelpList;
    }
}

// The side pane's right-hand edges, the grip and the page's left edge follow the divider.
void SidePane::placeDivider(int divider, int windowWidth)
{
    const HelpWindowControls &c = m_controls;
    c.HelpList->setWidth(divider + 1);
    c.SearchField->setWidth(divider - 40);
    c.SearchBtn->setLeft(divider - 30);
    c.SearchList->setWidth(divider + 1);
    c.IndexList->setWidth(divider + 1);
    c.IndexField->setWidth(divider - 5);
    c.HelpTabs->setWidth(divider + 2);
    c.VertGrabber->setLeft(divider + 3);
    c.HelpView->setLeft(divider + 10);
    c.HelpView->setWidth(windowWidth - (divider + 10));
    c.TopNavSpacer->setWidth(divider + 10);
    c.TopNavBar->setWidth(divider + 10 - c.TopNavBar->Left());
    c.StatusLabel->setLeft(divider + 13);
    c.StatusLabel->setWidth(windowWidth - (divider + 29));
}
