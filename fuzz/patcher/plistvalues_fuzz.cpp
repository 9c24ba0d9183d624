// Property lists from a package: the bytes are read as a property list, then checked as a
// main.plist and as a patch.plist, as the applier reads them.

#include "patchpackage.h"
#include "plistvalues.h"
#include "propertylist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QVariantMap> map = sefrin::readPropertyList(bytes);
    if (!map)
        return 0;
    sefrin::PatchPackage::readMainSettings(*map, QStringLiteral("main.plist"));
    sefrin::PatchPackage::readPatchDescription(*map, QStringLiteral("Patch1/patch.plist"));
    for (auto it = map->constBegin(); it != map->constEnd(); ++it) {
        sefrin::plistCount(*map, it.key());
        sefrin::plistFlag(*map, it.key(), QStringLiteral("YES"));
    }
    return 0;
}
