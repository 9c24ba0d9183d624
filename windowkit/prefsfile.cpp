/*
 * Converts the program's settings to and from text lines made of a key and comma-separated values.
 * For saving, settingsOf gathers the values, text renders them and write stores the result; for
 * loading, read passes each line to settingOf, which checks the values and drops lines with an
 * unknown key. The keys are spelled out once in text and once in settingOf, and the two must
 * agree, or a saved setting is ignored on the next load.
 */
#include "prefsfile.h"

#include "computable.h"
#include "keyedline.h"
#include "numbertext.h"
#include "savedfile.h"
#include "textfiles.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr char kFileName[] = "DurnixPrefs";

// No screen is this large (in points); keeping a stored rectangle within it keeps every sum
// that fits it onto the screen inside Int32.
constexpr int32_t kMaxCoordinate = 1'000'000;

using Limits = PrefsFile::Defaults;

// Each number brings its own leading comma, so the result joins straight onto the key: top 40,
// left 10, height 300 and width 500 give ",40,10,300,500". boundsOf reads the fields back in this
// same order.
std::string boundsText(const WindowBounds &b)
{
    std::string line;
    for (int32_t v : {b.top, b.left, b.height, b.width})
        line += "," + Str(v);
    return line;
}

int32_t wholeNumber(const KeyedLine &line, size_t field)
{
    return toInt32(line.number(field));
}

int32_t coordinate(const KeyedLine &line, size_t field)
{
    // Clamps in both directions, as an edge may be negative: 5000000 becomes 1000000 and -5000000
    // becomes -1000000.
    return std::clamp(wholeNumber(line, field), -kMaxCoordinate, kMaxCoordinate);
}

WindowBounds boundsOf(const KeyedLine &line)
{
    // A negative size fits no screen.
    return {coordinate(line, 2), coordinate(line, 3), std::max(coordinate(line, 4), 0),
            std::max(coordinate(line, 5), 0)};
}

// The setting of the line; nothing for a line whose key is none of the file's.
std::optional<PrefsFile::Stored> settingOf(const KeyedLine &line)
{
    // Starts with nothing set, and one branch at most fills it. A known key yields a record even
    // when its value was turned down, as with an unusable coil separation; only an unknown key
    // yields nullopt.
    PrefsFile::Stored stored;
    if (line.isKey("SigDigits"))
        stored.significantDigits = Limits::digitsWithinRange(wholeNumber(line, 2));
    else if (line.isKey("RMScutoff"))
        stored.rmsCutoff = Limits::rmsCutoffWithinRange(line.number(2));
    else if (line.isKey("Iterations"))
        stored.iterations = Limits::iterationsWithinRange(wholeNumber(line, 2));
    else if (line.isKey("CoilSeparation")) {
        // A separation the EM31 value cannot be computed with keeps the one in effect.
        if (engine::computableCoilSeparation(line.number(2)))
            stored.coilSeparation = line.number(2);
    }
    else if (line.isKey("ShowEM31"))
        stored.showEM31 = keyEquals(line.field(2), "true");
    else if (line.isKey("ArrayType"))
        stored.schlumberger = wholeNumber(line, 2) == static_cast<int32_t>(engine::ArrayType::Schlumberger);
    else if (line.isKey("DistanceUnit"))
        stored.kilometres = engine::inKilometres(line.number(2));
    else if (line.isKey("modelWindow"))
        stored.modelWindow = boundsOf(line);
    else if (line.isKey("plotWindow"))
        stored.plotWindow = boundsOf(line);
    else
        return std::nullopt;
    return stored;
}

} // namespace

PrefsFile::PrefsFile(const FolderItem &folder)
    : m_folder(folder)
{
}

FolderItem PrefsFile::file() const
{
    // A null folder gives a null item instead of a lookup in it.
    return m_folder.isNull() ? FolderItem() : m_folder.Child(QLatin1String(kFileName));
}

bool PrefsFile::write(const Settings &settings, QString *error) const
{
    // Stops before any text is built and gives a reason of its own; error may be null.
    if (m_folder.isNull()) {
        if (error)
            *error = QStringLiteral("there is no preferences folder");
        return false;
    }
    return saveFile(file(), text(settings), error);
}

std::optional<std::vector<PrefsFile::Stored>> PrefsFile::read() const
{
    if (m_folder.isNull())
        return std::nullopt;
    // A repeated key adds a second record instead of replacing the first, so the later line wins
    // when the records are applied in order.
    std::vector<Stored> lines;
    const auto readLine = [&lines](std::string_view line) {
        if (const std::optional<Stored> setting = settingOf(KeyedLine(line)))
            lines.push_back(*setting);
    };
    // A failed read discards whatever was gathered so far. A readable file without a known key
    // returns an empty list instead, so the caller can tell the two apart.
    if (!readLines(file(), readLine))
        return std::nullopt;
    return lines;
}

QByteArray PrefsFile::text(const Settings &s)
{
    // The array type is stored as its enum number, which settingOf compares with Schlumberger's,
    // so renumbering the enum would change the meaning of files already saved. The window keys
    // have no comma because boundsText supplies it.
    const std::string lines[] = {
        "SigDigits," + Str(s.significantDigits),
        "RMScutoff," + Str(s.rmsCutoff),
        "Iterations," + Str(s.iterations),
        std::string("ShowEM31,") + (s.showEM31 ? "true" : "false"),
        "CoilSeparation," + Str(s.coilSeparation),
        "ArrayType," + Str(static_cast<int32_t>(s.arrayType)),
        "DistanceUnit," + Str(s.distanceUnit),
        "modelWindow" + boundsText(s.modelWindow),
        "plotWindow" + boundsText(s.plotWindow),
    };
    std::string all;
    for (const std::string &line : lines)
        all += line + std::string(EndOfLine);
    return QByteArray::fromStdString(all);
}

PrefsFile::Settings PrefsFile::settingsOf(const engine::SoundingState &state, bool showEM31,
                                          const WindowBounds &modelWindow, const WindowBounds &plotWindow)
{
    // Values are copied as they are; the ranges are applied on reading, in settingOf.
    Settings s;
    s.significantDigits = state.significantDigits;
    s.rmsCutoff = state.rmsCutoff;
    s.iterations = state.iterations;
    s.showEM31 = showEM31;
    s.coilSeparation = state.EM31CoilSep;
    s.arrayType = state.whichArray;
    s.distanceUnit = state.distanceUnit;
    s.modelWindow = modelWindow;
    s.plotWindow = plotWindow;
    return s;
}
