/*
 * Checks the zoom arithmetic as a pure function, without widgets: from the current area, the
 * control's size and a dragged rectangle comes a new area. The tables cover both aspect modes, the
 * bounds on size and offset, and input that must come back unchanged.
 */
#include "virtualarea.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kWidth = 500;
constexpr int32_t kHeight = 300;
// Left, top, width, height: unzoomed means that the area coincides with the control.
const VirtualArea kUnzoomed{0, 0, kWidth, kHeight};

} // namespace

TEST(VirtualArea, ZoomMapsTheRectangleOntoTheControl)
{
    struct Case {
        const char *name;
        VirtualArea before;
        ZoomRectangle rect;
        bool aspectFixed;
        VirtualArea after;
    };
    // Fixed aspect with a 50 x 100 rectangle: the factors are 10 and 3, so 3 is used; the middle,
    // x = 125, lands at 375 and is shifted to 250, giving -125. A flat rectangle has height 1, so
    // the factor is 300 and the top -30000. A rectangle of 1000 x 600 gives 0.5 and shrinks the
    // area.
    const Case cases[] = {
        {"free aspect", kUnzoomed, {100, 100, 200, 150}, false, {-500, -600, 2500, 1800}},
        {"mirrored drag", kUnzoomed, {200, 150, 100, 100}, false, {-500, -600, 2500, 1800}},
        {"fixed aspect centres the height", kUnzoomed, {100, 100, 200, 150}, true,
         {-500, -475, 2500, 1500}},
        {"fixed aspect centres the width", kUnzoomed, {100, 100, 150, 200}, true,
         {-125, -300, 1500, 900}},
        {"second zoom keeps the view's corner", {-500, -600, 2500, 1800}, {0, 0, 250, 150},
         false, {-1000, -1200, 5000, 3600}},
        {"flat rectangle counts as one pixel", kUnzoomed, {100, 100, 200, 100}, false,
         {-500, -30000, 2500, 90000}},
        {"larger rectangle shrinks the area", kUnzoomed, {-250, -150, 750, 450}, false,
         {125, 75, 250, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoomedArea(c.before, kWidth, kHeight, c.rect, c.aspectFixed), c.after);
    }
}

TEST(VirtualArea, RepeatedZoomsStayInsideTheBound)
{
    for (bool aspectFixed : {false, true}) {
        SCOPED_TRACE(aspectFixed ? "fixed aspect" : "free aspect");
        VirtualArea in = kUnzoomed;
        VirtualArea out = kUnzoomed;
        // Zooms in on the single pixel at the lower right corner, which also drives the offsets to
        // their extreme, and out with a 60000 pixel square, which divides the height by 200 each
        // time until it stops at 1.
        for (int i = 0; i < 100; ++i) {
            in = zoomedArea(in, kWidth, kHeight, {kWidth - 1, kHeight - 1, kWidth, kHeight},
                            aspectFixed);
            out = zoomedArea(out, kWidth, kHeight, {-30000, -30000, 30000, 30000}, aspectFixed);
        }
        for (const VirtualArea &a : {in, out}) {
            EXPECT_GE(a.scWidth, 1);
            EXPECT_GE(a.scHeight, 1);
            EXPECT_LE(a.scWidth, kMaxVirtualExtent);
            EXPECT_LE(a.scHeight, kMaxVirtualExtent);
            EXPECT_LE(std::abs(a.scLeft), kMaxVirtualExtent);
            EXPECT_LE(std::abs(a.scTop), kMaxVirtualExtent);
        }
        EXPECT_EQ(in.scWidth, kMaxVirtualExtent);
        EXPECT_EQ(out.scHeight, 1);
    }
}

TEST(VirtualArea, AControlOrAreaWithoutSizeIsNotZoomed)
{
    const ZoomRectangle rect{10, 10, 40, 40};
    // A zero or negative control size, or an empty area, leaves no factor to compute, so the input
    // is returned as it was.
    EXPECT_EQ(zoomedArea(kUnzoomed, 0, kHeight, rect, false), kUnzoomed);
    EXPECT_EQ(zoomedArea(kUnzoomed, kWidth, -1, rect, true), kUnzoomed);
    const VirtualArea empty{0, 0, 0, 0};
    EXPECT_EQ(zoomedArea(empty, kWidth, kHeight, rect, false), empty);
}
