#pragma once

#include <QColor>
#include <QPoint>

class Canvas;
class Graphics;
class Picture;

// How the help window draws and offers its own buttons: a picture through its mask, the side
// pane's tab buttons and the list tool buttons below the side pane. A picture that could not
// be read is none; the button then shows without it.
namespace ButtonDrawing {

// The window's two shades, made from the system's bevel colours when it opens: LightShade is
// the light bevel colour less 50 in each channel, DarkShade the dark one less 40 when every
// channel can lose it, else the dark bevel colour itself.
struct Shades
{
    QColor LightShade;
    QColor DarkShade;

    static Shades of(const QColor &lightBevel, const QColor &darkBevel);
};

// A button that is offered is shown, then enabled; one that is not is disabled, then hidden.
void offer(Canvas &button, bool offered);

// The picture as its mask lets it show (whole without a mask), composed in a new picture of
// the size of base and drawn at the point.
void drawMasked(Graphics &g, const Picture &base, const Picture &picture, const Picture *mask, QPoint at);

// A tab button: the selected one is open towards its pane below (cleared, no bottom edge),
// the others are shaded and closed on every edge they draw. The first tab draws no left edge.
struct TabLook
{
    const Picture *picture;
    const Picture *mask;
    bool selected;
    bool leftEdge;
    Shades shades;
};
void drawTab(Graphics &g, const TabLook &look);

// A list tool button, one half of a pair that reads as one two-part button: the left half
// has the dark outer left edge, the right half the divider and the right edge.
enum class PairHalf { Left, Right };
void drawListToolButton(Graphics &g, const Picture *picture, PairHalf half, const QColor &darkShade);

} // namespace ButtonDrawing
