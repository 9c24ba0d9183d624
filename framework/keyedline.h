#pragma once

// One line of the program's text files, taken apart: comma-separated fields, the first being
// the line's key. Blanks and tabs around a field are ignored, and the key matches without
// regard to letter case (keyEquals), so that every reader and the file recognition agree on
// what a line says. The fields are views into the line, which must outlive the object.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class FolderItem;

class KeyedLine {
public:
    explicit KeyedLine(std::string_view line);

    // True when the line's key (the text before the first comma, or the whole line) is key.
    bool isKey(std::string_view key) const;
    // The number of comma-separated fields, the key included: a line without a comma has one.
    std::size_t fieldCount() const { return m_fields.size(); }
    // Field number (1 is the key), trimmed; empty when the line has fewer fields.
    std::string_view field(std::size_t number) const;
    // Field number read leniently as a number (Val): text that is no number, or a missing
    // field, reads as 0.
    double number(std::size_t number) const;

private:
    std::vector<std::string_view> m_fields;
};

// Hands every line of the text file, without its line end, to readLine, in order; false when
// the file cannot be opened or read.
bool readLines(const FolderItem &file, const std::function<void(std::string_view line)> &readLine);
