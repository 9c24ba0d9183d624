#include "canvaswindow.h"

#include "dragitem.h"
#include "paintergraphics.h"
#include "picture.h"
#include "recordinggraphics.h"
#include "scriptedservices.h"
#include "utilities.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kRangeTolerance = 1e-9;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

QStringList draw(PlotCanvas &c, int width = 573, int height = 345)
{
    RecordingGraphics g(width, height);
    c.DrawPlot(g);
    return g.log();
}

QStringList labelTexts(const std::vector<RecordedLabel> &labels)
{
    QStringList texts;
    for (const RecordedLabel &l : labels)
        texts << l.text;
    return texts;
}

// The 19 spacings of the default survey, from 1 m at six per decade, as decades.
double defaultSpacing(int i)
{
    return (i - 1) / 6.0;
}

class PlotCanvasTest : public CanvasTest
{
};

} // namespace

TEST_F(PlotCanvasTest, DataRangeFollowsTheVisiblePoints)
{
    struct Case {
        const char *name;
        std::vector<CurvePoint> points;
        bool fixX;
        Ranges expected;
    };
    std::vector<CurvePoint> survey;
    for (int i = 1; i <= 19; ++i)
        survey.push_back({defaultSpacing(i), 1.0 + 2.0 * (i - 1) / 18});
    const Case cases[] = {
        {"default survey, y 1 to 3", survey, false, {0, 3, 0.895, 3.1}},
        {"no visible point", {{5, 5, 0}}, false, {0.1, 1.0, 0.05275, 1.045}},
        {"one point at 2, 2", {{2, 2}}, false, {1.9, 2.1, 1.779, 2.22}},
        {"one spacing below one unit", {{-0.5, 2}}, false, {-0.525, -0.475, 1.779, 2.22}},
        {"one point at 0, 0", {{0, 0}}, false, {-0.1, 0.1, -1, 1}},
        {"hidden points do not count", {{1, 1}, {9, 9, 0}, {2, 3}}, false, {1, 2, 0.895, 3.1}},
        {"x limits kept", {{1, 1}, {2, 3}}, true, {-7, 7, 0.895, 3.1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        changeGeometry(canvas, [&](PlotGeometry &g) {
            g.fixXlimits = c.fixX;
            g.x_Min = -7;
            g.x_Max = 7;
        });
        setPoints(canvas, c.points);
        EXPECT_NEAR(canvas.geometry().x_Min, c.expected.xMin, kRangeTolerance);
        EXPECT_NEAR(canvas.geometry().x_Max, c.expected.xMax, kRangeTolerance);
        EXPECT_NEAR(canvas.geometry().y_Min, c.expected.yMin, kRangeTolerance);
        EXPECT_NEAR(canvas.geometry().y_Max, c.expected.yMax, kRangeTolerance);
        EXPECT_TRUE(canvas.geometry().boundsSet);
    }
}

TEST_F(PlotCanvasTest, LayoutLeavesTheMarginsAndMapsTheEndsOntoTheBox)
{
    std::vector<CurvePoint> survey;
    for (int i = 1; i <= 19; ++i)
        survey.push_back({defaultSpacing(i), 2.0});
    survey.push_back({defaultSpacing(4), 3.0, 1, 1});
    setPoints(canvas, survey);

    Graphics &g = canvas.graphics();
    // A five-digit label in whole pixels and one line of text, whose fraction only the edge drops.
    const double labelRoom = int(g.StringWidth(QStringLiteral("10000")))
        + g.StringHeight(QStringLiteral("10000"), 345);
    // 10 points, or the half of "1000" that its label on the right edge reaches beyond it.
    const double rightRoom = std::max(10.0, g.StringWidth(QStringLiteral("1000")) / 2);
    EXPECT_EQ(canvas.geometry().x_bottom, int32_t(6 + labelRoom));
    EXPECT_EQ(canvas.geometry().x_top, int32_t(573 - rightRoom));
    EXPECT_EQ(canvas.geometry().y_bottom, 345 - 35);
    EXPECT_EQ(canvas.geometry().y_top, g.TextAscent() + 5);
    EXPECT_EQ(canvas.XS(canvas.points()(1).xd_Data), canvas.geometry().x_bottom);
    EXPECT_EQ(canvas.XS(canvas.points()(19).xd_Data), canvas.geometry().x_top);

    // Zoomed and scrolled to the left: the margins grow with the zoom of their direction, the
    // edges are truncated toward zero.
    canvas.scLeft = -500;
    canvas.scWidth = 2500;
    canvas.scTop = -600;
    canvas.scHeight = 1800;
    canvas.Resize_Canvas();
    const double widthZoom = 2500.0 / 573;
    const double heightZoom = 1800.0 / 345;
    EXPECT_EQ(canvas.geometry().x_bottom, int32_t(-500 + (6 + labelRoom) * widthZoom));
    EXPECT_EQ(canvas.geometry().x_top, int32_t(-500 + 2500 - rightRoom * widthZoom));
    EXPECT_EQ(canvas.geometry().y_bottom, int32_t(-600 + 1800 - 35 * heightZoom));
    EXPECT_EQ(canvas.geometry().y_top, int32_t(-600 + (g.TextAscent() + 5) * heightZoom));

    changeLook(canvas, [](PlotLook &look) { look.ShowAxisLabels = false; });
    canvas.Resize_Canvas();
    EXPECT_EQ(canvas.geometry().x_bottom, canvas.scLeft);
}

// The room left of the plot is that of the widest label that the vertical axis draws, end
// labels and decades alike, and never less than that of a five-digit label: the box's left edge
// lies 6 points, that label and one line of text right of the virtual area's left edge. A
// drawing with other digits than the layout made room for lays the plot out anew first.
TEST_F(PlotCanvasTest, TheRoomLeftOfThePlotIsThatOfItsWidestVerticalLabel)
{
    struct Case {
        const char *name;
        std::vector<CurvePoint> points;
        int32_t digits;
        const char *widest; // the widest label drawn
    };
    const Case cases[] = {
        {"labels of five digits have the least room", {{0, 1}, {3, 4}}, 3, "10000"},
        {"end labels of six digits", {{0, 2}, {3, 2}}, 6, "165.959"},
        {"decades up to a million", {{0, 2}, {3, 6}}, 3, "1000000"},
        {"decades down to 0.0001", {{0, -4}, {3, -1}}, 3, "0.0001"},
    };
    Graphics &font = canvas.graphics(); // the labels' font, which the layout leaves
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.setSignificantDigitsSource([&c] { return c.digits; });
        setPoints(canvas, c.points);
        QStringList vertical;
        for (const RecordedLabel &l : recordedLabels(draw(canvas))) {
            if (l.rotation != 0)
                break; // the vertical title follows the vertical labels
            vertical << l.text;
        }
        EXPECT_TRUE(vertical.contains(QString::fromLatin1(c.widest))) << vertical.join(u' ').toStdString();
        int widest = 0;
        for (const QString &text : vertical)
            widest = std::max(widest, int(font.StringWidth(text)));
        ASSERT_EQ(widest, int(font.StringWidth(QString::fromLatin1(c.widest))));
        const double room = std::max(widest, int(font.StringWidth(QStringLiteral("10000"))))
            + font.StringHeight(QStringLiteral("10000"), 345);
        EXPECT_EQ(canvas.geometry().x_bottom, int32_t(6 + room));
    }

    // Six digits asked for after the layout: the next paint makes room for them first.
    int32_t digits = 3;
    canvas.setSignificantDigitsSource([&digits] { return digits; });
    setPoints(canvas, {{0, 2}, {3, 2}});
    const int32_t threeDigits = canvas.geometry().x_bottom;
    digits = 6;
    canvas.Refresh();
    canvas.widget()->grab();
    EXPECT_EQ(canvas.geometry().x_bottom,
              int32_t(6 + int(font.StringWidth(QStringLiteral("165.959")))
                      + font.StringHeight(QStringLiteral("10000"), 345)));
    EXPECT_GT(canvas.geometry().x_bottom, threeDigits);
}

// The room right of the plot is 10 points, or what the label on the right edge of the
// horizontal axis reaches beyond it: half its width, for it is centred on the edge.
TEST_F(PlotCanvasTest, TheRoomRightOfThePlotHoldsTheLabelOnItsRightEdge)
{
    struct Case {
        const char *name;
        std::vector<CurvePoint> points;
        int32_t digits;
        const char *onTheEdge; // the label centred on the right edge; none when empty
    };
    const Case cases[] = {
        {"the last decade inside the plot", {{0, 1}, {2.9, 2}}, 3, ""},
        {"a decade on the edge", {{1, 1}, {4, 2}}, 3, "10000"},
        {"an end label of six digits", {{0, 1}, {4 / 6.0, 2}}, 6, "4.64159"},
        {"an end label of one digit", {{0, 1}, {4 / 6.0, 2}}, 1, "5"},
    };
    Graphics &font = canvas.graphics(); // the labels' font, which the layout leaves
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.setSignificantDigitsSource([&c] { return c.digits; });
        setPoints(canvas, c.points);
        const QString edgeLabel = QString::fromLatin1(c.onTheEdge);
        bool onTheEdge = false;
        for (const RecordedLabel &l : recordedLabels(draw(canvas)))
            onTheEdge = onTheEdge || (l.x == canvas.geometry().x_top && l.rotation == 0 && l.text == edgeLabel);
        EXPECT_EQ(onTheEdge, !edgeLabel.isEmpty());
        const double room = std::max(10.0, font.StringWidth(edgeLabel) / 2);
        EXPECT_EQ(canvas.geometry().x_top, int32_t(573 - room));
    }
}

