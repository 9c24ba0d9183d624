#pragma once

// Frames: a sequence of fields, each written as its length in decimal, ":", the bytes and ","
// ("5:hello,"), so that no byte of a path can be taken for a separator. The privileged helper's
// messages and the record of what it handed over are written in them. The reader takes outside
// input: it never reads beyond what it is given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sefrin {

class FrameWriter {
public:
    void field(std::string_view bytes);
    void number(std::size_t value);
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

class FrameReader {
public:
    explicit FrameReader(std::string_view bytes) : m_rest(bytes) {}

    std::optional<std::string_view> field();
    // A field that holds a decimal number of at most 18 digits.
    std::optional<std::size_t> number();
    // Whether the next field is wanted.
    bool expect(std::string_view wanted);
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

// Whether text holds a NUL byte, which no path or name may hold.
bool holdsNul(std::string_view text);

} // namespace sefrin
