// The side pane of the help window: its tabs, its divider and grip, the text size and font of
// its lists, the list tool buttons, and the pictures that the window sets up.
#include "helptree.h"
#include "bevelbutton.h"
#include "canvas.h"
#include "helppicture.h"
#include "htmlview.h"
#include "label.h"
#include "listbox.h"
#include "pagepanel.h"
#include "picture.h"
#include "system.h"
#include "textfield.h"

#include "qtprinters.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString firstPage = QStringLiteral("005-Durnix/001-Introduction.htm");

// Renders the widget into an image, with the pixel format fixed so that pixels compare directly
// with QRgb values.
QImage shot(const Canvas *canvas)
{
    return canvas->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QRgb rgb(const QColor &color)
{
    return color.rgb();
}

// A mouse event as the desktop delivers it to a widget, in the widget's coordinates.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move, while the buttons argument holds the state after
    // the event: left for a press or a drag, none for a release. The event is delivered before
    // sendEvent returns, so callers can check the result at once.
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// An engine whose configuration a test chooses.
struct ConfiguredEngine : RecordingEngine
{
    // Changes the configuration in the constructor, so the values are in place before an engine is
    // handed to a window.
    ConfiguredEngine(int size, const char *font, const char *altFont)
    {
        m_configuration.FontSize = size;
        m_configuration.FontName = QString::fromLatin1(font);
        m_configuration.AltFont = QString::fromLatin1(altFont);
    }
};

// A help window on the fixture book at the layout's size, 700 by 400.
struct PaneWindow : HelpTree
{
    // The order matters: the configured engine has to replace the current one before openOn, or
    // the window would be set up from the other configuration. A null argument keeps the engine
    // that is there. The viewer stays null when no window opens, so tests assert it before use.
    explicit PaneWindow(std::unique_ptr<RecordingEngine> configured = nullptr)
    {
        copyBook();
        if (configured)
            PagoraGlobals::Pagora = std::move(configured);
        viewer = openOn(firstPage);
        if (viewer) {
            viewer->setWidth(700);
            viewer->setHeight(400);
            viewer->widget()->grab(); // shown once, as the screen shows it
        }
    }
    // The user drags the divider from its zone to x, at the height of the grip.
    void dragDivider(int x)
    {
        // The list is one pixel wider than the divider's position d, so the press lands at d + 5,
        // in the middle of the zone from d + 1 to d + 9. With the divider at 230 that is 235. The
        // divider then goes to x itself; the distance between the press and the divider isn't
        // kept.
        QWidget *area = viewer->contentArea();
        const int from = viewer->controls().HelpList->Width() + 4;
        sendMouse(area, QEvent::MouseButtonPress, {from, 100}, Qt::LeftButton);
        sendMouse(area, QEvent::MouseMove, {x, 100}, Qt::LeftButton);
        sendMouse(area, QEvent::MouseButtonRelease, {x, 100}, Qt::NoButton);
    }
    // Sends a move with no button held, so it changes the pointer without dragging, then reads the
    // pointer the window has chosen.
    Qt::CursorShape pointerAt(int x, int y)
    {
        sendMouse(viewer->contentArea(), QEvent::MouseMove, {x, y}, Qt::NoButton);
        return viewer->MouseCursor();
    }
    PagoraViewer *viewer = nullptr;
};

// The edges that follow the divider, as the layout's table gives them for a divider d in a
// window w pixels wide.
QList<int> edgesFor(int d, int w)
{
    // The entries have to stay in the order of edgesOf, because the two lists are compared
    // position by position. The page starts at d + 10 and takes the rest of the width; the status
    // line starts 3 pixels further right.
    return {d + 1, d - 40, d - 30, d + 1, d + 1, d - 5, d + 2, d + 3, d + 10, w - (d + 10), d + 10,
            (d + 10) - 108, d + 13, w - (d + 29)};
}

// Reads the real controls in the order of edgesFor. A control added to one list needs its entry at
// the same place in the other.
QList<int> edgesOf(const PagoraViewer &v)
{
    return {v.controls().HelpList->Width(),     v.controls().SearchField->Width(), v.controls().SearchBtn->Left(),
            v.controls().SearchList->Width(),   v.controls().IndexList->Width(),   v.controls().IndexField->Width(),
            v.controls().HelpTabs->Width(),     v.controls().VertGrabber->Left(),  v.controls().HelpView->Left(),
            v.controls().HelpView->Width(),     v.controls().TopNavSpacer->Width(), v.controls().TopNavBar->Width(),
            v.controls().StatusLabel->Left(),   v.controls().StatusLabel->Width()};
}

// What a tab shows: open towards its pane when selected, shaded and closed otherwise.
void expectTabLook(const Canvas *tab, bool selected, bool leftEdge)
{
    // The sample points lie away from the corners, where two edges meet, and away from the tab's
    // picture, which starts at (10, 8).
    const QImage image = shot(tab);
    const int right = tab->Width() - 1;
    const int bottom = tab->Height() - 1;
    EXPECT_EQ(image.pixel(5, 0), rgb(darkShade()));     // the top edge
    EXPECT_EQ(image.pixel(right, 20), rgb(darkShade())); // the right edge
    // Comparing the colour test with a flag checks both directions: the line must be there when
    // expected and absent when not. A selected tab therefore fails if its bottom line is still
    // drawn.
    EXPECT_EQ(image.pixel(0, 20) == rgb(darkShade()), leftEdge);
    EXPECT_EQ(image.pixel(5, bottom) == rgb(darkShade()), !selected);
    EXPECT_EQ(image.pixel(5, 20) == rgb(lightShade()), !selected);
}

QList<double> listTextSizes(const PagoraViewer &v)
{
    return {v.controls().HelpList->TextSize(),  v.controls().IndexList->TextSize(),  v.controls().SearchList->TextSize(),
            v.controls().StatusLabel->TextSize(), v.controls().IndexField->TextSize(), v.controls().SearchField->TextSize()};
}

QStringList listFonts(const PagoraViewer &v)
{
    return {v.controls().HelpList->TextFont(),  v.controls().IndexList->TextFont(),  v.controls().SearchList->TextFont(),
            v.controls().StatusLabel->TextFont(), v.controls().IndexField->TextFont(), v.controls().SearchField->TextFont()};
}

} // namespace

