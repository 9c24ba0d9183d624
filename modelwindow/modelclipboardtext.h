#pragma once

// The text of the model that Edit > Copy Model puts on the clipboard: four lines that name the
// survey, then the layer table and the data table as shown, tab-separated, with their headings
// and an empty line between them. Every line, the last one included, ends in EndOfLine.

#include <string>
#include <vector>

namespace engine {
struct SoundingState;
}

class ModelClipboardText {
public:
    // A table as it is shown: its heading texts (none when it shows no heading row) and the
    // texts of its cells, row by row.
    struct Table {
        std::vector<std::string> headings;
        std::vector<std::vector<std::string>> rows;
    };

    // The window's title, the array, the number of soundings with the spacings per decade, and
    // the first spacing in the display unit.
    static std::string head(const std::string &title, const engine::SoundingState &state);
    // One line per heading row and per row, cells joined by tabs.
    static std::string table(const Table &table);
    static std::string model(const std::string &title, const engine::SoundingState &state,
                             const Table &layerTable, const Table &dataTable);
};
