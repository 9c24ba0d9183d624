#include "textfiles.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyEquals, IgnoresLetterCaseOnly)
{
    struct Case {
        const char *text;
        const char *key;
        bool equal;
    } const cases[] = {
        {"Layer", "Layer", true},
        {"LAYER", "Layer", true},
        {"numbersoundings", "NumberSoundings", true},
        {"TRUE", "true", true},
        {"Layers", "Layer", false},
        {"Laye", "Layer", false},
        {" Layer", "Layer", false}, // blanks are the field splitter's business
        {"", "", true},
        {"[ayer", "{ayer", false}, // only letters fold: '[' and '{' differ by the case bit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(keyEquals(c.text, c.key), c.equal);
    }
}

TEST(EndOfLine, IsLineFeed)
{
    EXPECT_EQ(EndOfLine, "\n");
}

} // namespace
