/*
 * Splits comma-separated lines into trimmed fields, the first serving as the key, and feeds the
 * lines of a text file to a callback one at a time.
 */
#include "keyedline.h"

#include "folderitem.h"
#include "numbertext.h"
#include "textfiles.h"
#include "textinputstream.h"

#include <algorithm>

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    // Text of blanks alone has no first character to cut from, so it becomes empty.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

KeyedLine::KeyedLine(std::string_view line)
{
    for (;;) {
        const auto comma = line.find(',');
        // Fields past keptFields are counted but not stored. "a, b ," gives "a", "b" and an empty
        // third field; an empty line gives one empty field.
        if (m_fieldCount < keptFields)
            m_fields[m_fieldCount] = trimmed(line.substr(0, comma));
        ++m_fieldCount;
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
}

bool KeyedLine::isKey(std::string_view key) const
{
    return keyEquals(m_fields.front(), key);
}

std::string_view KeyedLine::field(std::size_t number) const
{
    // Numbers start at 1, which is the key. Zero, or a number past the stored fields, gives empty
    // text.
    return number >= 1 && number <= std::min(m_fieldCount, keptFields) ? m_fields[number - 1]
                                                                       : std::string_view{};
}

double KeyedLine::number(std::size_t number) const
{
    return Val(field(number));
}

namespace {

bool readStream(const std::unique_ptr<TextInputStream> &stream, const LineReader &readLine)
{
    // False means that there was no stream and readLine was never called; an empty file gives
    // true, also without a call.
    if (!stream)
        return false;
    while (!stream->isEOF()) {
        const QByteArrayView line = stream->ReadLineBytes();
        readLine(std::string_view(line.data(), std::size_t(line.size())));
    }
    stream->Close();
    return true;
}

} // namespace

bool readLines(const FolderItem &file, const LineReader &readLine)
{
    return readStream(file.OpenAsTextFile(), readLine);
}

bool readHeadLines(const FolderItem &file, qint64 headBytes, const LineReader &readLine)
{
    return readStream(TextInputStream::OpenHead(file, headBytes), readLine);
}
