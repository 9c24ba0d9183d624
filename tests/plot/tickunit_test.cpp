/*
 * Checks the search for a tick spacing that is readable at a given resolution: the scale is
 * multiplied or divided by ten until it falls between two bounds that grow with the dpi, and the
 * number of steps is returned as a power.
 */
#include "tickunit.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TickUnit, KeepsOneUnitBetweenATenthAndOneAndAThirdInch)
{
    struct Case {
        const char *name;
        double scale;
        int32_t dpi;
        double pixels;
        int32_t power;
    };
    // In each row pixels = scale * 10^power. At 72 dpi the bounds are 9.36 and 93.6: 1000 goes to
    // 100, still too large, then to 10, so the power is -2. At 300 dpi 1200 stops at 120.
    const Case cases[] = {
        {"100 per decade", 100, 72, 10, -1},
        {"50 per decade", 50, 72, 50, 0},
        {"5 per decade", 5, 72, 50, 1},
        {"1000 per decade", 1000, 72, 10, -2},
        {"exactly the upper bound", 93.6, 72, 93.6, 0},  // strict comparison
        {"exactly the lower bound", 9.36, 72, 9.36, 0},  // strict comparison
        {"printer, 1200 per decade", 1200, 300, 120, -1},
        {"printer, 30 per decade", 30, 300, 300, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto unit = findTickUnit(c.scale, c.dpi);
        ASSERT_TRUE(unit);
        EXPECT_NEAR(unit->pixels, c.pixels, 1e-9);
        EXPECT_EQ(unit->power, c.power);
    }
}

TEST(TickUnit, DegenerateScalesHaveNoUnitAndEveryFiniteScaleEnds)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double scale : {0.0, -3.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(findTickUnit(scale, 72)) << scale;
    EXPECT_FALSE(findTickUnit(100, 0));

    // The smallest and largest doubles need over 300 steps of ten, yet the search must end with a
    // unit.
    const auto tiny = findTickUnit(std::numeric_limits<double>::denorm_min(), 72);
    ASSERT_TRUE(tiny);
    EXPECT_GT(tiny->power, 300);
    const auto huge = findTickUnit(std::numeric_limits<double>::max(), 72);
    ASSERT_TRUE(huge);
    EXPECT_LT(huge->power, -300);
}
