/*
 * Checks how lines laid over a PlotCanvas follow its scales and when they are painted. A line is
 * given by its raw ends in plot units; setting the scales then yields its pixel ends, its picture
 * and its edit handles, and setLinesRawData goes the other way. The first test compares these
 * numbers, the second reads the recorded drawing calls, and the third counts red pixels on a real
 * image.
 */
#include "canvaswindow.h"

#include "linething.h"
#include "paintergraphics.h"
#include "picture.h"
#include "recordinggraphics.h"
#include "scriptedservices.h"
#include "utilities.h"

#include <gtest/gtest.h>

namespace {

// A box 300 pixels wide for x 0..3 and 200 high for y 0..2: 100 pixels per decade both ways.
void layOut(PlotCanvas &c)
{
    // The box is given as left, right, top, bottom. Raw x maps to 50 + 100x and raw y to 210 -
    // 100y, so the point 1, 0.5 lands on pixel 150,160.
    layOut(c, {50, 350, 10, 210}, {0, 3, 0, 2});
}

std::shared_ptr<LineThing> lineFrom(double x1, double y1, double x2, double y2)
{
    auto line = std::make_shared<LineThing>();
    line->x_raw_left = x1;
    line->y_raw_left = y1;
    line->x_raw_right = x2;
    line->y_raw_right = y2;
    // The drawing tests find the line by this red, as #ff0000 in the log and as pixels on the
    // screen.
    line->myColor = Qt::red;
    line->label = QStringLiteral("A");
    return line;
}

class LineOverlayTest : public CanvasTest
{
};

} // namespace

