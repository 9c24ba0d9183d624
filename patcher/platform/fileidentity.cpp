/*
 * Builds a file's identity from a statx result.
 */
#include "fileidentity.h"

namespace sefrin {

FileIdentity identityOf(const struct statx &st)
{
    const std::int64_t born = (st.stx_mask & STATX_BTIME)
        ? std::int64_t(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec
        : 0;
    // Major 8 and minor 1 give 0x800000001.
    return {(std::uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor, st.stx_ino, born};
}

} // namespace sefrin
