// Patch files and the forks handed to the patch tool: the git and ed check reads every line
// within the bytes, and the line-end normalisation never changes a fork's length.

#include "patchmanager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    sefrin::holdsGitHeaderOrEdScript(bytes);
    const QByteArray normalised = sefrin::normalisedLineEnds(bytes);
    if (normalised.size() != bytes.size() || normalised.contains("\r\n"))
        std::abort();
    return 0;
}
