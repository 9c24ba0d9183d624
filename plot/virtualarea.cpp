#include "virtualarea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxExtent = kMaxVirtualExtent;

// Whole pixels from the zoom's double arithmetic: the fraction drops toward zero, and the value
// stays within the zoom bound (the bound is far inside Int32, so the conversion is defined).
int32_t boundedPosition(double v)
{
    return static_cast<int32_t>(std::clamp(std::trunc(v), -kMaxExtent, kMaxExtent));
}

int32_t boundedExtent(double v)
{
    return static_cast<int32_t>(std::clamp(std::trunc(v), 1.0, kMaxExtent));
}

// A zoom factor limited so that both extents, scaled by it, stay within 1 .. kMaxVirtualExtent.
double boundedFactor(double factor, double smallestExtent, double largestExtent)
{
    return std::clamp(factor, 1.0 / smallestExtent, kMaxExtent / largestExtent);
}

} // namespace

VirtualArea zoomedArea(const VirtualArea &area, int32_t width, int32_t height,
                       const ZoomRectangle &rect, bool aspectFixed)
{
    if (width < 1 || height < 1 || area.scWidth < 1 || area.scHeight < 1)
        return area;

    const double scLeft = area.scLeft;
    const double scTop = area.scTop;
    const double scWidth = area.scWidth;
    const double scHeight = area.scHeight;
    const double dx = std::abs(double(rect.endX) - rect.startX);
    const double dy = std::abs(double(rect.endY) - rect.startY);
    const double left = std::min(rect.endX, rect.startX);
    const double top = std::min(rect.endY, rect.startY);

    // The new extents as whole pixels, each from the old extent.
    const double newH = std::trunc(scHeight * (height / std::max(dy, 1.0)));
    const double newW = std::trunc(scWidth * (width / std::max(dx, 1.0)));

    VirtualArea zoomed;
    if (!aspectFixed) {
        // Each direction on its own: the rectangle's top-left corner lands on the control's.
        const double boundedW = std::clamp(newW, 1.0, kMaxExtent);
        const double boundedH = std::clamp(newH, 1.0, kMaxExtent);
        zoomed.scLeft = boundedPosition(((scLeft - left) * boundedW) / scWidth);
        zoomed.scTop = boundedPosition(((scTop - top) * boundedH) / scHeight);
        zoomed.scWidth = boundedExtent(boundedW);
        zoomed.scHeight = boundedExtent(boundedH);
        return zoomed;
    }

    const double fH = newH / scHeight;
    const double fW = newW / scWidth;
    const double f = boundedFactor(std::min(fH, fW), std::min(scWidth, scHeight),
                                   std::max(scWidth, scHeight));
    if (fH < fW) {
        // The height fills the control; the rectangle is centred across.
        zoomed.scLeft = boundedPosition((scLeft - left) * f - (dx * f - width) / 2);
        zoomed.scTop = boundedPosition((scTop - top) * f);
    } else {
        zoomed.scLeft = boundedPosition((scLeft - left) * f);
        zoomed.scTop = boundedPosition((scTop - top) * f - (dy * f - height) / 2);
    }
    zoomed.scHeight = boundedExtent(f * scHeight);
    zoomed.scWidth = boundedExtent(f * scWidth);
    return zoomed;
}
