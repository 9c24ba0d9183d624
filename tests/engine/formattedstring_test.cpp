/*
 * Pins down the text that engine::formattedString makes of a value for a given number of
 * significant digits. Tables of exact texts cover ordinary values, the changes between notations,
 * and special values or settings out of range. A further test reads the text back with Val and
 * bounds what rounding may have lost.
 */
#include "engineutilities.h"
#include "formattedstring.h"
#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Case {
    int digits;
    double value;
    std::string text;
};


TEST(FormattedString, WritesTheSignificantDigits)
{
    // Rounding and the choice of decimals are separate steps. 9.996 at 3 digits has two decimals
    // because it lies below 10, and keeps them when it rounds up, hence "10.00" and not "10.0".
    const Case cases[] = {
        {3, 1234.5, "1230"},
        {3, 123.45, "123"},
        {3, 12.345, "12.3"},
        {3, 1.2345, "1.23"},
        {3, 3.67, "3.67"},
        {3, 0.012345, "0.0123"},
        {3, 0.00012345, "0.000123"},      // the default number text of the rounded value
        {3, 0.0000123456, "1.23e-05"},
        {3, 1500, "1500"},
        {3, 999.6, "1000"},               // rounding carries into the whole-number form
        {4, 1000, "1000"},
        {4, 47, "47.00"},
        {4, 2.5, "2.500"},
        {2, 987.65, "990"},
        {2, 3.14159, "3.1"},
        {1, 0.37, "0.4"},
        {6, 12.3456789, "12.3457"},
        {7, 3.14159265, "3.141593"},
        {7, 123456789, "123456800"},
        {7, 1234567, "1234567"},
        {7, 1000000, "1000000"},
        {3, 100, "100"},
        {3, 9.996, "10.00"},              // the mask of the exponent before rounding
        {3, 0.09996, "0.1000"},
        {1, 1234.4, "1000"},
        {2, 1234.4, "1200"},
        {3, 1234.4, "1230"},
        {4, 1234.4, "1234"},              // no zero appended
        {3, 0.001, "0.00100"},            // 0.001 and more never go scientific
        {6, 0.001, "0.00100000"},
        {1, 9e15, "9000000000000000"},    // nor do large values
        {3, 0.0009996, "0.001"},
        {1, 0.00012345, "0.0001"},
        {6, 0.00012345, "0.00012345"},
        {1, 0.0000456, "5e-05"},
        {6, 1.23456789e-9, "1.23457e-09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits: " + c.text);
        EXPECT_EQ(engine::formattedString(c.value, c.digits), c.text);
    }
}

TEST(FormattedString, ValuesFromATenThousandthToAThousandthGiveTheDefaultText)
{
    // Both values have one significant digit, and a larger setting appends no zeros to them,
    // unlike 0.001, which becomes "0.00100" at 3 digits.
    for (int digits = 1; digits <= 7; ++digits) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(engine::formattedString(0.0005, digits), "0.0005");
        EXPECT_EQ(engine::formattedString(0.0001, digits), "0.0001");
    }
}

TEST(FormattedString, ReadsBackThroughVal)
{
    for (int digits = 1; digits <= 7; ++digits) {
        for (double value : {0.0000123456, 0.00012345, 0.012345, 0.37, 3.14159265, 47.0, 987.65, 123456789.0}) {
            SCOPED_TRACE(std::to_string(digits) + " digits, " + Str(value));
            const double read = Val(engine::formattedString(value, digits));
            // Half a unit of the last digit kept. For 987.65 at 2 digits the exponent is 2 - 2 + 1
            // = 1, so 5 is allowed, and "990" is off by 2.35. The last factor leaves room for
            // rounding errors in the test's own arithmetic.
            EXPECT_NEAR(read, value, 0.5 * std::pow(10.0, std::floor(std::log10(value)) - digits + 1) * 1.000001);
        }
    }
}

TEST(FormattedString, EveryValueAndSettingGivesADefinedText)
{
    // Negative values are not rounded: -12.345 keeps its five digits at a setting of 3. The last
    // row is the largest double; rounded to 3 digits it would be 1.80e308, more than a double can
    // hold, yet its text is expected in full, 309 digits long.
    const Case cases[] = {
        {3, 0, "0"},
        {3, -0.0, "0"},
        {3, -12.345, "-12.345"},
        {3, -1, "-1"},                 // what the data table shows before the first run
        {3, nan, "NaN"},
        {3, inf, "INF"},
        {3, -inf, "-INF"},
        {0, 12.345, "10"},             // settings below 1 count as 1
        {-5, 0.37, "0.4"},
        {8, 3.14159265, "3.141593"},   // settings above 7 count as "all"
        {1000, 123456789, "123456800"},
        {3, 1.7976931348623157e308, "180" + std::string(306, '0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits: " + c.text);
        EXPECT_EQ(engine::formattedString(c.value, c.digits), c.text);
    }
}

} // namespace