TEST_F(PlotCanvasTest, ScalesChooseTheTickPowers)
{
    struct Case {
        const char *name;
        Ranges ranges;
        int32_t power, powerX;
        double sk;
    };
    // A box 300 pixels wide and 200 high.
    const Box box{50, 350, 10, 210};
    const Case cases[] = {
        {"100 pixels per decade", {0, 3, 0, 2}, -1, -1, 10},
        {"50 pixels per decade", {0, 6, 0, 4}, 0, 0, 50},
        {"5 pixels per decade", {0, 60, 0, 40}, 1, 1, 50},
        {"1000 pixels per decade", {0, 0.3, 0, 0.2}, -2, -2, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(canvas, box, c.ranges);
        EXPECT_EQ(canvas.geometry().Power, c.power);
        EXPECT_EQ(canvas.geometry().PowerX, c.powerX);
        EXPECT_NEAR(canvas.geometry().sk, c.sk, kRangeTolerance);
    }

    changeGeometry(canvas, [](PlotGeometry &g) { g.y_Max = g.y_Min; });
    EXPECT_TRUE(canvas.set_Scales());
    EXPECT_EQ(canvas.geometry().scale_y, 1);
    EXPECT_EQ(canvas.geometry().Power, 0);
}

TEST_F(PlotCanvasTest, DegenerateLayoutsDrawNothingAndNeverHang)
{
    struct Case {
        const char *name;
        Box box;
        Ranges ranges;
    };
    const Case cases[] = {
        {"box without width", {100, 100, 10, 210}, {0, 3, 0, 2}},
        {"box without height", {50, 350, 210, 210}, {0, 3, 0, 2}},
        {"box turned over", {350, 50, 210, 10}, {0, 3, 0, 2}},
        {"range not a number", {50, 350, 10, 210}, {kNaN, 3, 0, 2}},
        {"range not finite", {50, 350, 10, 210}, {0, 3, -kInf, 2}},
        {"empty range", {50, 350, 10, 210}, {1, 1, 0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(canvas, {50, 350, 10, 210}, {0, 3, 0, 2});
        layOut(canvas, c.box, c.ranges);
        EXPECT_EQ(canvas.geometry().Power, -1); // kept from the sound layout
        EXPECT_TRUE(draw(canvas).isEmpty());
        RecordingGraphics page(2400, 3150);
        EXPECT_TRUE(canvas.PrintPicture(page, 0, 2400, 300));
        EXPECT_TRUE(page.log().isEmpty());
    }

    // A page without room for the plot prints nothing and leaves the screen plot as it was.
    layOut(canvas, {50, 350, 10, 210}, {0, 3, 0, 2});
    const QStringList screen = draw(canvas);
    for (const QSize &size : {QSize(2400, 100), QSize(30, 3150)}) {
        RecordingGraphics page(size.width(), size.height());
        EXPECT_TRUE(canvas.PrintPicture(page, 0, size.width(), 300));
        EXPECT_TRUE(page.log().isEmpty()) << size.width() << "x" << size.height();
    }
    EXPECT_EQ(draw(canvas), screen);

    // A window at its smallest: the canvas has room for no box at all.
    CanvasWindow tiny(48, 48);
    setPoints(*tiny.canvas, {{0, 1}, {1, 2}});
    EXPECT_GE(tiny.canvas->geometry().x_bottom, tiny.canvas->geometry().x_top);
    EXPECT_TRUE(draw(*tiny.canvas, 48, 48).isEmpty());
}

TEST_F(PlotCanvasTest, DecadeTicksAndLabelsOfBothAxes)
{
    struct Case {
        const char *name;
        Ranges ranges;
        QStringList horizontal; // the labels under the plot, then its title
        QStringList vertical;   // the labels left of the plot, then its title
        int horizontalMajorTicks;
        int verticalMajorTicks;
    };
    const QString xTitle = QStringLiteral("Electrode Separation (m)");
    const QString yTitle = QStringLiteral("Apparent Resistivity (ohm-m)");
    const Case cases[] = {
        {"1 m to 1000 m, 1 to 1000 ohm-m", {0, 3, 0, 3}, {"1", "10", "100", "1000", xTitle},
         {"1", "10", "100", "1000", yTitle}, 4, 4},
        {"no decade inside: end labels", {2.1, 2.4, 2.1, 2.4}, {"126", "251", xTitle},
         {"126", "251", yTitle}, 0, 0},
        {"one decade on the edge: end labels", {0.5, 1.0, 0.5, 1.0}, {"3.16", "10.0", xTitle},
         {"3.16", "10.0", yTitle}, 1, 1},
        {"below one unit", {-3, 0, -2, 1}, {"0.001", "0.01", "0.1", "1", xTitle},
         {"0.01", "0.1", "1", "10", yTitle}, 4, 4},
    };
    changeLook(canvas, [&](PlotLook &look) {
        look.ShowAxisLabels = true;
        look.X_Label = xTitle;
        look.Y_Label = yTitle;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layOut(canvas, {44, 344, 14, 314}, c.ranges);
        const QStringList log = draw(canvas);
        const std::vector<RecordedLabel> labels = recordedLabels(log);
        QStringList texts = labelTexts(labels);
        const QStringList vertical = texts.mid(0, c.vertical.size());
        const QStringList horizontal = texts.mid(c.vertical.size());
        EXPECT_EQ(vertical, c.vertical);
        EXPECT_EQ(horizontal, c.horizontal);
        // Major ticks are 6 pixels: left of the box at x 38..44, under it at y 314..320.
        EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine 38,")).size(),
                  c.verticalMajorTicks);
        EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^DrawLine \\d+,320 "))).size(),
                  c.horizontalMajorTicks);
    }

    // The decade labels centred under their ticks, the vertical ones ending at the ticks'
    // outer end, with the digits centred on the tick (ascent 7 of the 9-pixel labels).
    layOut(canvas, {44, 344, 14, 314}, {0, 3, 0, 3});
    const std::vector<RecordedLabel> labels = recordedLabels(draw(canvas));
    ASSERT_EQ(labels.size(), 10u);
    EXPECT_EQ(labels[0].y, 314 + 3);    // "1": YS(0) + 3.5
    EXPECT_EQ(labels[1].x, 38 - 5);     // "10" is 10.8 pixels wide
    EXPECT_EQ(labels[4].rotation, 4.712388981);
    EXPECT_EQ(labels[4].x, 44 - 21 - 6 - 3); // the widest label "1000" is 21 pixels
    EXPECT_EQ(labels[6].x, 144);
    EXPECT_EQ(labels[6].y, 314 + 6 + 7);
    EXPECT_EQ(labels[9].y, 314 + 2 * 11 + 6);   // the horizontal title, line height 11
}

TEST_F(PlotCanvasTest, MinorTicksZeroLinesAndLabelSwitch)
{
    layOut(canvas, {44, 344, 14, 314}, {0, 3, 0, 2});
    changeLook(canvas, [](PlotLook &look) { look.ShowAxisLabels = false; });
    QStringList log = draw(canvas);
    EXPECT_TRUE(recordedLabels(log).empty());
    // Minor ticks at 2 to 9 times each decade, 3 pixels long: two decades up, three across.
    EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine 41,")).size(), 8 * 2);
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^DrawLine \\d+,317 "))).size(),
              8 * 3);
    // The line of 1 m on the left edge; 1 ohm-m on the lower edge draws no line.
    EXPECT_TRUE(log.contains(QStringLiteral("DrawLine 44,14 44,314 pen 1x1 #bbbbbb")));
    EXPECT_TRUE(linesStartingWith(log, QStringLiteral("DrawLine 44,314 344,314")).isEmpty());

    layOut(canvas, {44, 344, 14, 314}, {0, 3, -0.1, 2});
    log = draw(canvas);
    EXPECT_TRUE(log.contains(
        QStringLiteral("DrawLine 44,%1 344,%1 pen 1x1 #bbbbbb").arg(canvas.YS(0))));

    changeLook(canvas, [](PlotLook &look) { look.Axis_Visible = false; });
    log = draw(canvas);
    EXPECT_FALSE(log.contains(QStringLiteral("DrawLine 44,14 44,314 pen 1x1 #bbbbbb")));
    EXPECT_TRUE(linesStartingWith(log, QStringLiteral("DrawLine 44,%1 ").arg(canvas.YS(0)))
                    .isEmpty());
}

TEST_F(PlotCanvasTest, LinearAxesAndTheKey)
{
    changeLook(canvas, [](PlotLook &look) {
        look.ShowAxisLabels = true;
        look.X_Label = QStringLiteral("x");
        look.Y_Label = QStringLiteral("y");
        look.x_log = false;
        look.y_log = false;
    });
    // 100 pixels per unit across and 150 up: ticks every 0.1 (power -1) on both axes.
    layOut(canvas, {44, 344, 14, 314}, {0, 3, 0, 2});
    ASSERT_EQ(canvas.geometry().Power, -1);
    ASSERT_EQ(canvas.geometry().PowerX, -1);
    changeLook(canvas, [](PlotLook &look) {
        look.key.append({QColor(Qt::red), QStringLiteral("Model"), 0});
    });
    const QStringList log = draw(canvas);

    EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine 38,")).size(), 20); // 0 to 1.9
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^DrawLine \\d+,320 "))).size(), 30);
    const QStringList texts = labelTexts(recordedLabels(log));
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"0", "1", "2"}));   // multipliers of the step
    EXPECT_EQ(texts[21], QStringLiteral("y\u2022 10^-1"));
    EXPECT_EQ(texts[22], QStringLiteral("0"));
    EXPECT_EQ(texts[52], QStringLiteral("x\u2022 10^-1"));

    // The key above the plot: its symbol on the baseline 5 pixels above the box, then its text.
    EXPECT_TRUE(log.contains(QStringLiteral("FillRect 41,3 7x7 #ff0000")));
    const RecordedLabel key = recordedLabels(log).back();
    EXPECT_EQ(key.text, QStringLiteral("Model"));
    EXPECT_EQ(key.x, 44 + 3 + 18); // the text, 36 pixels at 12, starts at the symbol's edge
    EXPECT_EQ(key.y, 14 - 5);
    EXPECT_EQ(key.size, 12);
}

