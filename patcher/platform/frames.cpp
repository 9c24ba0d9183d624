/*
 * Writes and reads length-prefixed fields; the reader moves a view forward over bytes it does not
 * own, so the text it gives back is valid no longer than the caller's buffer.
 */
#include "frames.h"

#include <charconv>

namespace sefrin {

namespace {

constexpr std::size_t kMaxLengthDigits = 9;
constexpr std::size_t kMaxNumberDigits = 18;

// A decimal number of at most maxDigits digits.
std::optional<std::size_t> numberIn(std::string_view text, std::size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits
        || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::size_t value = 0;
    // At most 18 digits stay below 2^63, so this cannot overflow a 64-bit size_t and the result
    // needs no check.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

void FrameWriter::field(std::string_view bytes)
{
    m_bytes += std::to_string(bytes.size());
    m_bytes += ':';
    m_bytes += bytes;
    m_bytes += ',';
}

void FrameWriter::number(std::size_t value)
{
    field(std::to_string(value));
}

std::optional<std::string_view> FrameReader::field()
{
    const std::size_t colon = m_rest.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::optional<std::size_t> length = numberIn(m_rest.substr(0, colon), kMaxLengthDigits);
    const std::size_t start = colon + 1;
    // For "5:hello," start is 2 and 6 bytes are left: a length of 5 leaves room for the comma at
    // index 7, while 6 is refused before the index is used.
    if (!length || *length >= m_rest.size() - start || m_rest[start + *length] != ',')
        return std::nullopt;
    const std::string_view bytes = m_rest.substr(start, *length);
    // m_rest moves on just for a well-formed field, so a failed field() leaves the reader where it
    // was.
    m_rest.remove_prefix(start + *length + 1);
    return bytes;
}

std::optional<std::size_t> FrameReader::number()
{
    const std::optional<std::string_view> text = field();
    return text ? numberIn(*text, kMaxNumberDigits) : std::nullopt;
}

bool FrameReader::expect(std::string_view wanted)
{
    const std::optional<std::string_view> text = field();
    return text && *text == wanted;
}

bool holdsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

} // namespace sefrin
