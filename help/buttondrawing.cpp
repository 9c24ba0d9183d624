/*
 * Paints the help window's buttons with plain fills, one-pixel lines and pictures, taking sizes
 * from the Graphics it is given. Backgrounds go first and edges over them, so the order of the
 * drawing calls decides which colour a shared corner pixel keeps.
 */
#include "buttondrawing.h"

#include "canvas.h"
#include "graphics.h"
#include "picture.h"
#include "system.h"

namespace ButtonDrawing {

namespace {

// Where a tab's picture stands on the tab.
constexpr QPoint tabPicture(10, 8);
// The part of a list tool button's picture that shows, and where.
constexpr int toolPictureWidth = 15;
constexpr int toolPictureHeight = 16;
constexpr QPoint toolPicture(1, 1);

} // namespace

Shades Shades::of(const QColor &light, const QColor &dark)
{
    // A dark colour of 40, 60, 60 becomes 0, 20, 20, while 39, 60, 60 stays as it is, since its
    // red would fall below 0.
    const bool deepEnough = dark.red() >= 40 && dark.green() >= 40 && dark.blue() >= 40;
    return {RGB(light.red() - 50, light.green() - 50, light.blue() - 50),
            deepEnough ? RGB(dark.red() - 40, dark.green() - 40, dark.blue() - 40) : dark};
}

void offer(Canvas &button, bool offered)
{
    if (offered) {
        button.setVisible(true);
        button.setEnabled(true);
    } else {
        button.setEnabled(false);
        button.setVisible(false);
    }
}

void drawMasked(Graphics &g, const Picture &base, const Picture &picture, const Picture *mask, QPoint at)
{
    // The mask is applied to this copy, so the caller's picture stays unchanged and can be drawn
    // again.
    Picture composed(base.Width(), base.Height());
    composed.graphics().DrawPicture(picture, 0, 0);
    if (mask)
        composed.applyMask(*mask);
    g.DrawPicture(composed, at.x(), at.y());
}

void drawTab(Graphics &g, const TabLook &look)
{
    const int w = g.Width();
    const int h = g.Height();
    if (look.selected) {
        g.ClearRect(0, 0, w, h);
    } else {
        g.setForeColor(look.shades.LightShade);
        g.FillRect(0, 0, w, h);
    }
    g.setForeColor(look.shades.DarkShade);
    g.DrawLine(0, 0, w, 0);
    // The last column is w - 1; a line at w would fall outside the button.
    g.DrawLine(w - 1, 0, w - 1, h);
    if (look.leftEdge)
        g.DrawLine(0, 0, 0, h);
    if (!look.selected)
        g.DrawLine(0, h - 1, w, h - 1);
    if (look.picture)
        drawMasked(g, *look.picture, *look.picture, look.mask, tabPicture);
}

void drawListToolButton(Graphics &g, const Picture *picture, PairHalf half, const QColor &darkShade)
{
    const int w = g.Width();
    const int h = g.Height();
    const QColor light = LightBevelColor();
    g.setForeColor(RGB(light.red() - 20, light.green() - 20, light.blue() - 20));
    g.FillRect(0, 0, w, h);
    if (picture) {
        // The intermediate picture limits what shows to 15 by 16 pixels, keeping a larger picture
        // off the rest of the button.
        Picture shown(toolPictureWidth, toolPictureHeight);
        shown.graphics().DrawPicture(*picture, 0, 0);
        g.DrawPicture(shown, toolPicture.x(), toolPicture.y());
    }
    g.setForeColor(DarkBevelColor());
    if (half == PairHalf::Left)
        g.DrawLine(0, 0, 0, h);
    g.DrawLine(0, 0, w, 0);
    g.setForeColor(darkShade);
    // Drawn after the top line, so the divider's shade takes the top left pixel of the right half.
    if (half == PairHalf::Right) {
        g.DrawLine(0, 0, 0, h);
        g.DrawLine(w - 1, 0, w - 1, h);
    }
    g.DrawLine(0, h - 1, w, h - 1);
    g.setForeColor(RGB(255, 255, 255));
    g.DrawLine(1, 1, 1, h - 2);
    // The highlight runs one pixel inside the edges. With a width of 20 it ends at 19 on the left
    // half, which has no right edge, and at 18 on the right half, short of the edge in column 19.
    g.DrawLine(1, 1, half == PairHalf::Left ? w - 1 : w - 2, 1);
}

} // namespace ButtonDrawing
