// The number texts: the lenient readers take any text, the default number text of what they
// read reads back to that value rounded to 7 significant digits and shows that rounded value
// again, and Format gives a short text that reads back for any value and mask.

#include "fuzzcheck.h"

#include "numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr std::size_t longestFormatText = 64; // far above what any mask of the program gives
constexpr double sevenDigitsRounding = 5.000001e-7; // half a unit in the 7th digit, relative

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const double value = Val(text);
    check(std::isfinite(value));
    const double shown = Val(Str(value));
    check(Str(shown) == Str(value));
    if (std::fabs(value) >= std::numeric_limits<double>::min()) // below, a double has fewer digits
        check(std::fabs(shown - value) <= sevenDigitsRounding * std::fabs(value));
    check(std::isfinite(CDbl(text, ",")));
    check(CDbl(Str(value), ",") == shown);

    // The first eight bytes as any double, the whole text as the mask.
    double bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    for (double v : {value, bits}) {
        const std::string formatted = Format(v, text);
        check(formatted.size() <= longestFormatText);
        if (std::isfinite(v))
            check(std::isfinite(Val(formatted)));
        (void)toInt32(v);
        (void)Str(v);
    }
    return 0;
}
