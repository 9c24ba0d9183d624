#include "lineoverlay.h"

#include "plotgeometry.h"

#include "graphics.h"
#include "picture.h"

#include "numbertext.h"

#include <cstdlib>

namespace {

// The size of a handle before the edited line has placed one.
constexpr int32_t kDefaultHandleSize = 5;
constexpr int kOverlayPenPixels = 3;

} // namespace

void LineOverlay::append(std::shared_ptr<LineThing> line)
{
    m_lines.append(std::move(line));
}

void LineOverlay::setLineEditing(std::shared_ptr<LineThing> line)
{
    m_lineEditing = std::move(line);
}

const EditHandle *LineOverlay::EditHandles(int index) const
{
    return m_editHandles(index).get();
}

void LineOverlay::clear()
{
    m_lines.resize(0);
    m_lineEditing.reset();
    for (std::unique_ptr<EditHandle> &handle : m_editHandles)
        handle.reset();
}

bool LineOverlay::isEmpty() const
{
    for (const std::shared_ptr<LineThing> &line : m_lines)
        if (line)
            return false;
    for (const std::unique_ptr<EditHandle> &handle : m_editHandles)
        if (handle)
            return false;
    return true;
}

void LineOverlay::followScales(const PlotGeometry &geometry)
{
    for (const std::shared_ptr<LineThing> &line : m_lines)
        if (line)
            SetLinesLimits(*line, geometry);
    if (m_lineEditing) {
        m_editHandles(1) = m_lineEditing->rightHandle();
        m_editHandles(2) = m_lineEditing->leftHandle();
    }
}

void LineOverlay::draw(Graphics &g) const
{
    g.setPenWidth(kOverlayPenPixels);
    g.setPenHeight(kOverlayPenPixels);
    for (const std::shared_ptr<LineThing> &line : m_lines) {
        if (!line)
            continue;
        g.setForeColor(line->myColor);
        g.DrawLine(line->x_left - 1, line->y_left - 1, line->x_right - 1, line->y_right - 1);
        drawLineLabel(g, line->label, line->x, line->y);
    }
    g.setForeColor(Qt::black);
    for (const std::unique_ptr<EditHandle> &handle : m_editHandles) {
        if (handle)
            g.FillRect(handle->x - (handle->width - 1) / 2, handle->y - (handle->height - 1) / 2,
                       handle->width, handle->height);
    }
}

void LineOverlay::drawAtRawEnds(Graphics &g, const PlotGeometry &geometry) const
{
    const int32_t pen = toInt32(2 * geometry.dpi / 72.0);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    for (const std::shared_ptr<LineThing> &line : m_lines) {
        if (!line)
            continue;
        g.setForeColor(line->myColor);
        g.DrawLine(geometry.XS(line->x_raw_left), geometry.YS(line->y_raw_left),
                   geometry.XS(line->x_raw_right), geometry.YS(line->y_raw_right));
    }
}

QRect LineOverlay::regionOf(const LineThing &line) const
{
    const int32_t hs = m_editHandles(1) ? m_editHandles(1)->width : kDefaultHandleSize;
    const int32_t w = (line.image ? line.image->Width() : 0) + hs;
    const int32_t h = (line.image ? line.image->Height() : 0) + hs;
    return {line.x - w / 2, line.y - h / 2, w, h};
}

void LineOverlay::SetLinesLimits(LineThing &line, const PlotGeometry &geometry)
{
    const int32_t xl = geometry.XS(line.x_raw_left);
    const int32_t xr = geometry.XS(line.x_raw_right);
    const int32_t yl = geometry.YS(line.y_raw_left);
    const int32_t yr = geometry.YS(line.y_raw_right);
    // Pixel rows grow downwards; a horizontal or vertical line counts as ascending.
    line.ascending = (double(yr) - yl) * (double(xr) - xl) < 1;
    line.x = toInt32((double(xl) + xr) / 2);
    line.y = toInt32((double(yr) + yl) / 2);
    line.x_left = xl;
    line.x_right = xr;
    line.y_left = yl;
    line.y_right = yr;
    line.resize(std::abs(xr - xl), std::abs(yl - yr));
}

void LineOverlay::setLinesRawData(LineThing &line, const PlotGeometry &geometry)
{
    const double w = line.image ? line.image->Width() : 0;
    const double h = line.image ? line.image->Height() : 0;
    line.x_raw_left = geometry.XData(toInt32(line.x - w / 2));
    line.x_raw_right = geometry.XData(toInt32(line.x + w / 2));
    const double upper = geometry.YData(toInt32(line.y - h / 2));
    const double lower = geometry.YData(toInt32(line.y + h / 2));
    // A descending line runs from the box's top-left corner, an ascending one from bottom-left.
    line.y_raw_left = line.ascending ? lower : upper;
    line.y_raw_right = line.ascending ? upper : lower;
}
