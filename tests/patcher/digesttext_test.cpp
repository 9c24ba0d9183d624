/*
 * Checks the SHA1 text of a package from both ends: sha1Text writes a digest in that form, and
 * sha1TextMatches compares such a text with plain hex digits. The comparison rests on
 * getValidSHA1FromSHA1Data, which drops the first and last character and then the blanks, so the
 * tests give it texts that differ in just one of these respects.
 */
#include "digest.h"
#include "digesttext.h"

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// SHA1 of "abc", from FIPS 180-1.
constexpr char kAbcHex[] = "a9993e364706816aba3e25717850c26c9cd0d89d";
// 40 digits in five groups of eight, with four blanks and two brackets: 40 + 4 + 2 = 46
// characters.
constexpr char kAbcText[] = "<a9993e36 4706816a ba3e2571 7850c26c 9cd0d89d>";

TEST(DigestText, TheSHA1TextHasFortySixCharacters)
{
    const QString text = sha1Text(sha1Digest("abc"));
    EXPECT_EQ(text, QString::fromLatin1(kAbcText));
    EXPECT_EQ(text.size(), kSHA1TextLength);
    EXPECT_EQ(lowerHex(sha1Digest("abc")), QString::fromLatin1(kAbcHex));
    EXPECT_EQ(lowerHex(md5Digest(QByteArray())), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(sha1Text(QByteArray("short")), QString()); // not a SHA1 digest
}

TEST(DigestText, TheNormalFormMatchesWhateverTheBlanks)
{
    // Without brackets the first and last digit are dropped instead, which leaves 38 digits, and
    // these cannot equal the 40 expected.
    struct Case {
        const char *name;
        const char *packageText;
        bool matches;
    } const cases[] = {
        {"the written form", kAbcText, true},
        {"without blanks", "<a9993e364706816aba3e25717850c26c9cd0d89d>", true},
        {"blanks anywhere", " < a9993e36  4706816aba3e2571 7850c26c9cd0d89d > ", true},
        {"other brackets", "[a9993e364706816aba3e25717850c26c9cd0d89d]", true}, // the first and last character are dropped
        {"upper-case digits", "<A9993E36 4706816A BA3E2571 7850C26C 9CD0D89D>", false},
        {"no brackets", "a9993e364706816aba3e25717850c26c9cd0d89d", false},
        {"one digit short", "<a9993e36 4706816a ba3e2571 7850c26c 9cd0d89>", false},
        {"a tab is not a blank", "<a9993e36\t4706816a ba3e2571 7850c26c 9cd0d89d>", false},
        {"empty", "", false},
        {"one character", "<", false},
        {"only brackets", "<>", false},
        {"only blanks", "   ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sha1TextMatches(QString::fromLatin1(c.packageText), QString::fromLatin1(kAbcHex)),
                  c.matches);
    }
    EXPECT_EQ(getValidSHA1FromSHA1Data(QStringLiteral("<>")), QString());
    // The normal form itself checks no length: "a b" is left within the brackets, then "ab".
    EXPECT_EQ(getValidSHA1FromSHA1Data(QStringLiteral("<a b>")), QStringLiteral("ab"));
}

} // namespace
} // namespace sefrin
