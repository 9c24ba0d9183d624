// The preferences file's reader: any file gives settings within what the Preferences dialog
// allows, a coil separation the EM31 value can be computed with, and window rectangles of a
// size of 0 or more.

#include "fuzzfile.h"
#include "prefsfile.h"

#include "computable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("DurnixPrefs");
    input.holding(data, size);
    using Limits = PrefsFile::Defaults;
    const std::optional<std::vector<PrefsFile::Stored>> lines = PrefsFile(input.folder()).read();
    check(lines.has_value());
    for (const PrefsFile::Stored &stored : *lines) {
        if (stored.significantDigits)
            check(*stored.significantDigits >= Limits::minDigits && *stored.significantDigits <= Limits::maxDigits);
        if (stored.rmsCutoff)
            check(*stored.rmsCutoff >= Limits::minRmsCutoff);
        if (stored.iterations)
            check(*stored.iterations >= Limits::minIterations && *stored.iterations <= Limits::maxIterations);
        if (stored.coilSeparation)
            check(engine::computableCoilSeparation(*stored.coilSeparation));
        for (const auto &bounds : {stored.modelWindow, stored.plotWindow})
            if (bounds)
                check(bounds->height >= 0 && bounds->width >= 0);
    }
    return 0;
}
