#pragma once

// Conventions of the program's texts and text files that every reader and writer shares.

#include <string_view>

// The line end the program writes, in files and in multi-line texts such as the status line.
inline constexpr std::string_view EndOfLine = "\n";

// True when text equals key without regard to letter case (ASCII letters); used for the keys of
// keyed lines and the word "true".
bool keyEquals(std::string_view text, std::string_view key);