TEST(SidePaneTabs, ATabShowsItsPaneAndIsDrawnOpenTowardsIt)
{
    struct Case
    {
        const char *name;
        // A pointer to member, because each case opens its own window and the control can be
        // looked up only then.
        Canvas *HelpWindowControls::*tab;
        int pane;
        QList<RectControl *(*)(const PagoraViewer &)> shown;
    };
    // These lambdas capture nothing, so they convert to plain function pointers. They bring
    // controls of different types to their common base and can be compared, which the lookup in
    // the shown list relies on.
    auto contents = [](const PagoraViewer &v) -> RectControl * { return v.controls().HelpList; };
    auto indexField = [](const PagoraViewer &v) -> RectControl * { return v.controls().IndexField; };
    auto indexList = [](const PagoraViewer &v) -> RectControl * { return v.controls().IndexList; };
    auto searchField = [](const PagoraViewer &v) -> RectControl * { return v.controls().SearchField; };
    auto searchBtn = [](const PagoraViewer &v) -> RectControl * { return v.controls().SearchBtn; };
    auto searchList = [](const PagoraViewer &v) -> RectControl * { return v.controls().SearchList; };
    const QList<RectControl *(*)(const PagoraViewer &)> panes = {contents, indexField, indexList,
                                                                 searchField, searchBtn, searchList};
    // Each from the contents pane that a new window shows; Contents: the tab already selected.
    const Case cases[] = {
        {"the index", &HelpWindowControls::BtnIndex, 1, {indexField, indexList}},
        {"the search", &HelpWindowControls::BtnSearch, 2, {searchField, searchBtn, searchList}},
        {"the contents, already shown", &HelpWindowControls::BtnContents, 0, {contents}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaneWindow window;
        PagoraViewer *viewer = window.viewer;
        ASSERT_NE(viewer, nullptr);
        // A marker text: it shows whether the press cleared the status line or left it alone.
        viewer->controls().StatusLabel->setText(QStringLiteral("Go to somewhere"));
        press(viewer->controls().*c.tab);
        EXPECT_EQ(viewer->controls().HelpTabs->Value(), c.pane);
        for (auto control : panes)
            EXPECT_EQ(control(*viewer)->Visible(), c.shown.contains(control));
        // A new pane shows with an empty status line.
        EXPECT_EQ(viewer->controls().StatusLabel->Text(), c.pane == 0 ? QStringLiteral("Go to somewhere") : QString());
        // Collapse and Expand serve the contents alone; the other four serve every pane.
        for (Canvas *button : {viewer->controls().BtnCollapse, viewer->controls().BtnExpand}) {
            EXPECT_EQ(button->Visible(), c.pane == 0);
            EXPECT_EQ(button->Enabled(), c.pane == 0);
        }
        for (Canvas *button : {viewer->controls().BtnUp, viewer->controls().BtnDown, viewer->controls().BtnSmaller, viewer->controls().BtnLarger}) {
            EXPECT_TRUE(button->Visible());
            EXPECT_TRUE(button->Enabled());
        }
        // The looks follow the pane, also when the screen draws the tabs anew.
        for (int repaint = 0; repaint < 2; ++repaint) {
            expectTabLook(viewer->controls().BtnContents, c.pane == 0, false);
            expectTabLook(viewer->controls().BtnIndex, c.pane == 1, true);
            expectTabLook(viewer->controls().BtnSearch, c.pane == 2, true);
            for (Canvas *tab : {viewer->controls().BtnContents, viewer->controls().BtnIndex, viewer->controls().BtnSearch})
                tab->Refresh();
        }
    }
}

// Compares the drawn tab with its picture pixel by pixel, the picture's corner being at (10, 8) in
// the tab. White in the mask hides a pixel and black shows it. Grey mask values and partly clear
// picture pixels are passed over, since their colour would come from blending.
TEST(SidePaneTabs, ATabShowsItsPictureThroughItsMask)
{
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    const QImage tab = shot(window.viewer->controls().BtnSearch);
    const QImage picture = HelpPictures::navsearch()->image().convertToFormat(QImage::Format_ARGB32);
    const QImage mask = HelpPictures::navsearchmask()->image().convertToFormat(QImage::Format_Grayscale8);
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb shown = tab.pixel(10 + x, 8 + y);
            if (qGray(mask.pixel(x, y)) == 255) {
                EXPECT_EQ(shown, rgb(lightShade())); // the mask hides it
            } else if (qGray(mask.pixel(x, y)) == 0 && qAlpha(picture.pixel(x, y)) == 255) {
                EXPECT_EQ(shown, picture.pixel(x, y));
                ++compared;
            }
        }
    }
    // Makes sure that enough pixels were really compared; an all-white mask would otherwise pass.
    EXPECT_GT(compared, 20);
}

