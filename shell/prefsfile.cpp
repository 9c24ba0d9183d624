/*
 * Converts the preferences to and from a small text file of comma-separated lines, each starting
 * with its key. Writing goes from text() to saveTextFile; reading goes through parse(), which
 * splits the text into lines, each line into fields, and lets applyLine store what it recognises.
 * The key strings stand in both text() and applyLine and must be changed together. Range limits
 * are applied on reading only.
 */
#include "prefsfile.h"

#include "savedtextfile.h"
#include "framework/text/numbertext.h"
#include "framework/text/textfiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kFileName[] = "DurnixPrefs";

// The file holds nine short lines; anything past this is not ours and is not read.
constexpr qint64 kMaxFileBytes = 64 * 1024;

// The settings the Preferences dialog can make.
constexpr int32_t kMinDigits = 1;
// 7 is the dialog's last row, "all", not a count of seven digits.
constexpr int32_t kMaxDigits = 7;
constexpr double kMinRmsCutoff = 0.001;
constexpr int32_t kMinIterations = 1;

// No screen is this large (in points); keeping a stored rectangle within it keeps every sum
// that fits it onto the screen inside Int32.
constexpr int32_t kMaxCoordinate = 1'000'000;

// Each number brings its own comma, so text() puts the bare key directly in front.
std::string boundsText(const PrefsFile::Bounds &b)
{
    std::string line;
    for (int32_t v : b)
        line += "," + Str(v);
    return line;
}

// Accepts LF, CR and CR LF as line ends. The views point into the caller's text, which must
// outlive them. "a\n\nb" gives "a", an empty line and "b"; a line end at the very end adds no
// further line.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        // A CR LF pair is skipped as one line end; otherwise it would add an empty line.
        const size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

std::string_view trimmed(std::string_view field)
{
    const size_t first = field.find_first_not_of(" \t");
    // A blank field has to leave here, because substr() throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// Fields 1 to 5 of a line (the key first); a field that the line lacks is empty.
std::array<std::string, 5> fieldsOf(std::string_view line)
{
    std::array<std::string, 5> fields;
    for (std::string &field : fields) {
        const size_t comma = line.find(',');
        field = trimmed(line.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        // Fields after the fifth are dropped: the loop ends with the array, whatever is left of
        // the line.
        line.remove_prefix(comma + 1);
    }
    return fields;
}

int32_t wholeNumber(const std::string &field)
{
    return toInt32(Val(field));
}

// Field 0 is the key, so number i comes from field i + 1; the last two numbers are the sizes.
PrefsFile::Bounds boundsOf(const std::array<std::string, 5> &fields)
{
    PrefsFile::Bounds b;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = std::clamp(wholeNumber(fields[i + 1]), -kMaxCoordinate, kMaxCoordinate);
    // A negative size fits no screen.
    b[2] = std::max(b[2], 0);
    b[3] = std::max(b[3], 0);
    return b;
}

// Unknown keys are ignored, and a key that does not occur leaves its member as Stored starts out.
// Numbers are pulled into range rather than rejected: 12 digits become 7, 0 iterations become 1.
// When a key is repeated the last line wins, except for DistanceUnit, where one value above 1
// settles on kilometres.
void applyLine(PrefsFile::Stored &stored, const std::array<std::string, 5> &fields)
{
    const std::string &key = fields[0];
    const std::string &value = fields[1];
    if (keyEquals(key, "SigDigits"))
        stored.significantDigits = std::clamp(wholeNumber(value), kMinDigits, kMaxDigits);
    else if (keyEquals(key, "RMScutoff"))
        stored.rmsCutoff = std::max(Val(value), kMinRmsCutoff);
    else if (keyEquals(key, "Iterations"))
        stored.iterations = std::max(wholeNumber(value), kMinIterations);
    else if (keyEquals(key, "CoilSeparation"))
        stored.coilSeparation = Val(value);
    else if (keyEquals(key, "ShowEM31"))
        stored.showEM31 = keyEquals(value, "true");
    else if (keyEquals(key, "ArrayType"))
        stored.schlumberger = wholeNumber(value) == 1;
    else if (keyEquals(key, "DistanceUnit"))
        stored.kilometres = stored.kilometres || Val(value) > 1;
    else if (keyEquals(key, "modelWindow"))
        stored.modelWindow = boundsOf(fields);
    else if (keyEquals(key, "plotWindow"))
        stored.plotWindow = boundsOf(fields);
}

} // namespace

PrefsFile::PrefsFile(const QString &folder)
    : m_folder(folder)
{
}

QString PrefsFile::path() const
{
    return QDir(m_folder).filePath(QLatin1String(kFileName));
}

bool PrefsFile::write(const Settings &settings) const
{
    // The folder is tested first because path() with an empty folder would name a file in the
    // working directory.
    return !m_folder.isEmpty() && saveTextFile(path(), text(settings));
}

std::optional<PrefsFile::Stored> PrefsFile::read() const
{
    if (m_folder.isEmpty())
        return std::nullopt;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file still gives a result, a Stored with nothing applied; only a missing folder or
    // a file that cannot be opened gives none.
    return parse(file.read(kMaxFileBytes));
}

QByteArray PrefsFile::text(const Settings &s)
{
    const std::string lines[] = {
        "SigDigits," + Str(s.significantDigits),
        "RMScutoff," + Str(s.rmsCutoff),
        "Iterations," + Str(s.iterations),
        std::string("ShowEM31,") + (s.showEM31 ? "true" : "false"),
        "CoilSeparation," + Str(s.coilSeparation),
        "ArrayType," + Str(s.arrayType),
        "DistanceUnit," + Str(s.distanceUnit),
        "modelWindow" + boundsText(s.modelWindow),
        "plotWindow" + boundsText(s.plotWindow),
    };
    std::string all;
    for (const std::string &line : lines)
        all += line + std::string(EndOfLine);
    return QByteArray::fromStdString(all);
}

PrefsFile::Stored PrefsFile::parse(const QByteArray &text)
{
    Stored stored;
    // This copy owns the characters that the line views refer to, so it has to live until the loop
    // is done.
    const std::string all = text.toStdString();
    for (std::string_view line : splitLines(all))
        applyLine(stored, fieldsOf(line));
    return stored;
}
