#pragma once

// The text of the model that Edit > Copy Model puts on the clipboard: four lines that name the
// survey, then the layer table and the data table as they are shown, tab-separated, with their
// headings and an empty line between them. Every line, the last one included, ends in
// EndOfLine.

#include <QString>

class Listbox;
namespace engine {
class SoundingState;
}

class ModelClipboardText {
public:
    // The window's title, the array, the number of soundings with the spacings per decade, and
    // the first spacing in the display unit.
    static QString head(const QString &title, const engine::SoundingState &state);
    // The list's heading row (when it shows one) and its rows as shown, one line each, the
    // cells joined by tabs.
    static QString table(const Listbox &list);
    // The whole text from the head and the texts of the two tables.
    static QString model(const QString &title, const engine::SoundingState &state,
                         const QString &layerTable, const QString &dataTable);
};
