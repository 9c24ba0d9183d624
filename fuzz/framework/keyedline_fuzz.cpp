// One keyed line of the program's text files: any bytes are taken apart into fields that lie
// within the line, and every field reads as a finite number.

#include "fuzzcheck.h"

#include "keyedline.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char *>(data), size);
    const KeyedLine fields(line);
    check(fields.fieldCount() >= 1);
    for (std::size_t n = 0; n <= KeyedLine::keptFields + 1; ++n) {
        const std::string_view field = fields.field(n);
        check(field.empty() || (field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size()));
        check(std::isfinite(fields.number(n)));
    }
    (void)fields.isKey("Layer");
    return 0;
}
