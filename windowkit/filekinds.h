#pragma once

// Recognition of a chosen text file by the keyed lines it holds: this program's model file,
// its data file (one file may be both), and four further kinds that the program knows by their
// keys but does not open. The kinds are bits that add up to the file's kind set.

#include <cstdint>
#include <string_view>

class FolderItem;

namespace Utilities {

inline constexpr std::int32_t fileKindGeophoneModel = 1;
inline constexpr std::int32_t fileKindGeophoneData = 2;
inline constexpr std::int32_t fileKindModel = 4;
inline constexpr std::int32_t fileKindData = 8;
inline constexpr std::int32_t fileKindSeparationData = 16;
inline constexpr std::int32_t fileKindSeparationModel = 32;

// A file is recognised from its first bytes: far more than any file of this program or of the
// family's other kinds holds, and little enough that a huge file is recognised at once.
inline constexpr std::int64_t recognitionHeadBytes = 1024 * 1024;

// The kind bits of the text file f, read from its start up to recognitionHeadBytes; -1 when it
// cannot be read.
std::int32_t fileType(const FolderItem &f);

} // namespace Utilities

// Gathers, line by line, which of the keys a recognition looks for the file holds, and gives
// the kind bits that they add up to. A flag once set stays set; lines may come in any order.
class FileKinds {
public:
    void readLine(std::string_view line);
    // The sum of the bits of every kind whose keys were all found (0 when none applies).
    std::int32_t kinds() const;

private:
    bool m_numberGeophones = false;
    bool m_shotOffset = false;
    bool m_separation = false;
    bool m_numberSoundings = false;
    bool m_geophoneSpacing = false;
    bool m_firstSpacing = false;
    bool m_spacingsInDecade = false;
    bool m_time = false;
    bool m_layer = false;
    bool m_layerOfFourFields = false;
    bool m_sounding = false;
};
