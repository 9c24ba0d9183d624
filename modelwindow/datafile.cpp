#include "datafile.h"

#include "folderitem.h"
#include "keyedline.h"
#include "windowfile.h"

#include "computable.h"
#include "numbertext.h"
#include "textfiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t maxSoundings = engine::SoundingState::soundingPoints;
constexpr std::size_t soundingFieldCount = 4;
constexpr int spacingsPerDecade = 6;          // the only step a data file knows
constexpr double spacingTolerance = 0.005;    // relative: a spacing further off is not the survey's

std::string keyedLine(std::string_view key, const std::string &value)
{
    return std::string(key) + "," + value + std::string(EndOfLine);
}

} // namespace

bool DataFile::save(const FolderItem &f, const engine::SoundingState &state)
{
    return WindowFile::save(f, text(state));
}

std::optional<DataFile::Survey> DataFile::read(const FolderItem &f, engine::ArrayType whichArray, double spacing)
{
    Reader reader(whichArray, spacing, WindowFile::showMessage);
    if (!WindowFile::read(f, [&](std::string_view line) { reader.readLine(line); }))
        return std::nullopt;
    return reader.survey();
}

std::string DataFile::text(const engine::SoundingState &state)
{
    std::string text = keyedLine("NumberSoundings", Str(state.numSpacings()))
        + keyedLine("firstSpacing", Str(state.firstSpacing())) + keyedLine("SpacingsInDecade", "6")
        + keyedLine("ArrayType", Str(static_cast<std::int32_t>(state.whichArray)));
    // Every point with a value is kept, also one that a later count left beyond the soundings
    // in use: it is not shown, but it is the user's data.
    for (std::int32_t i = 1; i <= state.observations.upperBound(); ++i) {
        const engine::a_sounding &point = state.observations(i);
        if (point.appResistivity > 0)
            text += keyedLine("Sounding", Str(i) + "," + Str(point.x) + "," + Str(point.appResistivity));
    }
    return text;
}

DataFile::Reader::Reader(engine::ArrayType whichArray, double spacing, ShowMessage showMessage)
    : m_spacing(spacing), m_showMessage(std::move(showMessage))
{
    m_survey.arrayType = static_cast<std::int32_t>(whichArray);
}

void DataFile::Reader::readLine(std::string_view line)
{
    if (m_refused)
        return;
    const KeyedLine fields(line);
    if (fields.isKey("NumberSoundings")) {
        const std::int32_t count = toInt32(fields.number(2));
        if (count < 1 || count > maxSoundings)
            tell("Illegal number of soundings");
        // A count below 1 stays, since a later sounding line can still raise it; one above 19
        // is more than the window holds and is not taken.
        if (count <= maxSoundings)
            m_survey.numSpacings = count;
    } else if (fields.isKey("firstSpacing")) {
        m_survey.firstSpacing = fields.number(2);
        if (m_survey.firstSpacing <= 0) {
            tell("The first spacing of this file is 0 or less; the data were not read");
            m_refused = true;
        } else if (!engine::computableFirstSpacing(m_survey.firstSpacing, m_spacing)) {
            tell("The first spacing of this file is too large or too small to compute with; the data were not read");
            m_refused = true;
        }
    } else if (fields.isKey("Sounding")) {
        readSounding(line, fields);
    } else if (fields.isKey("ArrayType")) {
        m_survey.arrayType = toInt32(fields.number(2));
    }
}

void DataFile::Reader::readSounding(std::string_view line, const KeyedLine &fields)
{
    if (fields.fieldCount() < soundingFieldCount) {
        tell("A sounding line was too short and was ignored");
        return;
    }
    const std::int32_t i = toInt32(fields.number(2));
    if (i < 1 || i > maxSoundings) {
        tell("A sounding line with an index outside 1 to " + Str(maxSoundings)
                      + " was ignored");
        return;
    }
    Observations &points = m_survey.observations;
    if (points.upperBound() < i)
        points.resize(i);
    const double observed = std::fabs(fields.number(4));
    if (observed > 0 && !engine::computableResistivity(observed)) {
        tell("The observed value of sounding " + Str(i)
                      + " of this file is too large or too small to compute with; the data were not read");
        m_refused = true;
        return;
    }
    m_survey.numSpacings = std::max(m_survey.numSpacings, i);
    points(i) = engine::a_sounding{std::fabs(fields.number(3)), observed};
    m_soundingLines.push_back({std::string(line), i, points(i).x});
}

// The survey places point i at firstSpacing · 10^((i − 1)/6); the file's own spacings are not
// used, so the user learns of the first line whose spacing lies elsewhere.
void DataFile::Reader::tellOfSpacingsOffTheSurvey()
{
    for (const SoundingLine &line : m_soundingLines) {
        const double surveys = std::exp(std::log(m_survey.firstSpacing) + (line.index - 1) * m_spacing);
        if (std::fabs(line.spacing - surveys) > spacingTolerance * surveys) {
            tell("The spacings of this file differ from those of the survey: the line \""
                          + line.text + "\" gives " + Str(line.spacing) + " m, where point "
                          + Str(line.index) + " lies at " + Str(surveys) + " m (first spacing "
                          + Str(m_survey.firstSpacing) + " m, " + Str(std::int32_t{spacingsPerDecade})
                          + " spacings per decade). The values were read by point number.");
            return;
        }
    }
}

void DataFile::Reader::tell(const std::string &message)
{
    m_told = true;
    m_showMessage(message);
}

std::optional<DataFile::Survey> DataFile::Reader::survey()
{
    if (m_refused)
        return std::nullopt;
    // A file without a count is told of once: the lines that failed to give one have told why,
    // and only a file whose lines said nothing is told of here.
    if (m_survey.numSpacings < 1) {
        if (!m_told)
            tell("No sounding could be read from this file");
        return std::nullopt;
    }
    if (m_survey.observations.upperBound() < m_survey.numSpacings)
        m_survey.observations.resize(m_survey.numSpacings);
    tellOfSpacingsOffTheSurvey();
    return m_survey;
}
