#pragma once

#include <cstdint>

// The drawing area of a zoom-and-scroll canvas, which may be larger or smaller than the control:
// its top-left corner in control coordinates and its size in pixels. A rubber-band zoom maps a
// rectangle of the control onto the whole control; the arithmetic lives here so that the bounds
// that keep every size and position inside the integer range are kept in one place.
struct VirtualArea {
    int32_t scLeft = 0;
    int32_t scTop = 0;
    int32_t scWidth = 0;
    int32_t scHeight = 0;

    bool operator==(const VirtualArea &) const = default;
};

// Zooming never makes the virtual area larger than this in either direction (about 4000 times a
// large screen), nor smaller than one pixel; positions stay within the same bound, so sums of a
// position, an extent and a margin stay far inside Int32.
inline constexpr int32_t kMaxVirtualExtent = 1 << 26;

// The rubber-band rectangle of one zoom gesture, in control coordinates: where the mouse was
// pressed and where it was released.
struct ZoomRectangle {
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t endX = 0;
    int32_t endY = 0;
};

// The virtual area after zooming `area` so that `rect` fills a control of `width` x `height`.
// With `aspectFixed` both directions scale by the smaller factor and the rectangle is centred in
// the other direction. A flat rectangle counts as one pixel high (or wide). A control or area
// without positive size leaves the area as it is.
VirtualArea zoomedArea(const VirtualArea &area, int32_t width, int32_t height,
                       const ZoomRectangle &rect, bool aspectFixed);