TEST_F(PlotCanvasTest, CurveJoinsTheModelPointsAndCirclesMarkTheObservedOnes)
{
    std::vector<CurvePoint> points;
    for (int i = 1; i <= 4; ++i)
        points.push_back({double(i), double(i)});
    points.push_back({1, 2, 1, 1});
    points.push_back({2, 2, 0, 1});
    points.push_back({3, 3, 1, 1});
    setPoints(canvas, points);

    QStringList log = draw(canvas);
    const QStringList curve = linesStartingWith(log, QStringLiteral("DrawLine")).filter(
        QStringLiteral("#000000"));
    EXPECT_EQ(curve.size(), 3); // the model points only
    EXPECT_EQ(log.filter(QStringLiteral("DrawObject OvalShape 7x7 fill #7f7fff 100 border #000000"))
                  .size(),
              2);
    // Model points are single pixels in the symbol colour.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^FillRect \\d+,\\d+ 1x1 #7f7fff")))
                  .size(),
              4);

    changeLook(canvas, [](PlotLook &look) { look.Lines = true; });
    log = draw(canvas);
    EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine")).filter(QStringLiteral("#000000"))
                  .size(),
              5); // on through the visible observed points

    // A point one pixel outside the box is not drawn, nor the segments that touch it.
    changeLook(canvas, [](PlotLook &look) { look.Lines = false; });
    engine::OneBasedList<PlotPoint> moved = canvas.points();
    moved(4).yd_Data = canvas.YData(canvas.geometry().y_top - 1);
    canvas.setPoints(moved);
    log = draw(canvas);
    EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine")).filter(QStringLiteral("#000000"))
                  .size(),
              2);
}

