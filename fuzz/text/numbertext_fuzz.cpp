// The number texts: the lenient readers take any text, the default number text of what they
// read reads back exactly, and Format gives a short text that reads back for any value and mask.

#include "fuzzcheck.h"

#include "framework/text/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t longestFormatText = 64; // far above what any mask of the program gives

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const double value = Val(text);
    check(std::isfinite(value));
    check(Val(Str(value)) == value);
    check(std::isfinite(CDbl(text, ",")));
    check(CDbl(Str(value), ",") == value);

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