TEST(SidePaneTabs, TheSearchTabPutsTheFocusInTheSearchField)
{
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->widget()->activateWindow();
    // Keyboard focus counts only in the active window, and activation comes from the window system
    // with a delay, so the test has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.viewer->widget()));
    press(window.viewer->controls().BtnIndex);
    EXPECT_FALSE(window.viewer->controls().IndexField->hasFocus());
    press(window.viewer->controls().BtnSearch);
    EXPECT_TRUE(window.viewer->controls().SearchField->hasFocus());
    // Moves the focus away while the search tab stays selected. The second press then shows that
    // the tab gives the focus back even when the pane doesn't change.
    window.viewer->controls().SearchList->SetFocus();
    press(window.viewer->controls().BtnSearch);
    EXPECT_TRUE(window.viewer->controls().SearchField->hasFocus());
}

TEST(SidePaneTabs, ASearchFromOutsideSelectsTheSearchTab)
{
    HelpTree tree;
    tree.copyBook();
    // Runs a search word instead of a page path, with no window open yet, so the new window has to
    // come up on the search pane and not on the contents.
    tree.engine().Run(QStringLiteral("second"));
    ASSERT_EQ(helpWindows().size(), 1);
    PagoraViewer *viewer = helpWindows().first();
    EXPECT_EQ(viewer->controls().HelpTabs->Value(), 2);
    expectTabLook(viewer->controls().BtnSearch, true, true);
    expectTabLook(viewer->controls().BtnContents, false, false);
    EXPECT_FALSE(viewer->controls().BtnCollapse->Visible());
}

