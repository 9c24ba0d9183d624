#include "numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Str, WritesSevenSignificantDigitsInTheFewestThatReadBack)
{
    struct Case {
        double value;
        const char *text;
    } const cases[] = {
        {100, "100"},
        {2.8614404972254013, "2.86144"},      // an RMS as the engine computes it
        {0.09999999999999999, "0.1"},         // 100 m in kilometres
        {99.99999999999999, "100"},
        {9.887612345, "9.887612"},
        {100.0003, "100.0003"},
        {100.00003, "100"},                   // the eighth digit rounds away
        {0.001, "0.001"},
        {90000000000, "90000000000"},
        {1234567.8, "1234568"},
        {123456789012345, "123456800000000"}, // exponent 14: still plain
        {999999960000000, "1e+15"},           // rounds up into the exponent range
        {1e15, "1e+15"},
        {1.5e-06, "1.5e-06"},
        {0.00001, "0.00001"},                 // exponent -5: still plain
        {0.0000099999999, "0.00001"},         // the exponent of the rounded value decides
        {0.000009999999, "9.999999e-06"},
        {0.000012345, "0.000012345"},
        {1e100, "1e+100"},
        {5e-324, "5e-324"},                   // the fewest digits of the rounded double
        {-2.5, "-2.5"},
        {-2.8614404972254013, "-2.86144"},
        {-1e20, "-1e+20"},
        {0.0, "0"},
        {-0.0, "0"},
        {nan, "NaN"},
        {inf, "INF"},
        {-inf, "-INF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.value), c.text);
    }
}

TEST(Str, ReadsBackAsTheValueRoundedToSevenDigits)
{
    struct Case {
        double value;
        double rounded; // the value of its 7-digit decimal
    } const cases[] = {
        {1.0 / 3, 0.3333333},
        {2.0 / 3 * 1e-7, 6.666667e-8},
        {6.02214076e23, 6.022141e23},
        {0.1 + 0.2, 0.3},
        {1e-5, 1e-5},
        {9.999999999999999e14, 1e15},
        {std::nextafter(1.0, 2.0), 1.0},
        {std::numeric_limits<double>::max(), 1.797693e308},
        {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {-123.456, -123.456},
        {12.75, 12.75},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Str(c.value));
        EXPECT_EQ(Val(Str(c.value)), c.rounded);
        EXPECT_EQ(Str(Val(Str(c.value))), Str(c.value)); // a second round trip changes nothing
    }
}

TEST(Str, WritesIntegers)
{
    EXPECT_EQ(Str(std::int32_t{0}), "0");
    EXPECT_EQ(Str(std::int32_t{19}), "19");
    EXPECT_EQ(Str(std::int32_t{-7}), "-7");
    EXPECT_EQ(Str(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(Str(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

TEST(Val, ReadsTheLeadingNumberLeniently)
{
    struct Case {
        const char *text;
        double value;
    } const cases[] = {
        {"12.5", 12.5},
        {"  \t12.5abc", 12.5},
        {"-3", -3},
        {"+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5e+1x", 25},
        {"1e", 1},           // an exponent needs digits
        {"1e+", 1},
        {"1,5", 1},          // "," is no decimal point here
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"+.e5", 0},
        {"\n5", 0},          // only blanks and tabs are skipped
        {"nan", 0},
        {"inf", 0},
        {"0x10", 0},         // hex is not read: the prefix is "0"
        {"1e999", 0},        // not finite
        {"-1e999", 0},
        {"1e-999", 0},
        {"00012", 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Val(c.text), c.value);
    }
}

TEST(CDbl, AcceptsThePointAndTheLocaleSeparator)
{
    struct Case {
        const char *text;
        const char *separator;
        double value;
    } const cases[] = {
        {"1,5", ",", 1.5},
        {"1.5", ",", 1.5},             // what Str and Format write reads back in every locale
        {"1,5", ".", 1},
        {"-0,001e3", ",", -1},
        {"2\u066b5", "\u066b", 2.5},   // a separator of more than one byte
        {"3,", ",", 3},
        {",75", ",", 0.75},
        {"x", ",", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDbl(c.text, c.separator), c.value);
    }
}

TEST(CDbl, ReadsWhatFormatWrites)
{
    EXPECT_EQ(CDbl(Format(0.0123, "-#.##00"), ","), 0.0123);
    EXPECT_EQ(CDbl(Format(1.23e-5, "-#.00E+"), ","), 1.23e-5);
    EXPECT_EQ(CDbl(Str(12.75)), 12.75);
}

TEST(Format, WritesThroughTheMasks)
{
    struct Case {
        double value;
        const char *mask;
        const char *text;
    } const cases[] = {
        {12.3, "-##.0", "12.3"},
        {1.23, "-#.00", "1.23"},
        {2.5, "-#.000", "2.500"},
        {47, "-##.00", "47.00"},
        {0.0123, "-#.##00", "0.0123"},      // a leading "0" before the point
        {0.1, "-#.##00", "0.1000"},
        {0.4, "-#.#", "0.4"},
        {1, "-#.#", "1"},                   // no digit left after the point: no point
        {0.05, "-#.##", "0.05"},
        {0.5, "-#.##", "0.5"},               // a trailing zero on "#" is not shown
        {0.0405, "-#.###0", "0.0405"},
        {-12.3, "-##.0", "-12.3"},
        {-12.3, "##.0", "12.3"},            // without "-" no sign is written
        {-0.0001, "-#.#", "0"},             // no minus before a rounded zero
        {1.23e-5, "-#.00E+", "1.23e-05"},
        {4e-5, "-#E+", "4e-05"},
        {1.5e-7, "-#.0E+", "1.5e-07"},
        {1e-5, "-#.0000E+", "1.0000e-05"},
        {-2.5e-6, "-#.0E+", "-2.5e-06"},
        {1.23e-120, "-#.00E+", "1.23e-120"},
        {nan, "-#.00", "NaN"},
        {inf, "-#.00E+", "INF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.text);
        EXPECT_EQ(Format(c.value, c.mask), c.text);
    }
}

// Number formatting never fails: every mask and value gives a short text that reads back.
TEST(Format, BoundsItsTextWhateverTheMaskAndValue)
{
    const double largest = std::numeric_limits<double>::max();
    struct Case {
        const char *name;
        double value;
        std::string mask;
        std::string text;
    } const cases[] = {
        {"400 places write what 20 do", 1.5, "-#." + std::string(400, '0'), Format(1.5, "-#." + std::string(20, '0'))},
        {"400 places scientific", 1.5e-5, "-#." + std::string(400, '0') + "E+",
         Format(1.5e-5, "-#." + std::string(20, '0') + "E+")},
        {"a value of 10^15 through a decimal mask", 1e15, "-#.00", Str(1e15)},
        {"the largest double through a decimal mask", largest, "-#.00", Str(largest)},
        {"the largest double rounded past itself", largest, "-#.00E+", Str(largest)},
        {"below 10^15", 999999999999999.0, "-#", "999999999999999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Format(c.value, c.mask);
        EXPECT_EQ(text, c.text);
        // The default number text keeps 7 significant digits, so the text reads back to the
        // value within that rounding, never to 0 or an infinity.
        EXPECT_NEAR(Val(text) / c.value, 1.0, 5e-7);
    }
}

TEST(ToInt32, TruncatesAndSaturates)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        double value;
        std::int32_t whole;
    } const cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {-0.5, 0},
        {2147483646.9, 2147483646},
        {2147483647.0, highest},
        {2147483647.5, highest},
        {1e10, highest},
        {-2147483648.0, lowest},
        {-2147483648.9, lowest},
        {-1e10, lowest},
        {inf, highest},
        {-inf, lowest},
        {nan, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toInt32(c.value), c.whole);
    }
}

} // namespace