TEST_F(PlotCanvasTest, PictureHasRoomForTheTitleLines)
{
    setPoints(canvas, {{0, 1}, {3, 3}});
    changeLook(canvas, [](PlotLook &look) { look.ViewLine = QStringLiteral("Wenner Array"); });
    const int ascent = canvas.graphics().TextAscent();
    const std::unique_ptr<Picture> picture = canvas.MakePicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 573);
    EXPECT_EQ(picture->Height(), 345 + 3 * ascent);
    // The box is white, the title lines below it are drawn.
    const QImage image = picture->image();
    EXPECT_EQ(image.pixelColor(canvas.geometry().x_bottom + 20, canvas.geometry().y_top + 20), QColor(Qt::white));
    bool titleInked = false;
    for (int x = 0; x < image.width() && !titleInked; ++x)
        titleInked = image.pixelColor(x, 345 + ascent - 2).lightness() < 128;
    EXPECT_TRUE(titleInked);
}

TEST_F(PlotCanvasTest, PaintRendersThroughOneBufferAndSkipsWhatItCannotAllocate)
{
    RecordingGraphics screen(573, 345);
    canvas.Event_Paint(screen);
    EXPECT_TRUE(screen.log().isEmpty()); // never loaded
    EXPECT_FALSE(canvas.offscreenPicture());
    EXPECT_FALSE(canvas.mBuffer());

    setPoints(canvas, {{0, 1}, {3, 3}});
    canvas.Event_Paint(screen);
    EXPECT_EQ(screen.log().last(), QStringLiteral("DrawPicture 573x345 at 0,0"));
    const Picture *buffer = canvas.mBuffer();
    const Picture *rendered = canvas.offscreenPicture();
    const QImage first = rendered->image();
    canvas.Event_Paint(screen);
    EXPECT_EQ(canvas.mBuffer(), buffer);
    // A paint with nothing changed shows the same picture, as it was.
    EXPECT_EQ(canvas.offscreenPicture(), rendered);
    EXPECT_EQ(canvas.offscreenPicture()->image(), first);
    // Also after the plot box moved: nothing of the last plot is left around the new box.
    changeGeometry(canvas, [](PlotGeometry &g) {
        g.x_bottom -= 40;
        g.x_top -= 40;
        g.y_top += 25;
    });
    canvas.Event_Paint(screen);
    Picture fresh(573, 345);
    fresh.graphics().setForeColor(Qt::white);
    fresh.graphics().FillRect(0, 0, 573, 345);
    canvas.DrawPlot(fresh.graphics());
    EXPECT_EQ(canvas.offscreenPicture()->image(), fresh.image());

    canvas.setBounds(0, 0, 400, 300);
    RecordingGraphics smaller(400, 300);
    canvas.Event_Paint(smaller);
    EXPECT_EQ(canvas.mBuffer()->Width(), 400);

    // No memory for a picture of this size: the paint is skipped, nothing is shown or ended.
    RecordingGraphics huge(1 << 22, 1 << 22);
    canvas.Event_Paint(huge);
    EXPECT_TRUE(huge.log().isEmpty());
    EXPECT_TRUE(services->messages.isEmpty());
    EXPECT_TRUE(canvas.offscreenPicture());
}

