#pragma once

// The data file: plain text of keyed lines: "NumberSoundings", "firstSpacing" (metres),
// "SpacingsInDecade" (always 6), "ArrayType" (0 Wenner, 1 Schlumberger), then one "Sounding"
// line per observed point with a value: index, spacing in metres, apparent resistivity.
//
// A file is read line by line into a survey of its own; the window takes it over only when
// the whole file has been read and holds a usable survey, so a refused file changes nothing.
// A point is placed by its index: its spacing is the survey's, whatever the line says, and a
// file whose spacings differ from the survey's is accepted with one message naming the first
// such line.
// Every count and index is bounded by the 19 points of the calculated curve before it is used.
//
// ModelTable.saveData and ModelTable.OpenData save and open through it.

#include "a_sounding.h"
#include "onebasedlist.h"
#include "soundingstate.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FolderItem;
class KeyedLine;

class DataFile {
public:
    using Observations = engine::OneBasedList<engine::a_sounding>;
    // Shows one message box and returns when the user has answered it.
    using ShowMessage = std::function<void(const std::string &)>;

    struct Survey {
        std::int32_t numSpacings = 0;  // 1..19
        double firstSpacing = 1.0;     // metres, above 0
        std::int32_t arrayType = 0;    // the file's number: 1 Schlumberger, anything else Wenner
        Observations observations;     // at least numSpacings points
    };

    // Writes the survey of state into f; false, after a message, when the file could not be
    // written.
    static bool save(const FolderItem &f, const engine::SoundingState &state);
    // Reads f for a window that shows whichArray with spacing as its step between spacings;
    // nothing, after a message, when the file cannot be read or gives no usable survey.
    static std::optional<Survey> read(const FolderItem &f, engine::ArrayType whichArray, double spacing);

    // The text of the data file of state: its survey and every observed point that has a
    // value (also those beyond the soundings in use), every line ending in EndOfLine.
    static std::string text(const engine::SoundingState &state);

    class Reader {
    public:
        // whichArray: the window's array, kept when the file names none; spacing: its step
        // between spacings.
        Reader(engine::ArrayType whichArray, double spacing, ShowMessage showMessage);

        void readLine(std::string_view line);
        // The survey that the file gives; nothing, after a message, when it gives no number of
        // soundings of at least 1 or a first spacing of 0 or less, or one whose spacings the
        // engine cannot compute with. A refusal is told once: a file whose lines have told why
        // they give no count gets no second message.
        std::optional<Survey> survey();

    private:
        // A sounding line as the file gives it: the point's index and spacing (metres).
        struct SoundingLine {
            std::string text;
            std::int32_t index;
            double spacing;
        };

        void readSounding(std::string_view line, const KeyedLine &fields);
        void tellOfSpacingsOffTheSurvey();
        void tell(const std::string &message);

        Survey m_survey;
        std::vector<SoundingLine> m_soundingLines; // in file order
        const double m_spacing;
        const ShowMessage m_showMessage;
        bool m_refused = false;
        bool m_told = false; // a message was shown
    };
};