TEST_F(LineOverlayTest, LinesFollowTheScalesFromTheirRawEnds)
{
    struct Case {
        const char *name;
        double x1, y1, x2, y2;
        bool ascending;
        int width, height; // of the line's picture
        EditHandle left, right;
    };
    const Case cases[] = {
        {"rising", 1, 0.5, 2, 1.5, true, 100, 100, {150, 160, 5, 5}, {248, 62, 5, 5}},
        {"falling", 1, 1.5, 2, 0.5, false, 100, 100, {150, 60, 5, 5}, {248, 158, 5, 5}},
        {"horizontal", 1, 1, 2, 1, true, 100, 2, {150, 111, 5, 5}, {248, 111, 5, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the new line as the only one, so that index 1 of the one-based list is this
        // case's line.
        canvas.lineOverlay().clear();
        canvas.lineOverlay().append(lineFrom(c.x1, c.y1, c.x2, c.y2));
        layOut(canvas);
        const LineThing &line = *canvas.lineOverlay().mLines()(1);
        EXPECT_EQ(line.ascending, c.ascending);
        EXPECT_EQ(line.x_left, 150);
        EXPECT_EQ(line.x_right, 250);
        EXPECT_EQ(line.y_left, canvas.YS(c.y1));
        // x is the middle of the line: halfway between 150 and 250.
        EXPECT_EQ(line.x, 200);
        ASSERT_TRUE(line.image);
        EXPECT_EQ(line.image->Width(), c.width);
        EXPECT_EQ(line.image->Height(), c.height);
        const auto left = line.leftHandle();
        const auto right = line.rightHandle();
        EXPECT_EQ((QList<int>{left->x, left->y, left->width, left->height}),
                  (QList<int>{c.left.x, c.left.y, c.left.width, c.left.height}));
        EXPECT_EQ((QList<int>{right->x, right->y}), (QList<int>{c.right.x, c.right.y}));

        // Back from the pixel box to the raw ends.
        LineThing copy;
        copy.x = line.x;
        copy.y = line.y;
        // The box alone cannot tell the direction: the rising and the falling case both have a
        // 100x100 picture around the same centre.
        copy.ascending = line.ascending;
        copy.image = std::make_unique<Picture>(line.image->Width(), line.image->Height());
        canvas.setLinesRawData(copy);
        EXPECT_NEAR(copy.x_raw_left, c.x1, 0.01);
        EXPECT_NEAR(copy.x_raw_right, c.x2, 0.01);
        // The horizontal line's picture is 2 pixels high, 0.02 decades at this scale, though its
        // raw ends are equal, so its y ends are not compared.
        if (c.height > 2) {
            EXPECT_NEAR(copy.y_raw_left, c.y1, 0.01);
            EXPECT_NEAR(copy.y_raw_right, c.y2, 0.01);
        }
    }

    const std::shared_ptr<LineThing> sloped = lineFrom(1, 0.5, 2, 1.5);
    EXPECT_DOUBLE_EQ(sloped->trueSlope(), 1);
    // The line is extended beyond its right end: 0.5 + 1 * (3 - 1) = 2.5.
    EXPECT_DOUBLE_EQ(sloped->TrueIntercept(3), 2.5);
    // 2.5 falls on the whole pixel 300, and 1.25 below on 85, so nothing is lost to rounding on
    // the way back.
    EXPECT_DOUBLE_EQ(canvas.XData(canvas.XS(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(canvas.YData(canvas.YS(1.25)), 1.25);
}

TEST_F(LineOverlayTest, TheEditedLineGetsHandlesAndTheBufferDrawsTheOverlay)
{
    LineOverlay &overlay = canvas.lineOverlay();
    overlay.append(lineFrom(1, 0.5, 2, 1.5));
    // Chosen before the layout, after which both handles must exist; handle 2 is the one at the
    // left end.
    overlay.setLineEditing(overlay.mLines()(1));
    layOut(canvas);
    ASSERT_TRUE(overlay.EditHandles(1));
    ASSERT_TRUE(overlay.EditHandles(2));
    EXPECT_EQ(overlay.EditHandles(2)->x, 150);

    RecordingGraphics g(573, 345);
    canvas.Redraw(g, 0, 0, 573, 345);
    const QStringList &log = g.log();
    EXPECT_EQ(log.first(), QStringLiteral("ClearRect 0,0 573x345")); // nothing rendered yet
    // The scaled ends are 150,160 and 250,60; the 3-pixel pen starts one pixel left of and above
    // each.
    EXPECT_TRUE(log.contains(QStringLiteral("DrawLine 149,159 249,59 pen 3x3 #ff0000")));
    EXPECT_EQ(linesStartingWith(log, QStringLiteral("FillRect")).filter(QStringLiteral("5x5 #000000"))
                  .size(),
              2);

    // Without lines the overlay draws nothing over the plot.
    overlay.clear();
    RecordingGraphics plain(573, 345);
    canvas.Redraw(plain, 0, 0, 573, 345);
    EXPECT_EQ(plain.log(), QStringList{QStringLiteral("ClearRect 0,0 573x345")});
}

// The overlay is drawn over the kept plot picture at every paint: a line shows at the next
// paint after it comes, and is gone at the next one after it goes.
TEST_F(LineOverlayTest, PaintShowsTheLinesThatAreThereNow)
{
    // A canvas without loaded points paints nothing, so the plot needs data first.
    setPoints(canvas, {{0, 1}, {3, 3}});
    QImage screen(573, 345, QImage::Format_ARGB32_Premultiplied);
    PainterGraphics g(&screen, 573, 345);
    const auto redPixelsShown = [&] {
        // Wipes the previous paint, so that the count covers this one alone.
        screen.fill(Qt::transparent);
        canvas.Event_Paint(g);
        g.suspend();
        int n = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                n += screen.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    // The plot itself has no pure red, so later counts come from the line.
    EXPECT_EQ(redPixelsShown(), 0);

    canvas.lineOverlay().append(lineFrom(1, 1, 2, 2));
    // The appended line has only raw ends; this gives it its place in pixels.
    canvas.set_Scales();
    EXPECT_GT(redPixelsShown(), 100);

    canvas.lineOverlay().clear();
    // Removing a line needs no new scales, only the next paint.
    EXPECT_EQ(redPixelsShown(), 0);
}