// Whatever changes what the plot shows, through the canvas, shows at the next paint: nobody
// has to tell the kept picture.
TEST_F(PlotCanvasTest, EveryChangeThroughTheCanvasShowsAtTheNextPaint)
{
    setPoints(canvas, {{0, 1}, {1, 1.2}, {3, 1.5}, {1.5, 1.3, 1, 1}});
    int32_t digits = 3;
    canvas.setSignificantDigitsSource([&] { return digits; });
    QImage screen(573, 345, QImage::Format_ARGB32_Premultiplied);
    PainterGraphics g(&screen, 573, 345);
    const auto shown = [&] {
        canvas.Event_Paint(g);
        g.suspend();
        return screen;
    };
    struct Case {
        const char *name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a point moved",
         [&] {
             engine::OneBasedList<PlotPoint> points = canvas.points();
             points(2).yd_Data = 1.4;
             canvas.setPoints(points);
         }},
        {"the curve's colour", [&] { changeLook(canvas, [](PlotLook &l) { l.ColorLine = Qt::red; }); }},
        {"the box moved", [&] { changeGeometry(canvas, [](PlotGeometry &b) { b.moveBy(-30, 10); }); }},
        {"the digits in effect", [&] { digits = 6; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = shown();
        c.change();
        const QImage after = shown();
        EXPECT_NE(after, before);
        Picture fresh(573, 345);
        fresh.graphics().setForeColor(Qt::white);
        fresh.graphics().FillRect(0, 0, 573, 345);
        canvas.DrawPlot(fresh.graphics());
        EXPECT_EQ(after, fresh.image());
    }
}

TEST_F(PlotCanvasTest, PrintAt300DpiFitsThePlotAndBothTitlesOnThePage)
{
    setPoints(canvas, {{0, 1}, {3, 3}, {1.5, 2, 1, 1}});
    changeLook(canvas, [](PlotLook &look) {
        look.X_Label = QStringLiteral("Electrode Separation (m)");
        look.Y_Label = QStringLiteral("Apparent Resistivity (ohm-m)");
        look.Graph_Title = QStringLiteral("Apparent Resistivity Sounding");
        look.ViewLine = QStringLiteral("Schlumberger Array");
    });
    changeGeometry(canvas, [](PlotGeometry &g) {
        g.x_bottom = 44;
        g.x_top = 563;
        g.y_top = 14;
        g.y_bottom = 310;
    });
    canvas.set_Scales();
    const QStringList screenBefore = draw(canvas);

    RecordingGraphics page(2400, 3150);
    EXPECT_TRUE(canvas.PrintPicture(page, 0, 2400, 300));
    const QStringList &log = page.log();

    // Ascent 40 of the 50-pixel text; left room: ticks 25, gap 12.5, "10000" 112 and one line
    // 45 of the 37.5-pixel labels. Width room 2190.5 limits the scale to 2190.5 / 519.
    EXPECT_EQ(log.first(), QStringLiteral("FillRect 194,60 1996x1189 #ffffff"));
    EXPECT_EQ(linesStartingWith(log, QStringLiteral("DrawLine 169,")).first().section(' ', 3),
              QStringLiteral("pen 3x3 #bbbbbb")); // major tick, 25 pixels, 3 thick
    EXPECT_FALSE(linesStartingWith(log, QStringLiteral("DrawLine 181,")).isEmpty()); // minor 13
    EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^DrawLine \\d+,1261 \\d+,1249 pen 1x3")))
                     .isEmpty()); // horizontal minor ticks 12 long, 1 wide
    EXPECT_FALSE(log.filter(QStringLiteral("OvalShape 25x25")).isEmpty());

    const std::vector<RecordedLabel> labels = recordedLabels(log);
    const auto title = [&](const QString &text) {
        for (const RecordedLabel &l : labels)
            if (l.text == text)
                return l;
        ADD_FAILURE() << "no label " << text.toStdString();
        return RecordedLabel{};
    };
    const RecordedLabel yTitle = title(canvas.look().Y_Label);
    const RecordedLabel xTitle = title(canvas.look().X_Label);
    const double labelAscent = 0.8 * 37.5;
    const double labelDescent = 1.2 * 37.5 - labelAscent;
    const double yTitleLength = 0.6 * 37.5 * canvas.look().Y_Label.size();
    const double xTitleLength = 0.6 * 37.5 * canvas.look().X_Label.size();
    EXPECT_EQ(yTitle.size, 37.5);
    EXPECT_GE(yTitle.x - labelAscent, 0);                    // the rotated title's top
    EXPECT_GE(yTitle.y - yTitleLength / 2, 0);
    EXPECT_LE(yTitle.y + yTitleLength / 2, 3150);
    EXPECT_LE(xTitle.y + labelDescent, 3150);
    EXPECT_GE(xTitle.x - xTitleLength / 2, 0);
    EXPECT_LE(xTitle.x + xTitleLength / 2, 2400);

    EXPECT_EQ(log.filter(QStringLiteral("DrawString 'Apparent Resistivity Sounding'")).size(), 1);
    EXPECT_EQ(log.filter(QStringLiteral("DrawString 'Schlumberger Array'")).size(), 1);

    // The screen plot is as before.
    EXPECT_EQ(draw(canvas), screenBefore);
    EXPECT_FALSE(canvas.printingNow());
}

