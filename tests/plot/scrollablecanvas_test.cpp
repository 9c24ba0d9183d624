/*
 * Drives a canvas that zooms and pans a virtual area, using simulated mouse input and scroll bar
 * values, and checks the geometry that results. A press, drag and release on the canvas's widget
 * resizes and shifts the area; the bars then take their range and value from the part that lies
 * outside the control, and moving a bar scrolls the canvases linked to it. The test subclass notes
 * the events that reach it as strings, so both content and order can be compared. Clicks are timed
 * by a tick counter that the tests advance by hand, which separates a double click from a new
 * press.
 */
#include "canvasscrollbar.h"
#include "scrollablecanvas.h"

#include "scriptedservices.h"
#include "window.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A zoom-and-scroll canvas that records the events it raises to its subclass.
class RecordingCanvas : public ScrollableCanvas
{
public:
    using ScrollableCanvas::ScrollableCanvas;

    // Entries stay in order of arrival. Setup and zooming can add entries such as "Resized" or
    // "Scrolled", so tests call clear() or filter on "Mouse" before comparing the whole list.
    QStringList events;
    bool keepZoomOnDoubleClick = false;
    CanvasScrollBar *barsOnOpen[2] = {nullptr, nullptr}; // horizontal, vertical
    bool aspectFixedOnOpen = false;

protected:
    // Copies barsOnOpen and aspectFixedOnOpen into the base class, so both must be filled before
    // the canvas opens; changing them afterwards has no effect on an open canvas.
    void Open() override
    {
        hScrollBar = barsOnOpen[0];
        vScrollBar = barsOnOpen[1];
        AspectFixed = aspectFixedOnOpen;
    }
    void Resized() override { events << QStringLiteral("Resized"); }
    bool MouseDown(int32_t x, int32_t y) override
    {
        events << QStringLiteral("MouseDown %1,%2").arg(x).arg(y);
        return true;
    }
    void MouseUp(int32_t x, int32_t y) override
    {
        events << QStringLiteral("MouseUp %1,%2").arg(x).arg(y);
    }
    // The result steers the base class: true keeps the current zoom, false lets the double click
    // go back to the unzoomed view.
    bool DoubleClickMe(int32_t, int32_t) override
    {
        events << QStringLiteral("DoubleClickMe");
        return keepZoomOnDoubleClick;
    }
    // dx and dy are the change of scLeft and scTop, not the new position: a move from -40 to -100
    // gives -60. The object name tells canvases A and B apart once their events are merged.
    void Scrolled(int32_t dx, int32_t dy) override
    {
        events << QStringLiteral("Scrolled %1,%2 %3").arg(dx).arg(dy).arg(objectName());
    }
};

// A window with a 500 x 300 canvas and its two bars, as the plot window has them.
class ZoomWindow : public Window
{
public:
    explicit ZoomWindow(bool aspectFixed)
    {
        // 516 is 500 + 16 and 316 is 300 + 16, which leaves room for the two bars beside the
        // canvas.
        setWidth(516);
        setHeight(316);
        canvas = new RecordingCanvas(this, QStringLiteral("A"));
        canvas->setBounds(0, 0, 500, 300);
        vBar = new CanvasScrollBar(this, QStringLiteral("VertScrollBar"));
        vBar->setBounds(500, 0, 16, 300);
        hBar = new CanvasScrollBar(this, QStringLiteral("HorzScrollBar"));
        hBar->setBounds(0, 300, 500, 16);
        // These three assignments have to precede Open(), because RecordingCanvas::Open reads
        // them.
        canvas->barsOnOpen[0] = hBar;
        canvas->barsOnOpen[1] = vBar;
        canvas->aspectFixedOnOpen = aspectFixed;
        Open();
    }

    RecordingCanvas *canvas;
    CanvasScrollBar *hBar;
    CanvasScrollBar *vBar;
};

// The order is size first, then position, unlike VirtualArea in virtualarea_test.cpp, whose
// initializers start with left and top.
struct Area {
    int32_t width, height, left, top;
    bool operator==(const Area &) const = default;
};

