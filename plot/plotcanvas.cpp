#include "plotcanvas.h"

#include "plotdrawing.h"
#include "virtualarea.h"

#include "dragitem.h"
#include "drawing.h"
#include "graphics.h"
#include "picture.h"
#include "system.h"
#include "utilities.h"

#include "numbertext.h"
#include "soundingstate.h"

#include <algorithm>
#include <cmath>

namespace {

// A press followed by a drag of more than this (x and y distances summed) drags the plot out.
constexpr int32_t kDragOutThresholdPixels = 3;

void clearToWhite(Graphics &g)
{
    g.setForeColor(Qt::white);
    g.FillRect(0, 0, g.Width(), g.Height());
}

// A new picture, white all over as the platform's fresh pictures are; none when it cannot be
// made.
std::unique_ptr<Picture> makePicture(int32_t width, int32_t height)
{
    std::unique_ptr<Picture> picture = Picture::create(width, height);
    if (picture)
        clearToWhite(picture->graphics());
    return picture;
}

} // namespace

PlotCanvas::PlotCanvas(Window *owner, const QString &name) : ScrollableCanvas(owner, name) {}

PlotCanvas::~PlotCanvas() = default;

double PlotCanvas::Log10(double x)
{
    return PlotGeometry::Log10(x);
}

int32_t PlotCanvas::XS(double x) const
{
    return m_geometry.XS(x);
}

int32_t PlotCanvas::YS(double y) const
{
    return m_geometry.YS(y);
}

bool PlotCanvas::plot_bounds()
{
    m_geometry.plot_bounds(m_points);
    invalidate();
    return true;
}

void PlotCanvas::Resize_Canvas()
{
    scWidth = std::max(Width(), scWidth);
    scHeight = std::max(Height(), scHeight);
    const double r = m_geometry.dpi / 72.0;
    Graphics &g = graphics();
    const double leastLeftRoom =
        m_look.ShowAxisLabels ? 6 * r + PlotDrawing::leastTickLabelRoom(g, r, scHeight) : 0;
    PlotMargins margins{leastLeftRoom, g.TextAscent() + 5.0, 10 * r, 35 * r};
    const VirtualArea area{scLeft, scTop, scWidth, scHeight};
    const auto layOut = [&] {
        m_geometry.layOut(area, Width(), Height(), margins);
        set_Scales();
    };
    layOut();
    // Labels that the least room does not hold widen it, and the box is laid out again: first
    // left of it, for the vertical labels, which follow the plot's height alone; then right of
    // it, for the horizontal labels, which follow the width that the left room leaves.
    if (m_look.ShowAxisLabels) {
        const double leftRoom = 6 * r + drawing(m_geometry).tickLabelRoom(g, scHeight);
        if (leftRoom > margins.left) {
            margins.left = leftRoom;
            layOut();
        }
        const double rightRoom = drawing(m_geometry).rightLabelRoom(g, margins.right);
        if (rightRoom > margins.right) {
            margins.right = rightRoom;
            layOut();
        }
    }
    m_layoutDigits = significantDigits();
    Q_EMIT resize(this);
}

bool PlotCanvas::set_Scales()
{
    if (!m_geometry.boundsSet)
        plot_bounds();
    invalidate();
    const bool emptyRange = m_geometry.set_Scales();
    if (!emptyRange)
        m_overlay.followScales(m_geometry);
    return emptyRange;
}

void PlotCanvas::Plot_Data(Graphics &g)
{
    drawing(m_geometry).Plot_Data(g);
}

void PlotCanvas::DrawPlot(Graphics &g)
{
    drawing(m_geometry).DrawPlot(g);
}

std::unique_ptr<Picture> PlotCanvas::MakePicture()
{
    return pictureDrawing().picture();
}

Drawing PlotCanvas::pictureDrawing()
{
    const int32_t A = graphics().TextAscent();
    return Drawing(Width(), Height() + 3 * A, [this, A](Graphics &g) { drawPicture(g, A); });
}

void PlotCanvas::DataChanged()
{
    plot_bounds();
    Resize_Canvas();
    Refresh(true);
}

// The whole data range on one page, in a box the shape of the one on the screen, scaled to the
// room that the page leaves; the plot on the screen stays as it is.
bool PlotCanvas::PrintPicture(Graphics &g, int32_t left, int32_t right, int32_t resolution)
{
    followDigits();
    m_printingNow = true;
    PlotGeometry page = m_geometry;
    page.dpi = resolution;
    if (!page.boundsSet)
        page.plot_bounds(m_points);
    g.setTextSize(12 * page.dpi / 72.0);
    const PageRoom room{g.Height(), left, right, double(g.TextAscent())};
    bool placed = false;
    if (m_look.ShowAxisLabels) {
        // Left of the box: the tick labels, the ticks, the gap and the vertical title, so that
        // the title is printed whole. Labels wider than five digits widen the room; they are
        // those of the box's height on the page.
        const double r = page.dpi / 72.0;
        const double ticksAndGap = toInt32(6 * r) + PlotDrawing::kTitleGapPoints * r;
        const double leastRoom = ticksAndGap + PlotDrawing::leastTickLabelRoom(g, r, 0);
        placed = placeOnPage(page, room, leastRoom);
        const double labelRoom = ticksAndGap + drawing(page).tickLabelRoom(g, 0);
        if (placed && labelRoom > leastRoom)
            placed = placeOnPage(page, room, labelRoom);
    } else {
        placed = placeOnPage(page, room, 15);
    }
    if (placed && page.isDrawable())
        drawPrintedPlot(g, page);
    m_printingNow = false;
    return true;
}

