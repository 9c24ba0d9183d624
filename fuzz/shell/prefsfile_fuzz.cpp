// The preferences file's reader: any file gives settings within what the Preferences dialog
// allows, a coil separation the EM31 value can be computed with, and window rectangles of a
// size of 0 or more.

#include "fuzzfile.h"
#include "prefsfile.h"

#include "engine/computable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("DurnixPrefs");
    input.holding(data, size);
    const std::optional<std::vector<PrefsFile::Stored>> lines = PrefsFile(input.folder()).read();
    check(lines.has_value());
    for (const PrefsFile::Stored &stored : *lines) {
        if (stored.significantDigits)
            check(*stored.significantDigits >= PrefsFile::minDigits && *stored.significantDigits <= PrefsFile::maxDigits);
        if (stored.rmsCutoff)
            check(*stored.rmsCutoff >= PrefsFile::minRmsCutoff);
        if (stored.iterations)
            check(*stored.iterations >= PrefsFile::minIterations && *stored.iterations <= PrefsFile::maxIterations);
        if (stored.coilSeparation)
            check(engine::computableCoilSeparation(*stored.coilSeparation));
        for (const auto &bounds : {stored.modelWindow, stored.plotWindow})
            if (bounds)
                check((*bounds)[2] >= 0 && (*bounds)[3] >= 0);
    }
    return 0;
}
