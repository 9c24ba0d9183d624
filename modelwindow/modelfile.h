#pragma once

// The model file: plain text, one line per layer from the top layer down to the half-space,
// each the key "Layer", the layer number, the thickness in metres and the resistivity in ohm-m
// in the default number text. Nothing else is stored: no count, no units, no fixed flags.
//
// A file is read line by line into a model of its own, which starts as a copy of the window's
// model; the window takes that model over only when the whole file has been read, so a refused
// file changes nothing in the window.
//
// ModelTable.SaveModel and ModelTable.OpenModel save and open through it.

#include "layer.h"
#include "onebasedlist.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class FolderItem;

class ModelFile {
public:
    using Layers = engine::OneBasedList<engine::layer>;
    // Shows one message box and returns when the user has answered it.
    using ShowMessage = std::function<void(const std::string &)>;

    // The highest layer number a file may give; a line with a number outside 1..maxLayerNumber
    // names no layer that the window could hold.
    static constexpr std::int32_t maxLayerNumber = 100;

    // What a file gives: its model, every parameter free, and the most layers the model held
    // while the file was read (the window's own count, or a line's higher layer number).
    struct Model {
        Layers layers;
        std::int32_t largestLayerCount = 0;
    };

    // Writes layers into f; false, after a message, when the file could not be written.
    static bool save(const FolderItem &f, const Layers &layers);
    // Reads f against the window's layers current; nothing, after a message, when the file
    // cannot be read or gives no layer.
    static std::optional<Model> read(const FolderItem &f, const Layers &current);

    // The text of the model file of layers, every line ending in EndOfLine.
    static std::string text(const Layers &layers);

    class Reader {
    public:
        Reader(const Layers &current, ShowMessage showMessage);

        void readLine(std::string_view line);
        // The model that the file gives, every parameter free, with as many layers as the
        // largest layer number read, so that lines in any order keep every layer they name;
        // nothing, after a message, when no layer line was read or a layer's value cannot be
        // computed with.
        std::optional<Layers> model();
        // The most layers the model held while the file was read: the window's own count, or
        // the highest layer number of a line when that is larger.
        std::int32_t largestLayerCount() const { return m_largestLayerCount; }

    private:
        void growTo(std::int32_t count);

        Layers m_layers;
        const ShowMessage m_showMessage;
        std::int32_t m_largestLayerNumber = 0;
        std::int32_t m_largestLayerCount = 0;
        // The half-space holds the values of a line (not the window's own half-space).
        bool m_halfSpaceRead = false;
        // A line gave a value the engine cannot compute with: the file is not taken.
        bool m_refused = false;
    };
};
