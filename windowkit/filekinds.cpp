/*
 * Recognises a text file's kinds by noting which keyed lines it holds and adding up the bits of
 * the kinds whose conditions are met. fileType feeds the head of the file line by line to a
 * FileKinds; readLine only sets flags, and kinds combines them at the end, so line order does not
 * matter.
 */
#include "filekinds.h"

#include "folderitem.h"
#include "keyedline.h"
#include "numbertext.h"

#include <cmath>

namespace {

// Counted with the key itself: Layer,1,10,100 has four fields.
constexpr std::size_t tableLineFieldCount = 4;

} // namespace

std::int32_t Utilities::fileType(const FolderItem &f)
{
    FileKinds kinds;
    if (!readHeadLines(f, recognitionHeadBytes, [&](std::string_view line) { kinds.readLine(line); }))
        return -1;
    return kinds.kinds();
}

void FileKinds::readLine(std::string_view line)
{
    const KeyedLine fields(line);
    // Field 2 is the value after the key. A NaN compares false here, so it counts as no value.
    const bool nonZeroValue = std::fabs(fields.number(2)) > 0;
    const bool tableLine = fields.fieldCount() >= tableLineFieldCount;
    // Because of |= a later line cannot clear a flag: firstSpacing,1 and then firstSpacing,0
    // leaves it set.
    if (fields.isKey("NumberGeophones"))
        m_numberGeophones |= toInt32(fields.number(2)) >= 1;
    else if (fields.isKey("ShotOffset"))
        m_shotOffset = true;
    else if (fields.isKey("SR_Separation"))
        m_separation = true;
    else if (fields.isKey("NumberSoundings"))
        m_numberSoundings = true;
    else if (fields.isKey("GeophoneSpacing"))
        m_geophoneSpacing |= nonZeroValue;
    else if (fields.isKey("firstSpacing"))
        m_firstSpacing |= nonZeroValue;
    else if (fields.isKey("SpacingsInDecade"))
        m_spacingsInDecade |= nonZeroValue;
    else if (fields.isKey("Time"))
        m_time |= tableLine;
    else if (fields.isKey("Layer")) {
        m_layer |= tableLine;
        // Exactly four, unlike the line above: a fifth field rules a line out for the plain model
        // kind but not for the geophone and separation models.
        m_layerOfFourFields |= fields.fieldCount() == tableLineFieldCount;
    } else if (fields.isKey("Sounding"))
        m_sounding |= tableLine;
}

std::int32_t FileKinds::kinds() const
{
    using namespace Utilities;
    const bool geophoneSurvey = m_geophoneSpacing && m_numberGeophones && m_shotOffset;
    const bool separationSurvey = m_separation && m_numberSoundings;
    std::int32_t kinds = 0;
    if (m_layer && geophoneSurvey)
        kinds += fileKindGeophoneModel;
    if (m_time && geophoneSurvey)
        kinds += fileKindGeophoneData;
    if (m_layerOfFourFields)
        kinds += fileKindModel;
    if (m_sounding && m_firstSpacing && m_spacingsInDecade)
        kinds += fileKindData;
    if (m_time && separationSurvey)
        kinds += fileKindSeparationData;
    if (m_layer && separationSurvey)
        kinds += fileKindSeparationModel;
    return kinds;
}