TEST(SidePaneDivider, FollowsThePointerWithinItsBounds)
{
    struct Case
    {
        const char *name;
        int width;   // the window's
        int x;       // where the pointer is dragged to
        int divider; // where the divider then stands
    };
    // The right bound is the window's width less 220: 480 for 700, 210 for 430 and 180 for 400.
    // The left bound of 230 is tested first. In the window 430 wide, 229 is below it and gives
    // 230, although that lies beyond the right bound; 230 passes the left test and is then cut to
    // 210.
    const Case cases[] = {
        {"left of its leftmost place: the layout", 700, 100, 230},
        {"its leftmost place", 700, 230, 230},
        {"between its bounds", 700, 400, 400},
        {"its rightmost place", 700, 480, 480},
        {"beyond the window's edge", 700, 900, 480},
        {"a wide window", 1200, 900, 900},
        {"a narrow window: the leftmost place", 430, 229, 230},
        {"a narrow window: the right bound wins", 430, 230, 210},
        {"the narrowest window", 400, 300, 180},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PaneWindow window;
        ASSERT_NE(window.viewer, nullptr);
        // The width has to be set before the drag, since the right bound depends on it.
        window.viewer->setWidth(c.width);
        window.dragDivider(c.x);
        EXPECT_EQ(edgesOf(*window.viewer), edgesFor(c.divider, c.width));
    }
    // The divider at 230 in a window 700 wide: the layout's places, the status line ending
    // 16 pixels short of the window's right edge.
    EXPECT_EQ(edgesFor(230, 700), QList<int>({231, 190, 200, 231, 231, 225, 232, 233, 240, 460, 240, 132, 243, 441}));
    // At the rightmost place the page is 210 wide and the status line 191.
    EXPECT_EQ(edgesFor(480, 700).mid(9, 1), QList<int>{210});
    EXPECT_EQ(edgesFor(480, 700).last(), 191);
}

TEST(SidePaneDivider, ThePointerShowsTheZoneAndOnlyAPressThereDrags)
{
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.dragDivider(400);
    struct Case
    {
        const char *name;
        int x, y;
        Qt::CursorShape pointer;
    };
    // With the divider at 400 the zone covers columns 401 to 409, between the side pane and the
    // page, and reaches from row 45 down to the window's last row. The cases stand in pairs on
    // both sides of a border, so a shift of one pixel fails.
    const Case cases[] = {
        {"the side pane's last column", 400, 100, Qt::ArrowCursor},
        {"the zone's first column", 401, 100, Qt::SizeHorCursor},
        {"the zone's last column", 409, 100, Qt::SizeHorCursor},
        {"the page's first column", 410, 100, Qt::ArrowCursor},
        {"the contents list's top", 405, 44, Qt::ArrowCursor},
        {"just below it", 405, 45, Qt::SizeHorCursor},
        {"the window's last row", 405, 399, Qt::SizeHorCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.pointerAt(c.x, c.y), c.pointer);
    }
    // The lists and the page keep their own pointers.
    EXPECT_EQ(window.pointerAt(405, 100), Qt::SizeHorCursor);
    EXPECT_EQ(window.viewer->controls().HelpTabs->MouseCursor(), Qt::ArrowCursor);
    EXPECT_EQ(window.viewer->controls().HelpList->MouseCursor(), Qt::ArrowCursor);
    // A press outside the zone starts no drag.
    QWidget *area = window.viewer->contentArea();
    // Column 405 is within the zone but row 30 is above its top at 45. A drag that ignored the row
    // would move the divider to 300.
    sendMouse(area, QEvent::MouseButtonPress, {405, 30}, Qt::LeftButton);
    sendMouse(area, QEvent::MouseMove, {300, 30}, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, {300, 30}, Qt::NoButton);
    EXPECT_EQ(edgesOf(*window.viewer), edgesFor(400, 700));
}

TEST(SidePaneDivider, TheGripDragsTheDividerAndStaysHalfwayDown)
{
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    Canvas *grip = window.viewer->controls().VertGrabber;
    // The event is built and sent by hand, so the test doesn't depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(grip->widget(), &enter);
    EXPECT_EQ(grip->MouseCursor(), Qt::SizeHorCursor);
    // The grip moves with the divider: each drag event comes in its coordinates of the moment.
    sendMouse(grip->widget(), QEvent::MouseButtonPress, {1, 5}, Qt::LeftButton);
    // Turns window column 300 into the grip's coordinates. The grip stands at d + 3, so with the
    // divider at 230 this is 300 - 233 = 67.
    sendMouse(grip->widget(), QEvent::MouseMove, {300 - grip->Left(), 5}, Qt::LeftButton);
    EXPECT_EQ(edgesOf(*window.viewer), edgesFor(300, 700));
    // The grip's left edge has to be read again, as the first move took it to 303: column 350 is
    // now 47 in its coordinates. With the old 233 the same point would be 117 and the divider
    // would overshoot.
    sendMouse(grip->widget(), QEvent::MouseMove, {350 - grip->Left(), 5}, Qt::LeftButton);
    sendMouse(grip->widget(), QEvent::MouseButtonRelease, {350 - grip->Left(), 5}, Qt::NoButton);
    EXPECT_EQ(edgesOf(*window.viewer), edgesFor(350, 700));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(grip->widget(), &leave);
    EXPECT_EQ(grip->MouseCursor(), Qt::ArrowCursor);

    struct Case
    {
        int height, gripTop;
    };
    // The top is half the window's height, rounded down: 401 gives 200. The left edge stays at 350
    // + 3 = 353, because a change of height leaves the divider alone.
    for (const Case c : {Case{300, 150}, Case{401, 200}, Case{600, 300}}) {
        SCOPED_TRACE(c.height);
        window.viewer->setHeight(c.height);
        EXPECT_EQ(grip->Top(), c.gripTop);
        EXPECT_EQ(grip->Left(), 353);
    }
}

