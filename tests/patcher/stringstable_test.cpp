/*
 * Parses small strings tables from memory and from language folders on disk, and checks them
 * through lookup() and size(). As lookup() answers a missing entry with its key, the tests choose
 * values that differ from their keys wherever they must tell found from missing.
 */
#include "patcherbench.h"

#include "stringstable.h"

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// Writes the byte order mark and then two bytes for each UTF-16 unit. A slash, U+002F, becomes 00
// 2F in big-endian order and 2F 00 in little-endian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (bigEndian)
            out.append(char(u >> 8)).append(char(u & 0xFF));
        else
            out.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return out;
}

TEST(StringsTable, ReadsEntriesInEveryEncoding)
{
    // The five entries cover spacing, escapes, an unquoted key and a key without a value, which
    // stands for itself. The accented letter and the check mark are written as escapes, so the
    // text itself is plain ASCII.
    const QString text = QStringLiteral(
        "/* Sefrin */\n\"OK\" = \"D'accord\";\n// a comment\n\"Cancel\"=\"Annuler\" ;\n"
        "\"Escapes\" = \"a\\\"b\\\\c\\nd\\U00e9\";\nrootSymbol = \"\\u2713\";\n\"Same\";\n");
    // In the last case mid(2) cuts off the two bytes of the mark, so the parser has to tell the
    // encoding from the text: it begins with 2F 00.
    struct Case {
        const char *name;
        QByteArray bytes;
    } const cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 little-endian", utf16(text, false)},
        {"UTF-16 big-endian", utf16(text, true)},
        {"UTF-16 without a mark", utf16(text, false).mid(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StringsTable table = StringsTable::parse(c.bytes);
        EXPECT_EQ(table.lookup(QStringLiteral("OK")), QStringLiteral("D'accord"));
        EXPECT_EQ(table.lookup(QStringLiteral("Cancel")), QStringLiteral("Annuler"));
        EXPECT_EQ(table.lookup(QStringLiteral("Escapes")), QStringLiteral("a\"b\\c\nd\u00e9"));
        EXPECT_EQ(table.lookup(QStringLiteral("rootSymbol")), QStringLiteral("\u2713"));
        EXPECT_EQ(table.lookup(QStringLiteral("Same")), QStringLiteral("Same"));
        EXPECT_EQ(table.size(), 5);
    }
}

TEST(StringsTable, AMissingEntryIsItsKey)
{
    const StringsTable empty;
    EXPECT_EQ(empty.lookup(QStringLiteral("Error")), QStringLiteral("Error"));
    const StringsTable broken = StringsTable::parse("\"A\" = \"1\";\n\"B\" = ;\n\"C\" = \"3\";");
    EXPECT_EQ(broken.lookup(QStringLiteral("A")), QStringLiteral("1")); // kept before the fault
    EXPECT_EQ(broken.lookup(QStringLiteral("C")), QStringLiteral("C")); // not read after it
    // The size is asked here, because lookup() returns a text for a missing entry as well.
    EXPECT_EQ(StringsTable::parse("\"A\" = \"unclosed;").size(), 0);
    EXPECT_EQ(StringsTable::parse("/* unclosed \"A\" = \"1\";").size(), 0);
}

TEST(StringsTable, LoadsThePreferredLanguageFromTheResources)
{
    testing::PatcherBench bench;
    bench.write(QStringLiteral("Resources/fr.lproj/Localizable.strings"), "\"OK\" = \"D'accord\";");
    bench.write(QStringLiteral("Resources/en.lproj/Localizable.strings"), "\"OK\" = \"Okay\";");
    const auto load = [&](const QStringList &languages) {
        return StringsTable::load(bench.fileSystem, bench.resources(), languages)
            .lookup(QStringLiteral("OK"));
    };
    // Only fr and en have folders. A region falls back to its language, de is passed over for the
    // next choice, and en answers when no choice fits.
    EXPECT_EQ(load({QStringLiteral("fr-CA")}), QStringLiteral("D'accord"));
    EXPECT_EQ(load({QStringLiteral("de"), QStringLiteral("fr")}), QStringLiteral("D'accord"));
    EXPECT_EQ(load({QStringLiteral("de")}), QStringLiteral("Okay"));
    EXPECT_EQ(load({QStringLiteral("../fr")}), QStringLiteral("Okay")); // never a path
}

} // namespace
} // namespace sefrin
