// AppleDouble side files: any bytes are refused or read within bounds, and what is read is
// written back so that it reads the same again.

#include "appledouble.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<sefrin::AppleDouble> sides = sefrin::AppleDouble::parse(bytes);
    if (!sides)
        return 0;
    sides->finderInfo().type();
    sides->creationDate();
    if (sefrin::AppleDouble::parse(sides->serialize()) != sides)
        std::abort();
    return 0;
}
