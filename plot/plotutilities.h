#pragma once

#include <QColor>

#include <cstdint>
#include <memory>

class FigureShape;
class Graphics;

// The plot's share of the program's shared helpers: the plot symbols, error bars and the
// desktop's double-click interval.
namespace Utilities {

// The star outline, made on the first star drawn and kept for the rest of the run.
extern std::unique_ptr<FigureShape> starSymbol;

// One symbol centred on (x, y), half-size `size` (2 size + 1 pixels across), its body in the
// foreground colour of g. Kinds: 0 square, 1 circle, 2 square outline, 3 star, 4 single pixel;
// other kinds draw nothing. A filled square (kind 0) and a square outline (kind 2, filled) leave
// the foreground colour at borderColor.
void drawSymbol(Graphics &g, int32_t kind, int32_t size, bool filled, int32_t x, int32_t y,
                const QColor &borderColor);

// A vertical bar from y - halfLength to y + halfLength with 5-pixel caps, one pixel wide, in
// the foreground colour of g; the pen of g is restored afterwards.
void drawErrorBar(Graphics &g, int32_t x, int32_t y, int32_t halfLength);

// The desktop's double-click interval in ticks (sixtieths of a second).
int32_t GetDoubleClickTime();

} // namespace Utilities