TEST(ListTextSize, SmallerAndLargerStepFromNineToSixteen)
{
    struct Case
    {
        const char *name;
        int configured;
        QStringList presses; // "-": Smaller, "+": Larger
        QList<double> sizes; // after the set-up, then after each press
    };
    // A configured size from 9 to 16 is taken as it is, and one outside gives 11, not the nearest
    // bound: 20 doesn't become 16. Each press moves by one and does nothing at a bound, so "+" at
    // 16 stays at 16 and the next "-" gives 15.
    const Case cases[] = {
        {"down to 9", 11, lines({"-", "-", "-", "-", "-", "-", "-"}), {11, 10, 9, 9, 9, 9, 9, 9}},
        {"up to 16", 9, lines({"+", "+", "+", "+", "+", "+", "+", "+"}), {9, 10, 11, 12, 13, 14, 15, 16, 16}},
        {"a size too large gives 11", 20, lines({"+"}), {11, 12}},
        {"a size too small gives 11", 8, lines({"-"}), {11, 10}},
        {"the largest", 16, lines({"+", "-"}), {16, 16, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The size is set through the engine before the window opens, so the first recorded value
        // shows what the set-up made of it.
        PaneWindow window(std::make_unique<ConfiguredEngine>(c.configured, "Arial", "Helvetica"));
        ASSERT_NE(window.viewer, nullptr);
        QList<double> sizes;
        // Checks that the lists, both fields and the status line agree, then keeps one value for
        // them all. It runs once before the presses, so sizes has one entry more than there are
        // presses.
        auto record = [&] {
            const QList<double> all = listTextSizes(*window.viewer);
            EXPECT_EQ(all, QList<double>(6, all.first())); // all six alike
            sizes << all.first();
        };
        record();
        for (const QString &step : c.presses) {
            press(step == QLatin1String("-") ? window.viewer->controls().BtnSmaller : window.viewer->controls().BtnLarger);
            record();
        }
        EXPECT_EQ(sizes, c.sizes);
    }
}

TEST(ListFont, ThePreferredFontElseTheSecondElseTheSystemFont)
{
    struct Case
    {
        const char *name;
        QStringList installed;
        const char *font, *altFont;
        const char *used;
    };
    // The configured names are tried in order against the installed ones, and "System" is used
    // when neither is found, also with an empty list. When only the case differs, the configured
    // spelling is kept: "arial" installed still gives "Arial".
    const Case cases[] = {
        {"both installed", lines({"DejaVu Sans", "Helvetica", "Arial"}), "Arial", "Helvetica", "Arial"},
        {"only the second", lines({"DejaVu Sans", "Helvetica"}), "Arial", "Helvetica", "Helvetica"},
        {"only the first", lines({"Arial"}), "Arial", "Helvetica", "Arial"},
        {"neither", lines({"DejaVu Sans"}), "Arial", "Helvetica", "System"},
        {"no fonts at all", {}, "Arial", "Helvetica", "System"},
        {"names match in any case", lines({"arial"}), "Arial", "Helvetica", "Arial"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // PaneWindow doesn't fit here: it opens its window in the constructor, before the test
        // could set the installed fonts.
        HelpTree tree;
        tree.copyBook();
        // Both the font list and the engine have to be set before openOn, as the fonts are checked
        // on a window that has just opened.
        tree.services->fonts = c.installed;
        PagoraGlobals::Pagora = std::make_unique<ConfiguredEngine>(11, c.font, c.altFont);
        PagoraViewer *viewer = tree.openOn(firstPage);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(listFonts(*viewer), QStringList(6, QString::fromLatin1(c.used)));
    }
}

// Checks the drawing of three pairs. Both halves have a top and a bottom line, but they differ at
// the sides: the left half has no dark line at its right, and the right half starts with one, so a
// single line parts the two.
TEST(ListToolButtons, EachPairReadsAsOneTwoPartButton)
{
    struct Case
    {
        const char *name;
        Canvas *HelpWindowControls::*button;
        const HelpPicture &picture;
        bool leftHalf;
    };
    using namespace HelpPictures;
    const Case cases[] = {
        {"Up", &HelpWindowControls::BtnUp, navlstup, true},
        {"Down", &HelpWindowControls::BtnDown, navlstdown, false},
        {"Smaller", &HelpWindowControls::BtnSmaller, navtssmall, true},
        {"Larger", &HelpWindowControls::BtnLarger, navtslarge, false},
        {"Collapse", &HelpWindowControls::BtnCollapse, navlstcoll, true},
        {"Expand", &HelpWindowControls::BtnExpand, navlstexp, false},
    };
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    const QColor light = LightBevelColor();
    // The face is the light bevel colour with 20 taken from each channel.
    const QRgb face = rgb(RGB(light.red() - 20, light.green() - 20, light.blue() - 20));
    const QRgb white = qRgb(255, 255, 255);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas *button = window.viewer->controls().*c.button;
        const QImage image = shot(button);
        const int right = button->Width() - 1;
        const int bottom = button->Height() - 1;
        EXPECT_EQ(image.pixel(5, 0), rgb(DarkBevelColor()));                               // top
        // The outer edge of a pair has the bevel colour, while the line between its halves has the
        // darker shade.
        EXPECT_EQ(image.pixel(0, 9), rgb(c.leftHalf ? DarkBevelColor() : darkShade()));   // left
        EXPECT_EQ(image.pixel(right, 9) == rgb(darkShade()), !c.leftHalf);                // right
        EXPECT_EQ(image.pixel(5, bottom), rgb(darkShade()));                              // bottom
        EXPECT_EQ(image.pixel(1, 9), white);                                              // highlight
        EXPECT_EQ(image.pixel(5, 1), white);
        // The picture at (1, 1) over the face: where it is clear the face shows.
        const QImage picture = c.picture()->image().convertToFormat(QImage::Format_ARGB32);
        // Picture pixel (x, y) lands at (1 + x, 1 + y) in the button. Row 0 and column 0 would
        // fall on the white highlight checked above, so the loops start at 1; the last column is
        // left out too. Partly clear pixels are skipped because they blend with the face.
        for (int y = 1; y < picture.height(); ++y) {
            for (int x = 1; x < picture.width() - 1; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    EXPECT_EQ(image.pixel(1 + x, 1 + y), face);
                } else if (qAlpha(pixel) == 255) {
                    EXPECT_EQ(image.pixel(1 + x, 1 + y), pixel);
                }
            }
        }
    }
    // The row keeps its place above the window's bottom edge.
    window.viewer->setHeight(500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((window.viewer->controls().*c.button)->Top(), 476);
    }
}

TEST(HelpWindowSetUp, TheGripTheFindButtonAndTheTreeIconsGetTheirPictures)
{
    PaneWindow window;
    ASSERT_NE(window.viewer, nullptr);
    // Compares the picture objects themselves, not their pixels; the image check below then shows
    // that the backdrop is really drawn.
    EXPECT_EQ(window.viewer->controls().VertGrabber->Backdrop(), HelpPictures::grabber());
    const QImage grip = shot(window.viewer->controls().VertGrabber);
    const QImage dots = HelpPictures::grabber()->image().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(grip.pixel(1, 3), dots.pixel(1, 3));
    // The cast is unchecked, so it relies on the find button being built on a QToolButton.
    EXPECT_FALSE(static_cast<QToolButton *>(window.viewer->controls().SearchBtn->widget())->icon().isNull());
    // White is clear in the tree's icons; a later window finds them as they are.
    PagoraViewer *later = window.openOn(firstPage);
    ASSERT_NE(later, nullptr);
    const HelpConfiguration &configured = later->configuration;
    for (const std::shared_ptr<Picture> &icon : {configured.IconCategory, configured.IconCategoryOpen, configured.IconPage}) {
        ASSERT_NE(icon, nullptr);
        const QImage image = icon->image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_NE(image.pixel(x, y), qRgb(255, 255, 255));
    }
    // It has to be the very same picture object, so the set-up may not put a copy in its place.
    EXPECT_EQ(later->configuration.IconCategory, HelpPictures::bookblue());
}
