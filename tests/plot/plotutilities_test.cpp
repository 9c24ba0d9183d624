/*
 * Checks the plot's symbol and error-bar drawing by running each helper on a recording surface and
 * comparing the exact log of draw calls, then the colour or pen size left behind.
 */
#include "plotutilities.h"

#include "recordinggraphics.h"

#include <gtest/gtest.h>

TEST(PlotSymbols, EachKindDrawsItsShape)
{
    struct Case {
        const char *name;
        int32_t kind;
        int32_t x, y;
        // Compared whole and in order; an empty list means that nothing may be drawn.
        QStringList drawn;
        // The square kinds leave the border colour set, so a caller must set the body colour again
        // before the next symbol.
        QColor colourAfter;
    };
    const QColor body(0x7F, 0x7F, 0xFF);
    const QColor border(Qt::black);
    const Case cases[] = {
        {"filled square", 0, 10, 10,
         {"FillRect 7,7 7x7 #7f7fff", "DrawRect 7,7 7x7 #000000"}, border},
        {"circle", 1, 10, 10,
         {"DrawObject OvalShape 7x7 fill #7f7fff 100 border #000000 100 width 0.5 10,10"}, body},
        {"square outline", 2, 10, 10, {"DrawRect 7,7 7x7 #000000"}, border},
        {"star", 3, 10, 10,
         {"DrawObject FigureShape 10 points scale 1.16667 fill #7f7fff 100 border #000000 "
          "100 width 0.5 10,10"},
         body},
        {"pixel", 4, 10, 10, {"FillRect 10,10 1x1 #7f7fff"}, body},
        {"pixel on the left edge", 4, 0, 10, {}, body},
        {"pixel on the bottom edge", 4, 10, 40, {}, body},
        {"unknown kind", 5, 10, 10, {}, body},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGraphics g(40, 40);
        g.setForeColor(body);
        // Size 3 around 10,10 covers pixels 7 to 13, hence the squares' 7x7 at 7,7.
        Utilities::drawSymbol(g, c.kind, 3, true, c.x, c.y, border);
        EXPECT_EQ(g.log(), c.drawn);
        EXPECT_EQ(g.ForeColor(), c.colourAfter);
    }
}

TEST(PlotSymbols, ErrorBarHasCapsAndRestoresThePen)
{
    RecordingGraphics g(200, 200);
    // Width and height differ from each other and from the bar's 1x1 pen, so a skipped or swapped
    // restore shows.
    g.setPenWidth(3);
    g.setPenHeight(2);
    Utilities::drawErrorBar(g, 100, 100, 50);
    EXPECT_EQ(g.log(), (QStringList{"DrawLine 100,50 100,150 pen 1x1 #000000",
                                    "DrawLine 98,50 102,50 pen 1x1 #000000",
                                    "DrawLine 98,150 102,150 pen 1x1 #000000"}));
    EXPECT_EQ(g.PenWidth(), 3);
    EXPECT_EQ(g.PenHeight(), 2);
}
