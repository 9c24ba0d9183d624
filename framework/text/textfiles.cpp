/*
 * Compares byte by byte, folding only A to Z, so the result does not depend on the locale.
 */
#include "textfiles.h"

#include <algorithm>

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool keyEquals(std::string_view text, std::string_view key)
{
    return std::ranges::equal(text, key, [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}