Area areaOf(const ScrollableCanvas &c)
{
    return {c.scWidth, c.scHeight, c.scLeft, c.scTop};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Area;
// otherwise a failure prints raw bytes.
void PrintTo(const Area &a, std::ostream *os)
{
    *os << a.width << "x" << a.height << " at " << a.left << "," << a.top;
}

class ScrollableCanvasTest : public ::testing::Test
{
protected:
    // A press, a drag and a release, long after the last release.
    void gesture(ScrollableCanvas &c, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
    {
        // Without this step a second gesture would start at the tick of the last release and could
        // be taken for part of a double click instead of a new drag.
        services->ticks += 1000;
        QTest::mousePress(c.widget(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(c.widget(), to);
        QTest::mouseRelease(c.widget(), Qt::LeftButton, modifiers, to);
    }
    // A second click soon after the last release.
    void clickSoon(ScrollableCanvas &c, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        // Steps by exactly the limit, so an interval equal to doubleClickTicks must still count as
        // a double click.
        services->ticks += services->doubleClickTicks;
        QTest::mousePress(c.widget(), Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(c.widget(), Qt::LeftButton, modifiers, at);
    }

    // Built before each test body and destroyed after it, so it outlives the windows the body
    // creates on the stack.
    ScopedScriptedServices services;
};

} // namespace

TEST_F(ScrollableCanvasTest, OptionDragZoomsTheRectangleOntoTheControl)
{
    struct Case {
        const char *name;
        bool aspectFixed;
        Qt::KeyboardModifiers modifiers;
        Area expected;
    };
    // The rectangle is 100 x 50 in a 500 x 300 control, giving factors 500/100 = 5 and 300/50 = 6.
    // Free aspect uses both: 2500 x 1800, with offsets -100*5 and -100*6. Fixed aspect uses the
    // smaller, 5, for both axes; the rectangle's middle, y = 125, lands at 625 and is moved to the
    // control's middle, 150, so the top is -475.
    const Case cases[] = {
        {"free aspect, Alt", false, Qt::AltModifier, {2500, 1800, -500, -600}},
        {"fixed aspect centres the height", true, Qt::AltModifier, {2500, 1500, -500, -475}},
        {"Ctrl counts as Option", false, Qt::ControlModifier, {2500, 1800, -500, -600}}, // no stock window manager takes Ctrl+drag
        {"Meta counts as Option", false, Qt::MetaModifier, {2500, 1800, -500, -600}},
        {"Ctrl+Alt counts as Option", false, Qt::ControlModifier | Qt::AltModifier,
         {2500, 1800, -500, -600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZoomWindow window(c.aspectFixed);
        window.Show();
        gesture(*window.canvas, {100, 100}, {200, 150}, c.modifiers);
        EXPECT_EQ(areaOf(*window.canvas), c.expected);
        EXPECT_FALSE(window.canvas->unzoomed);
        // The release that completes a zoom belongs to the zoom and is not passed on to the
        // subclass.
        EXPECT_FALSE(window.canvas->events.contains(QStringLiteral("MouseUp 200,150")));
    }

    ZoomWindow window(false);
    window.Show();
    gesture(*window.canvas, {200, 150}, {100, 100}, Qt::AltModifier); // mirrored
    EXPECT_EQ(areaOf(*window.canvas), (Area{2500, 1800, -500, -600}));
    // The range is the hidden part, 2500 - 500 = 2000 and 1800 - 300 = 1500; a page is 70% of the
    // control, 350 and 210; the value is the offset with its sign reversed.
    EXPECT_EQ(window.hBar->Maximum(), 2000);
    EXPECT_EQ(window.hBar->PageStep(), 350);
    EXPECT_EQ(window.hBar->Value(), 500);
    EXPECT_EQ(window.vBar->Maximum(), 1500);
    EXPECT_EQ(window.vBar->PageStep(), 210);
    EXPECT_EQ(window.vBar->Value(), 600);

    // Zooms compound; the view's top-left corner stays where the rectangle began.
    gesture(*window.canvas, {1, 1}, {251, 151}, Qt::AltModifier);
    // The 250 x 150 rectangle doubles both axes. Its corner (1,1) lies at 501,601 in the old area,
    // hence offsets of -1002 and -1202.
    EXPECT_EQ(areaOf(*window.canvas), (Area{5000, 3600, -1002, -1202}));
}

TEST_F(ScrollableCanvasTest, RubberBandFollowsThePointer)
{
    ZoomWindow window(false);
    window.Show();
    QWidget *surface = window.canvas->widget();
    surface->grab(); // the first paint, long done when a user drags
    services->ticks += 1000;
    QTest::mousePress(surface, Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    QTest::mouseMove(surface, QPoint(104, 103)); // within 5 pixels: no band yet
    // The drag end is still the press point, so small movements leave no trace in the stored
    // rectangle either.
    EXPECT_EQ(window.canvas->dragEndX, 100);
    QTest::mouseMove(surface, QPoint(200, 150));
    QImage shown = surface->grab().toImage();
    // One pixel on the top edge and one at the lower right corner. The band ends one pixel inside
    // the pointer, at 199,149 for a drag to 200,150.
    EXPECT_EQ(shown.pixelColor(150, 100), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(199, 149), QColor(Qt::black));

    // Dragged back up and left of the press, the old band is overdrawn in white.
    QTest::mouseMove(surface, QPoint(50, 60));
    shown = surface->grab().toImage();
    // 150,100 lay on the old top edge. The new band spans 50,60 to the press point, so 75,60 is on
    // its top edge.
    EXPECT_EQ(shown.pixelColor(150, 100), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(75, 60), QColor(Qt::black));
    EXPECT_EQ((QPoint{window.canvas->dragEndX, window.canvas->dragEndY}), QPoint(50, 60));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::AltModifier, QPoint(50, 60));
}

TEST_F(ScrollableCanvasTest, DoubleClickUnzoomsUnlessTheSubclassKeepsTheZoom)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "unzoomed");
        ZoomWindow window(false);
        window.Show();
        window.canvas->keepZoomOnDoubleClick = keep;
        gesture(*window.canvas, {100, 100}, {200, 150}, Qt::AltModifier);
        const Area zoomed = areaOf(*window.canvas);
        // Separates the first click from the zoom's release, so that only the click after it can
        // complete a double click.
        services->ticks += 1000;
        QTest::mouseClick(window.canvas->widget(), Qt::LeftButton, {}, QPoint(50, 50));
        // Moved by 3 and 2 pixels from the first click: a double click tolerates a small distance.
        clickSoon(*window.canvas, {53, 52});
        EXPECT_TRUE(window.canvas->events.contains(QStringLiteral("DoubleClickMe")));
        if (keep) {
            EXPECT_EQ(areaOf(*window.canvas), zoomed);
        } else {
            EXPECT_EQ(areaOf(*window.canvas), (Area{500, 300, 0, 0}));
            EXPECT_TRUE(window.canvas->unzoomed);
            EXPECT_EQ(window.hBar->Maximum(), 0);
            EXPECT_EQ(window.vBar->Value(), 0);
        }
    }
}

TEST_F(ScrollableCanvasTest, ReleasesThatAreNotZooms)
{
    ZoomWindow window(false);
    window.Show();
    RecordingCanvas &canvas = *window.canvas;

    gesture(canvas, {100, 100}, {104, 95}, Qt::AltModifier); // within 5 pixels
    EXPECT_TRUE(canvas.unzoomed);
    // The Alt press is held back as a possible zoom, so there is no MouseDown; the release after a
    // move of 4 and 5 pixels still arrives as MouseUp.
    EXPECT_EQ(canvas.events.filter(QStringLiteral("Mouse")),
              QStringList{QStringLiteral("MouseUp 104,95")});

    canvas.events.clear();
    gesture(canvas, {100, 100}, {200, 150}, Qt::NoModifier);
    EXPECT_TRUE(canvas.unzoomed);
    EXPECT_EQ(canvas.events.filter(QStringLiteral("Mouse")),
              (QStringList{QStringLiteral("MouseDown 100,100"), QStringLiteral("MouseUp 200,150")}));

    // A quick release far from the last one is neither a zoom nor a release of its own.
    canvas.events.clear();
    services->ticks += 1;
    QTest::mousePress(canvas.widget(), Qt::LeftButton, Qt::AltModifier, QPoint(300, 100));
    QTest::mouseMove(canvas.widget(), QPoint(400, 200));
    QTest::mouseRelease(canvas.widget(), Qt::LeftButton, Qt::AltModifier, QPoint(400, 200));
    EXPECT_TRUE(canvas.unzoomed);
    // The press came one tick after the release at 200,150 but 100 pixels to the right of it: too
    // soon for a new gesture, too far for a double click. Even with Alt held nothing happens.
    EXPECT_TRUE(canvas.events.filter(QStringLiteral("Mouse")).isEmpty());

    struct Case {
        const char *zoomKey;
        Qt::KeyboardModifiers modifiers;
        bool zooms;
    };
    // ZoomKey replaces the default choice of modifier: with "Shift", Alt no longer zooms;
    // "Command" answers to Ctrl; with "none", Alt does not zoom.
    const Case cases[] = {
        {"Shift", Qt::ShiftModifier, true},
        {"Shift", Qt::AltModifier, false},
        {"Command", Qt::ControlModifier, true},
        {"none", Qt::AltModifier, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoomKey);
        ZoomWindow keyed(false);
        keyed.Show();
        keyed.canvas->ZoomKey = QString::fromLatin1(c.zoomKey);
        gesture(*keyed.canvas, {100, 100}, {200, 150}, c.modifiers);
        EXPECT_EQ(!keyed.canvas->unzoomed, c.zooms);
    }
}

TEST_F(ScrollableCanvasTest, ScrollBarsPanTheirCanvasesInLinkingOrder)
{
    ZoomWindow window(false);
    RecordingCanvas &a = *window.canvas;
    auto *b = new RecordingCanvas(&window, QStringLiteral("B"));
    b->setBounds(0, 0, 500, 300);
    // The window opened in its constructor, before this canvas existed, so the canvas is opened by
    // hand. Its hScrollBar is set afterwards because RecordingCanvas::Open would overwrite it with
    // null.
    b->Event_Open();
    CanvasScrollBar bar(&window, QStringLiteral("Shared"));
    bar.setBounds(0, 320, 500, 16);
    bar.setMaximum(1000);
    bar.LinkTo(false, &a);
    bar.LinkTo(false, b);
    b->hScrollBar = &bar;
    a.events.clear();
    b->events.clear();
    // The second connection copies the canvases' events at the moment it runs. Finding both
    // entries there shows that A and then B had been scrolled by that time.
    QStringList order;
    QObject::connect(&bar, &ScrollBar::valueChanged, [&] { order << QStringLiteral("bar"); });
    QObject::connect(&bar, &ScrollBar::valueChanged, [&] { order << a.events << b->events; });

    bar.setValue(40);
    EXPECT_EQ(a.scLeft, -40);
    EXPECT_EQ(b->scLeft, -40);
    EXPECT_EQ(order, (QStringList{QStringLiteral("bar"), QStringLiteral("Scrolled -40,0 A"),
                                  QStringLiteral("Scrolled -40,0 B")}));

    // The canvas passed in is the source of the change and is skipped: b takes the width 2000 and
    // keeps its offset, a stays at 500.
    bar.PassOnRescale(2000, &a);
    EXPECT_EQ(b->scWidth, 2000);
    EXPECT_EQ(b->scLeft, -40);
    EXPECT_EQ(a.scWidth, 500);

    // A canvas linked twice scrolls twice, the second time by nothing.
    bar.LinkTo(false, &a);
    a.events.clear();
    bar.setValue(100);
    EXPECT_EQ(a.events, (QStringList{QStringLiteral("Scrolled -60,0 A"),
                                     QStringLiteral("Scrolled 0,0 A")}));
    bar.Unlink(&a);
    // The links were a, b, a. Unlink drops just one entry, the earliest a, so b moves to entry 1
    // and the upper bound is 2; the second call removes the other a, and a third changes nothing.
    EXPECT_EQ(bar.mCanvas.upperBound(), 2);
    EXPECT_EQ(bar.mCanvas(1), b);
    bar.Unlink(&a);
    bar.Unlink(&a); // no longer linked
    EXPECT_EQ(bar.mCanvas.upperBound(), 1);

    bar.LinkTo(true, b);
    // The direction belongs to the bar as a whole, so the latest LinkTo sets it for all linked
    // canvases.
    EXPECT_TRUE(bar.mIsVertival);

    a.ScrollHorizontalTo(120);
    EXPECT_EQ(a.scLeft, -120);
    // a kept its offset of -100 when it was unlinked, so going to 120 is a step of -20.
    EXPECT_EQ(a.events.last(), QStringLiteral("Scrolled -20,0 A"));
}

TEST_F(ScrollableCanvasTest, UnzoomedAreaFollowsTheControlZoomedDoesNot)
{
    ZoomWindow window(false);
    window.Show();
    RecordingCanvas &canvas = *window.canvas;
    canvas.setBounds(0, 0, 400, 250);
    canvas.Refresh();
    QTest::qWait(0);
    // Painting at once makes sure the area is compared after the canvas has been drawn at its new
    // size.
    canvas.widget()->grab();
    EXPECT_EQ(areaOf(canvas), (Area{400, 250, 0, 0}));

    gesture(canvas, {100, 100}, {200, 150}, Qt::AltModifier);
    const Area zoomed = areaOf(canvas);
    canvas.setBounds(0, 0, 500, 300);
    canvas.widget()->grab();
    EXPECT_EQ(areaOf(canvas), zoomed);
}

TEST_F(ScrollableCanvasTest, RepeatedZoomsKeepTheBarsInRange)
{
    ZoomWindow window(true);
    window.Show();
    // A 6 pixel square is just over the drag threshold and gives a factor of 300/6 = 50. Two zooms
    // already take 500 to 1,250,000, above 1 << 20, and a fourth would pass the 32-bit range if
    // the size were not bounded.
    for (int i = 0; i < 40; ++i)
        gesture(*window.canvas, {100, 100}, {106, 106}, Qt::AltModifier);
    EXPECT_GT(window.canvas->scWidth, 1 << 20);
    EXPECT_GE(window.hBar->Maximum(), 0);
    EXPECT_LE(window.hBar->Value(), window.hBar->Maximum());
    // Bar and canvas must still agree once the bound has been reached, or the next scroll would
    // make the view jump.
    EXPECT_EQ(window.hBar->Value(), -window.canvas->scLeft);
}