QString PlotCanvas::MakeDataText() const
{
    QString text =
        m_look.Graph_Title + EndOfLine + QStringLiteral("Level\t") + m_look.ViewLine + EndOfLine;
    for (const PlotPoint &point : m_points) {
        if (point.pt_vis == 0)
            continue;
        text += u'\t' + QString::fromStdString(Str(point.xd_Data)) + u'\t'
            + QString::fromStdString(Str(point.yd_Data)) + EndOfLine;
    }
    return text;
}

void PlotCanvas::Redraw(Graphics &g, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (m_offscreenPicture)
        g.DrawPicture(*m_offscreenPicture, x, y, w, h, x, y, w, h);
    else
        g.ClearRect(x, y, w, h);
    m_overlay.draw(g);
}

bool PlotCanvas::PrepareBuffer()
{
    if (!m_buffer || m_buffer->Width() != Width() || m_buffer->Height() != Height())
        m_buffer = makePicture(Width(), Height());
    return m_buffer != nullptr;
}

void PlotCanvas::RefreshLine(LineThing &line)
{
    if (!m_buffer || !line.image)
        return;
    const QRect r = m_overlay.regionOf(line);
    Redraw(m_buffer->graphics(), r.x(), r.y(), r.width(), r.height());
    graphics().DrawPicture(*m_buffer, r.x(), r.y(), r.width(), r.height(), r.x(), r.y(),
                           r.width(), r.height());
}

double PlotCanvas::XData(int32_t x) const
{
    return m_geometry.XData(x);
}

double PlotCanvas::YData(int32_t y) const
{
    return m_geometry.YData(y);
}

void PlotCanvas::setLinesRawData(LineThing &line) const
{
    LineOverlay::setLinesRawData(line, m_geometry);
}

void PlotCanvas::SetLinesLimits(LineThing &line) const
{
    LineOverlay::SetLinesLimits(line, m_geometry);
}

void PlotCanvas::setPoints(engine::OneBasedList<PlotPoint> points)
{
    m_points = std::move(points);
    invalidate();
}

void PlotCanvas::setLook(PlotLook look)
{
    m_look = std::move(look);
    invalidate();
}

void PlotCanvas::setGeometry(const PlotGeometry &geometry)
{
    m_geometry = geometry;
    m_layoutDigits = significantDigits(); // a box given whole stands as given
    invalidate();
}

void PlotCanvas::setSignificantDigitsSource(std::function<int32_t()> source)
{
    m_significantDigits = std::move(source);
    invalidate();
}

int32_t PlotCanvas::significantDigits() const
{
    return m_significantDigits ? m_significantDigits()
                               : engine::SoundingState::defaultSignificantDigits;
}

void PlotCanvas::Open()
{
    m_look = PlotLook();
    m_geometry.boundsSet = false;
    m_geometry.dpi = 72;
    m_isChanged = false;
    graphics().setTextFont(Utilities::fontmono);
    graphics().setTextSize(9);
    invalidate();
    Q_EMIT open(this);
}

void PlotCanvas::Paint(Graphics &g)
{
    if (!m_geometry.rangesAreValid())
        return;
    followDigits();
    if (!updatePlotPicture(g.Width(), g.Height()))
        return;
    if (!PrepareBuffer())
        return;
    // The lines are composed over the plot in the buffer; without lines the plot is shown as
    // it is.
    if (!m_overlay.isEmpty()) {
        Redraw(m_buffer->graphics(), 0, 0, Width(), Height());
        g.DrawPicture(*m_buffer, 0, 0);
    } else {
        g.DrawPicture(*m_offscreenPicture, 0, 0);
    }
}

void PlotCanvas::Resized()
{
    if (m_geometry.rangesAreValid())
        Resize_Canvas();
}

void PlotCanvas::Scrolled(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    invalidate();
    m_geometry.moveBy(dx, dy);
}

bool PlotCanvas::MouseDown(int32_t, int32_t)
{
    return true;
}

void PlotCanvas::MouseDrag(int32_t x, int32_t y)
{
    if (std::abs(dragStartX - x) + std::abs(dragStartY - y) <= kDragOutThresholdPixels)
        return;
    DragItem item = DragItem::NewDragItem(*this);
    if (const std::unique_ptr<Picture> picture = MakePicture())
        item.Picture = picture->image();
    item.Text = MakeDataText();
    item.Drag();
}

PlotDrawing PlotCanvas::drawing(const PlotGeometry &geometry) const
{
    return PlotDrawing(geometry, m_points, m_look, significantDigits());
}

