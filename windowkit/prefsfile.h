#pragma once

#include "folderitem.h"
#include "windowbounds.h"

#include "soundingstate.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// The preferences file "DurnixPrefs": nine keyed lines in a fixed order, written whole on
// every save and read once when the model window opens. The writer replaces the file
// atomically, so a failed write keeps the settings of the last good one. The reader takes the
// file apart into one Stored record per line with a known key, in file order, with every value
// brought into the range that the Preferences dialog itself allows; the model window then
// applies the records one by one, so that each line takes effect in the state that the lines
// before it left. The defaults and ranges of the settings are the sounding state's.
class PrefsFile
{
public:
    using Defaults = engine::SoundingState;

    // The nine settings the file holds, in the order of its lines.
    struct Settings
    {
        int32_t significantDigits = Defaults::defaultSignificantDigits;
        double rmsCutoff = Defaults::defaultRmsCutoff;
        int32_t iterations = Defaults::defaultIterations;
        bool showEM31 = true;
        double coilSeparation = Defaults::defaultCoilSeparation;
        engine::ArrayType arrayType = engine::ArrayType::Wenner;
        double distanceUnit = 1.0;
        WindowBounds modelWindow;
        WindowBounds plotWindow;
    };

    // What one line of a file holds: the setting of its key; the others stay empty.
    struct Stored
    {
        std::optional<int32_t> significantDigits;
        std::optional<double> rmsCutoff;
        std::optional<int32_t> iterations;
        std::optional<double> coilSeparation;
        std::optional<bool> showEM31;
        std::optional<bool> schlumberger;   // "ArrayType": array 1, or another value
        bool kilometres = false;            // "DistanceUnit" above 1
        std::optional<WindowBounds> modelWindow;
        std::optional<WindowBounds> plotWindow;

        bool operator==(const Stored &) const = default;
    };

    // The file in folder, the user's preferences folder (a null item: none).
    explicit PrefsFile(const FolderItem &folder);

    FolderItem file() const;
    // Writes the file whole; false, with the old file kept and the reason in error when given,
    // when it could not be written.
    bool write(const Settings &settings, QString *error = nullptr) const;
    // The lines with a known key, in file order; empty when there is no file or it cannot be
    // read.
    std::optional<std::vector<Stored>> read() const;

    static QByteArray text(const Settings &settings);
    // The settings that state, the EM31 line and the two window rectangles hold.
    static Settings settingsOf(const engine::SoundingState &state, bool showEM31,
                               const WindowBounds &modelWindow, const WindowBounds &plotWindow);

private:
    const FolderItem m_folder;
};
