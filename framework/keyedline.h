#pragma once

// One line of the program's text files, taken apart: comma-separated fields, the first being
// the line's key. Blanks and tabs around a field are ignored, and the key matches without
// regard to letter case (keyEquals), so that every reader and the file recognition agree on
// what a line says. The fields are views into the line, which must outlive the object. Only the
// first keptFields fields are kept (no line of the program's files has more); the others are
// counted, so that a line of millions of commas costs no memory.

#include <QtGlobal>

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

class FolderItem;

class KeyedLine {
public:
    static constexpr std::size_t keptFields = 5;

    explicit KeyedLine(std::string_view line);

    // True when the line's key (the text before the first comma, or the whole line) is key.
    bool isKey(std::string_view key) const;
    // The number of comma-separated fields, the key included: a line without a comma has one.
    std::size_t fieldCount() const { return m_fieldCount; }
    // Field number (1 is the key), trimmed; empty when the line has fewer fields or number is
    // beyond keptFields.
    std::string_view field(std::size_t number) const;
    // Field number read leniently as a number (Val): text that is no number, or a missing
    // field, reads as 0.
    double number(std::size_t number) const;

private:
    std::array<std::string_view, keptFields> m_fields {};
    std::size_t m_fieldCount = 0;
};

using LineReader = std::function<void(std::string_view line)>;

// Hands every line of the text file, without its line end, to readLine, in order; false when
// the file cannot be opened or read.
bool readLines(const FolderItem &file, const LineReader &readLine);
// The same for the lines within the first headBytes of the file, however long it is.
bool readHeadLines(const FolderItem &file, qint64 headBytes, const LineReader &readLine);
