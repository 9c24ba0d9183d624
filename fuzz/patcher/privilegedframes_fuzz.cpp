// The privileged helper's frames, which it reads as root from the user: any bytes are refused
// or read, and what is read is written so that it reads the same again.

#include "privilegedframes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace sefrin::PrivilegedFrames;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const std::optional<sefrin::PrivilegedRequest> request = decodeRequest(bytes)) {
        if (decodeRequest(encodeRequest(*request)) != request)
            std::abort();
    }
    if (const std::optional<std::vector<sefrin::PrivilegedResult>> results = decodeResults(bytes)) {
        if (decodeResults(encodeResults(*results)) != results)
            std::abort();
    }
    return 0;
}