// The plot as the control shows it, with the title and the array line under it, on a white
// ground; the text ascent A of the control's font spaces the two lines.
void PlotCanvas::drawPicture(Graphics &g, int32_t A)
{
    followDigits();
    clearToWhite(g);
    DrawPlot(g);
    m_overlay.drawAtRawEnds(g, m_geometry);
    const int32_t x = toInt32((m_geometry.x_bottom + m_geometry.x_top) / 2.0);
    PlotDrawing::drawLabel(g, m_look.Graph_Title, x, m_geometry.y_bottom + A + 35);
    PlotDrawing::drawLabel(g, m_look.ViewLine, x, m_geometry.y_bottom + 2 * A + 38);
}

// The screen's box laid out on the page, `leftRoom` right of the page's left limit and above the
// two title lines, scaled to the room that the page leaves and centred across it; false when
// the page or the box has no room.
bool PlotCanvas::placeOnPage(PlotGeometry &page, const PageRoom &room, double leftRoom) const
{
    const double r = page.dpi / 72.0;
    const double heightRoom = room.height - 3 * room.ascent - 24 * r;
    const double widthRoom = (room.right - 15) - leftRoom - room.left;
    const double h0 = m_geometry.y_bottom - m_geometry.y_top;
    const double w0 = m_geometry.x_top - m_geometry.x_bottom;
    if (!(heightRoom > 0 && widthRoom > 0 && h0 > 0 && w0 > 0))
        return false;
    const double s = std::min(heightRoom / h0, widthRoom / w0);
    page.y_top = toInt32(room.ascent + 5 * r);
    page.y_bottom = toInt32(s * h0);
    const int32_t o = std::max(0, toInt32((widthRoom - w0 * s) / 2));
    page.x_top = toInt32(w0 * s + o);
    page.x_bottom = toInt32(leftRoom + room.left + o);
    page.set_Scales();
    return true;
}

void PlotCanvas::drawPrintedPlot(Graphics &g, const PlotGeometry &page)
{
    drawing(page).DrawPlot(g);
    g.setForeColor(m_look.ColorTicks);
    const double r = page.dpi / 72.0;
    const double a2 = g.TextAscent();
    const auto printLine = [&](const QString &text, double baseline) {
        const int32_t tw = toInt32(g.StringWidth(text));
        g.DrawString(text, toInt32((page.x_bottom + page.x_top - tw) / 2.0), toInt32(baseline),
                     tw + 5);
    };
    printLine(m_look.Graph_Title, page.y_bottom + a2 + 35 * r);
    printLine(m_look.ViewLine, page.y_bottom + 2 * a2 + 35 * r);
    g.setForeColor(m_look.ColorFill);
}

// The plot in the kept picture at the given size, drawn anew when what it shows or the size
// has changed. The picture lasts from paint to paint while its size stays; without memory for
// a picture of a new size this paint is skipped (false), and the next one tries again.
bool PlotCanvas::updatePlotPicture(int32_t width, int32_t height)
{
    const bool sized = m_offscreenPicture && m_offscreenPicture->Width() == width
        && m_offscreenPicture->Height() == height;
    if (sized && m_pictureIsCurrent)
        return true;
    if (sized) {
        clearAroundPlotBox(m_offscreenPicture->graphics());
    } else {
        std::unique_ptr<Picture> resized = makePicture(width, height);
        if (!resized)
            return false;
        m_offscreenPicture = std::move(resized);
    }
    Graphics &plot = m_offscreenPicture->graphics();
    DrawPlot(plot);
    Q_EMIT paint(this, plot);
    m_pictureIsCurrent = true;
    return true;
}

// White where the last plot was drawn, as a new picture is; the plot box, which the drawing
// fills with its own opaque colour, is left as it is.
void PlotCanvas::clearAroundPlotBox(Graphics &g) const
{
    if (!m_geometry.isDrawable() || m_look.ColorFill.alpha() != 255) {
        clearToWhite(g);
        return;
    }
    const int32_t w = g.Width();
    const int32_t h = g.Height();
    const int32_t left = std::clamp(m_geometry.x_bottom, 0, w);
    const int32_t right = std::clamp(m_geometry.x_top, 0, w);
    const int32_t top = std::clamp(m_geometry.y_top, 0, h);
    const int32_t bottom = std::clamp(m_geometry.y_bottom, 0, h);
    g.setForeColor(Qt::white);
    g.FillRect(0, 0, w, top);
    g.FillRect(0, bottom, w, h - bottom);
    g.FillRect(0, top, left, bottom - top);
    g.FillRect(right, top, w - right, bottom - top);
}

// The layout makes room for the labels of the axis ends, whose digits are asked of their
// source at every drawing: when these are not the ones it made room for, it is made anew.
void PlotCanvas::followDigits()
{
    if (m_geometry.rangesAreValid() && significantDigits() != m_layoutDigits)
        Resize_Canvas();
}

void PlotCanvas::invalidate()
{
    m_pictureIsCurrent = false;
}
