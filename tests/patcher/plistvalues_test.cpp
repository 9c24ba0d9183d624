/*
 * Checks how single values are taken out of a property list map, and how bytes become such a map
 * or are turned down. The tests of flags and counts build a map by hand with one key and ask a
 * typed getter for it. The other two go through readPropertyList, first with bytes from the
 * fixture writer and then with bytes it must refuse.
 */
#include "propertylistwriter.h"

#include "plistvalues.h"
#include "propertylist.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

TEST(PlistValues, OnlyTheExactTextTurnsAFlagOn)
{
    struct Case {
        const char *name;
        QVariant value; // invalid: the key is absent
        bool on;
    } const cases[] = {
        {"the text", QStringLiteral("YES"), true},
        {"lower case", QStringLiteral("yes"), false},
        {"a trailing blank", QStringLiteral("YES "), false},
        {"the boolean true", true, false}, // a flag is a string
        {"the number 1", qlonglong(1), false},
        {"absent", QVariant(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap map;
        // An invalid variant must not be inserted, or the key would be present with an invalid
        // value and the case of a missing key would go untested.
        if (c.value.isValid())
            map.insert(QStringLiteral("displayMenu"), c.value);
        EXPECT_EQ(plistFlag(map, QStringLiteral("displayMenu"), QStringLiteral("YES")), c.on);
    }
    // The text that means on comes from the caller: the same stored "1" is on when asked for "1"
    // and off when asked for "YES".
    const QVariantMap one{{QStringLiteral("rsrcToChecksum"), QStringLiteral("1")}};
    EXPECT_TRUE(plistFlag(one, QStringLiteral("rsrcToChecksum"), QStringLiteral("1")));
    EXPECT_FALSE(plistFlag(one, QStringLiteral("rsrcToChecksum"), QStringLiteral("YES")));
}

// Text counts only if all of it is a decimal number, so "3a" gives 0 and not 3. Zero is also the
// answer for a missing key, which a caller therefore cannot tell from a stored 0.
TEST(PlistValues, ACountIsANumberOrTheTextOfOne)
{
    struct Case {
        const char *name;
        QVariant value;
        qint64 count;
    } const cases[] = {
        {"an integer", qlonglong(3), 3},
        {"decimal text", QStringLiteral("12"), 12},
        {"a signed text", QStringLiteral("-2"), -2},
        {"a whole real", 2.0, 2},
        {"a real is truncated", 2.9, 2},
        {"text with letters", QStringLiteral("3a"), 0},
        {"text with a blank", QStringLiteral(" 3"), 0},
        {"hexadecimal text", QStringLiteral("0x10"), 0},
        {"empty text", QString(), 0},
        {"a boolean", true, 0},
        {"a dictionary", QVariantMap{{QStringLiteral("a"), 1}}, 0},
        {"absent", QVariant(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap map;
        if (c.value.isValid())
            map.insert(QStringLiteral("NumberOfFile"), c.value);
        EXPECT_EQ(plistCount(map, QStringLiteral("NumberOfFile")), c.count);
    }
    EXPECT_EQ(entryKey(QStringLiteral("File"), 12), QStringLiteral("File12"));
}

TEST(PropertyList, ReadsBackEveryKindOfValue)
{
    // Whole seconds, since a date in an XML property list has no fraction of a second to bring
    // back.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1600000000, Qt::UTC);
    // The data value states its length of 3 because its first byte is NUL, where a plain literal
    // would end and leave it empty.
    const QVariantMap written{
        {QStringLiteral("text"), QStringLiteral("Grüße, \"quoted\" <tag>")},
        {QStringLiteral("count"), qlonglong(42)},
        {QStringLiteral("negative"), qlonglong(-7)},
        {QStringLiteral("real"), 2.5},
        {QStringLiteral("flag"), true},
        {QStringLiteral("date"), date},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("list"), QVariantList{QStringLiteral("a"), qlonglong(1)}},
        {QStringLiteral("dict"), QVariantMap{{QStringLiteral("inner"), QStringLiteral("x")}}},
    };
    const std::optional<QVariantMap> read = readPropertyList(fixtures::writePropertyList(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);
    EXPECT_EQ(plistDate(*read, QStringLiteral("date")), date);
    EXPECT_EQ(plistNumber(*read, QStringLiteral("negative")), -7);
    // The getter does not convert: count holds the number 42, so asking for text gives nullopt and
    // not "42".
    EXPECT_EQ(plistText(*read, QStringLiteral("count")), std::nullopt);
}

TEST(PropertyList, RefusesWhatIsNotADictionary)
{
    QByteArray deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // Every pass opens one more dictionary as the value of key a in the one before, which takes
    // the nesting two levels past the limit.
    for (int i = 0; i < kMaxPropertyListDepth + 2; ++i)
        deep += "<dict><key>a</key>";
    struct Case {
        const char *name;
        QByteArray bytes;
    } const cases[] = {
        {"empty", QByteArray()},
        {"not a property list", QByteArray("hello")},
        {"an array at the root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"unclosed", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>"},
        {"nested too deep", deep},
        {"too large", QByteArray(kMaxPropertyListBytes + 1, ' ')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty map would count as a successful read, so the refusal has to be nullopt itself.
        EXPECT_EQ(readPropertyList(c.bytes), std::nullopt);
    }
}

} // namespace
} // namespace sefrin
