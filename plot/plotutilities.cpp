/*
 * Draws the plot's point symbols and error bars straight onto the Graphics it is given, and passes
 * on the double-click interval. The caller sets the foreground colour beforehand, since symbol
 * bodies and error bars are drawn in it. Squares and pixels are drawn directly and circles through
 * a temporary OvalShape, while stars share one FigureShape whose colours and scale are set again
 * at each draw.
 */
#include "plotutilities.h"

#include "figureshape.h"
#include "graphics.h"
#include "ovalshape.h"
#include "services.h"

#include <array>
#include <utility>

namespace Utilities {

std::unique_ptr<FigureShape> starSymbol;

namespace {

enum SymbolKind : int32_t {
    Square = 0,
    Circle = 1,
    SquareOutline = 2,
    Star = 3,
    Pixel = 4,
};

// Border of the circle and the star, in pixels.
constexpr double kSymbolBorderWidth = 0.5;

// A five-pointed star, one point up, about 6 units across, centred on the origin.
FigureShape &star()
{
    if (!starSymbol) {
        static constexpr std::array<std::pair<float, float>, 10> corners{{
            {0.0f, -2.9f}, {0.7f, -0.7f}, {2.98f, -0.7f}, {1.14f, 0.66f}, {1.84f, 2.86f},
            {0.0f, 1.5f}, {-1.84f, 2.86f}, {-1.14f, 0.66f}, {-2.98f, -0.7f}, {-0.7f, -0.7f},
        }};
        starSymbol = std::make_unique<FigureShape>();
        for (const auto &[x, y] : corners)
            starSymbol->AddPoint(x, y);
    }
    return *starSymbol;
}

} // namespace

void drawSymbol(Graphics &g, int32_t kind, int32_t size, bool filled, int32_t x, int32_t y,
                const QColor &borderColor)
{
    // The odd width gives the symbol a middle pixel at (x, y): size 4 gives d = 9, from x - 4 to x
    // + 4.
    const int32_t d = 2 * size + 1;
    const int32_t left = x - size;
    const int32_t top = y - size;
    switch (kind) {
    case Square:
        // The body has to be painted before the colour changes; an unfilled square skips both
        // steps, so its frame keeps the foreground colour.
        if (filled) {
            g.FillRect(left, top, d, d);
            g.setForeColor(borderColor);
        }
        g.DrawRect(left, top, d, d);
        break;
    case Circle: {
        OvalShape oval;
        oval.Width = d;
        oval.Height = d;
        oval.FillColor = g.ForeColor();
        oval.Fill = filled ? 100 : 0;
        // An unfilled circle is all border, so the border takes over the body's colour.
        oval.BorderColor = filled ? borderColor : g.ForeColor();
        oval.Border = 100;
        oval.BorderWidth = kSymbolBorderWidth;
        g.DrawObject(oval, x, y);
        break;
    }
    case SquareOutline:
        if (filled)
            g.setForeColor(borderColor);
        g.DrawRect(left, top, d, d);
        break;
    case Star: {
        FigureShape &figure = star();
        figure.FillColor = g.ForeColor();
        // The corners span about 6 units, so this makes the star about d pixels across: size 4
        // gives 9 / 6 = 1.5.
        figure.Scale = d / 6.0;
        figure.Border = 100;
        figure.BorderWidth = kSymbolBorderWidth;
        figure.BorderColor = borderColor;
        g.DrawObject(figure, x, y);
        break;
    }
    case Pixel:
        // The strict comparisons also leave out column 0 and row 0.
        if (0 < x && x < g.Width() && 0 < y && y < g.Height())
            g.FillRect(x, y, 1, 1);
        break;
    default:
        break;
    }
}

void drawErrorBar(Graphics &g, int32_t x, int32_t y, int32_t halfLength)
{
    const int penWidth = g.PenWidth();
    const int penHeight = g.PenHeight();
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.DrawLine(x, y - halfLength, x, y + halfLength);
    g.DrawLine(x - 2, y - halfLength, x + 2, y - halfLength);
    g.DrawLine(x - 2, y + halfLength, x + 2, y + halfLength);
    g.setPenWidth(penWidth);
    g.setPenHeight(penHeight);
}

int32_t GetDoubleClickTime()
{
    return services().DoubleClickTicks();
}

} // namespace Utilities