// Draws like the printer's page and keeps every line with the pen it was drawn with.
class LineKeepingGraphics : public PainterGraphics
{
public:
    struct Line {
        double x1, y1, x2, y2;
        int penWidth, penHeight;
        QColor color;
    };
    explicit LineKeepingGraphics(QImage &page) : PainterGraphics(&page, page.width(), page.height()) {}
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({x1, y1, x2, y2, PenWidth(), PenHeight(), ForeColor()});
        PainterGraphics::DrawLine(x1, y1, x2, y2);
    }
    std::vector<Line> lines;
};

// On the printed page the pen is 1 x 3 pixels for the horizontal axis's ticks: each tick, a
// vertical line, is one pixel wide; the vertical axis's ticks, horizontal lines, are 3 high.
TEST_F(PlotCanvasTest, PrintedTicksAreAsThickAsThePenAcrossThem)
{
    setPoints(canvas, {{0, 1}, {3, 3}, {1.5, 2, 1, 1}});
    QImage page(2400, 3150, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    LineKeepingGraphics g(page);
    ASSERT_TRUE(canvas.PrintPicture(g, 0, 2400, 300));
    g.suspend();
    const QColor tickColor(0xbb, 0xbb, 0xbb);
    // The tick's pixels on a short line across it, through its middle.
    const auto thickness = [&](const LineKeepingGraphics::Line &l) {
        const bool vertical = l.x1 == l.x2;
        const int x = int((l.x1 + l.x2) / 2);
        const int y = int((l.y1 + l.y2) / 2);
        int n = 0;
        for (int d = -5; d <= 5; ++d)
            n += page.pixelColor(vertical ? x + d : x, vertical ? y : y + d) == tickColor;
        return n;
    };
    int horizontalAxisTicks = 0;
    int verticalAxisTicks = 0;
    for (const LineKeepingGraphics::Line &l : g.lines) {
        if (l.color != tickColor)
            continue;
        if (l.x1 == l.x2 && l.penWidth == 1) {                      // below the plot
            EXPECT_EQ(thickness(l), 1) << l.x1 << "," << l.y1;
            ++horizontalAxisTicks;
        } else if (l.y1 == l.y2 && std::abs(l.x2 - l.x1) <= 25) {    // left of it
            EXPECT_EQ(thickness(l), 3) << l.x1 << "," << l.y1;
            ++verticalAxisTicks;
        }
    }
    EXPECT_GT(horizontalAxisTicks, 3);
    EXPECT_GT(verticalAxisTicks, 3);
}

TEST_F(PlotCanvasTest, PrintAt72DpiDrawsAtScreenSizes)
{
    setPoints(canvas, {{0, 1}, {3, 3}, {1.5, 2, 1, 1}});
    RecordingGraphics page(800, 600);
    EXPECT_TRUE(canvas.PrintPicture(page, 0, 800, 72));
    const QStringList &log = page.log();
    EXPECT_FALSE(log.filter(QStringLiteral("OvalShape 7x7")).isEmpty());
    const QString first = log.first(); // "FillRect left,top ..."
    const int left = first.section(' ', 1, 1).section(',', 0, 0).toInt();
    EXPECT_FALSE(linesStartingWith(log, QStringLiteral("DrawLine %1,").arg(left - 6)).isEmpty());
}

TEST_F(PlotCanvasTest, DataTextListsTheVisiblePoints)
{
    setPoints(canvas, {{0, 1.5}, {0.5, 2, 0}, {1, 2.25, 2, 1}});
    changeLook(canvas, [](PlotLook &look) {
        look.Graph_Title = QStringLiteral("Apparent Resistivity Sounding");
        look.ViewLine = QStringLiteral("Wenner Array");
    });
    EXPECT_EQ(canvas.MakeDataText(),
              QStringLiteral("Apparent Resistivity Sounding\nLevel\tWenner Array\n"
                             "\t0\t1.5\n\t1\t2.25\n"));
    setPoints(canvas, {});
    EXPECT_EQ(canvas.MakeDataText(),
              QStringLiteral("Apparent Resistivity Sounding\nLevel\tWenner Array\n"));
}

TEST_F(PlotCanvasTest, PlainDragOutCarriesPictureAndText)
{
    setPoints(canvas, {{0, 1}, {3, 3}});
    window.Show();
    std::vector<DragItem> drags;
    const DragItem::Performer previous =
        DragItem::setPerformer([&](const DragItem &item) { drags.push_back(item); });
    services->ticks = 1000;

    QWidget *surface = canvas.widget();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(surface, QPoint(102, 101));
    EXPECT_TRUE(drags.empty()); // 3 pixels in all
    QTest::mouseMove(surface, QPoint(102, 102));
    ASSERT_EQ(drags.size(), 1u);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(102, 102));
    EXPECT_EQ(drags[0].Text, canvas.MakeDataText());
    EXPECT_EQ(drags[0].Picture.size(), canvas.MakePicture()->image().size());
    EXPECT_EQ(drags[0].bounds(), QRect(0, 0, 573, 345));

    // With Alt held the drag zooms instead.
    drags.clear();
    services->ticks = 2000;
    QTest::mousePress(surface, Qt::LeftButton, Qt::AltModifier, QPoint(100, 100));
    QTest::mouseMove(surface, QPoint(200, 150));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::AltModifier, QPoint(200, 150));
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(canvas.unzoomed);
    DragItem::setPerformer(previous);
}
