#include "keyedline.h"

#include "folderitem.h"
#include "framework/text/numbertext.h"
#include "framework/text/textfiles.h"
#include "textinputstream.h"

namespace {

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

KeyedLine::KeyedLine(std::string_view line)
{
    for (;;) {
        const auto comma = line.find(',');
        m_fields.push_back(trimmed(line.substr(0, comma)));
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
    return number >= 1 && number <= m_fields.size() ? m_fields[number - 1] : std::string_view{};
}

double KeyedLine::number(std::size_t number) const
{
    return Val(field(number));
}

bool readLines(const FolderItem &file, const std::function<void(std::string_view line)> &readLine)
{
    const std::unique_ptr<TextInputStream> stream = file.OpenAsTextFile();
    if (!stream)
        return false;
    while (!stream->isEOF())
        readLine(stream->ReadLine().toStdString());
    stream->Close();
    return true;
}
