#include "formattedstring.h"

#include "numbertext.h"
#include "soundingstate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

constexpr int smallestDigits = SoundingState::minDigits;
constexpr int allDigits = SoundingState::maxDigits; // the setting "all"
constexpr int lowestMaskExponent = -3;
constexpr int defaultTextExponent = -4; // values from 0.0001 up to 0.001

// Scientific mask of each setting 1..6.
constexpr std::array<std::string_view, 7> scientificMasks = {
    "", "-#E+", "-#.0E+", "-#.00E+", "-#.000E+", "-#.0000E+", "-#.00000E+",
};

// Decimal masks of each setting 1..6 for the exponents -3 .. d − 2.
constexpr std::array<std::array<std::string_view, 8>, 7> decimalMasks = {{
    {},
    {"-#.###", "-#.##", "-#.#"},
    {"-#.###0", "-#.##0", "-#.#0", "-#.0"},
    {"-#.###00", "-#.##00", "-#.#00", "-#.00", "-##.0"},
    {"-#.###000", "-#.##000", "-#.#000", "-#.000", "-##.00", "-###.0"},
    {"-#.###0000", "-#.##0000", "-#.#0000", "-#.0000", "-##.000", "-###.00", "-####.0"},
    {"-#.###00000", "-#.##00000", "-#.#00000", "-#.00000", "-##.0000", "-###.000", "-####.00",
     "-#####.0"},
}};

// 10^e. The powers up to 10^22 are doubles exactly, as std::pow gives them, and are taken
// from a table: the numbers of the tables and fields mostly lie there.
double powerOfTen(int e)
{
    static constexpr std::array<double, 23> exact = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
    };
    if (e >= 0 && e < int(exact.size()))
        return exact[e];
    return std::pow(10.0, e);
}

// The largest whole e with 10^e <= x, for a positive finite x; the logarithm's rounding near
// a power of ten is corrected against the powers themselves.
int decimalExponent(double x)
{
    int e = static_cast<int>(std::floor(std::log10(x)));
    if (powerOfTen(e) > x)
        --e;
    else if (powerOfTen(e + 1) <= x)
        ++e;
    return e;
}

} // namespace

std::string formattedString(double value, std::int32_t digits)
{
    if (!std::isfinite(value) || value <= 0)
        return Str(value);
    const int d = std::clamp<int>(digits, smallestDigits, allDigits);
    const int e = decimalExponent(value);
    const int k = d - e - 1;
    const double scale = powerOfTen(k);
    const std::int32_t n = toInt32(std::round(value * scale));
    const double v = n / scale;
    if (e > d - 2)
        return Str(n) + std::string(e - d + 1, '0');
    if (d == allDigits)
        return Str(v);
    if (e < defaultTextExponent)
        return Format(v, scientificMasks[d]);
    if (e == defaultTextExponent)
        return Str(v);
    return Format(v, decimalMasks[d][e - lowestMaskExponent]);
}

} // namespace engine
