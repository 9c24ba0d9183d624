#include "modelwindow/modelclipboardtext.h"

#include "engine/formattedstring.h"
#include "engine/soundingstate.h"
#include "framework/text/numbertext.h"
#include "framework/text/textfiles.h"

#include <cmath>

namespace {

constexpr char TAB = '\t';
// A unit of ten metres or more is shown as kilometres.
constexpr double kilometreUnitFrom_m = 10;

std::string line(const std::vector<std::string> &cells)
{
    std::string text;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column > 0)
            text += TAB;
        text += cells[column];
    }
    return text + std::string(EndOfLine);
}

} // namespace

std::string ModelClipboardText::head(const std::string &title, const engine::SoundingState &state)
{
    const std::string EOL(EndOfLine);
    const std::string array = state.whichArray == 0 ? "Wenner array" : "Schlumberger Array";
    const std::string unit = state.distanceUnit >= kilometreUnitFrom_m ? " km" : " meters";
    return title + EOL + array + EOL + Str(state.numSpacings) + " Soundings spaced "
        + engine::formattedString(std::log(10.0) / state.spacing) + " per decade" + EOL
        + "First sounding electrode spacing of "
        + engine::formattedString(state.firstSpacing / state.distanceUnit) + unit + EOL;
}

std::string ModelClipboardText::table(const Table &table)
{
    std::string text;
    if (!table.headings.empty())
        text += line(table.headings);
    for (const std::vector<std::string> &row : table.rows)
        text += line(row);
    return text;
}

std::string ModelClipboardText::model(const std::string &title, const engine::SoundingState &state,
                                      const Table &layerTable, const Table &dataTable)
{
    return head(title, state) + table(layerTable) + std::string(EndOfLine) + table(dataTable);
}
