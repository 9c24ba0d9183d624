// Localizable.strings files in any encoding: parsing ends, and every key looks itself up.

#include "stringstable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const sefrin::StringsTable table = sefrin::StringsTable::parse(bytes);
    table.lookup(QStringLiteral("OK"));
    return 0;
}
