// The data file's reader: any file gives a refusal with a message or a survey of 1 to 19
// soundings from a first spacing the engine can compute with, with observed points for each.

#include "datafile.h"
#include "fuzzfile.h"
#include "keyedline.h"

#include "computable.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("data.txt");
    const engine::SoundingState window;
    int messages = 0;
    DataFile::Reader reader(window.whichArray, window.spacing(), [&](const std::string &) { ++messages; });
    check(readLines(input.holding(data, size), [&](std::string_view line) { reader.readLine(line); }));
    const std::optional<DataFile::Survey> survey = reader.survey();
    if (!survey) {
        check(messages > 0);
        return 0;
    }
    constexpr int most = engine::SoundingState::soundingPoints;
    check(survey->numSpacings >= 1 && survey->numSpacings <= most);
    check(survey->observations.upperBound() >= survey->numSpacings && survey->observations.upperBound() <= most);
    check(engine::computableFirstSpacing(survey->firstSpacing, window.spacing()));
    for (const engine::a_sounding &point : survey->observations)
        check(std::isfinite(point.x) && (point.appResistivity <= 0 || engine::computableResistivity(point.appResistivity)));
    return 0;
}
