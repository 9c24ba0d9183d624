// Classic resource forks: the 'scpt' lookup of the script runner reads within the fork.

#include "resourcemap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray fork(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> script = sefrin::firstResourceOfType(fork, "scpt");
    if (script && script->size() > fork.size())
        std::abort();
    return 0;
}
