/*
 * Checks the compressed container, a four-byte little-endian content length followed by a zlib
 * stream, in both directions. Good input has to come back unchanged and without a message, while
 * damaged input has to give nothing, one console line and one alert. The containers for the
 * damaged cases are built with zlib directly, so that the header can disagree with the stream.
 */
#include "recordingconsole.h"
#include "scriptedprompter.h"

#include "compress.h"
#include "stringstable.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

namespace sefrin {
namespace {

using testing::RecordingConsole;
using testing::ScriptedPrompter;

// zlib's own stream of bytes, behind a header of our choosing.
QByteArray container(const QByteArray &header, const QByteArray &bytes)
{
    // compressBound gives the room for the worst case. compress() then replaces length with the
    // bytes it used, and the rest is cut off, since otherwise zero bytes would trail the stream.
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray stream(qsizetype(length), '\0');
    compress(reinterpret_cast<Bytef *>(stream.data()), &length,
             reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()));
    stream.truncate(qsizetype(length));
    return header + stream;
}

class CompressTest : public ::testing::Test {
protected:
    RecordingConsole console;
    ScriptedPrompter prompter;
    // Only this one text is translated. The console line, the alert's title and "Memory Error!"
    // are therefore expected in English, which shows which texts go through the table and what
    // happens to one it lacks.
    StringsTable strings = StringsTable::parse("\"Corrupt Data!\" = \"Données corrompues !\";");
    // Declared last, so that the three objects it is handed are built before it and destroyed
    // after it.
    Compress component{console, prompter, strings};
};

TEST_F(CompressTest, ContainersReadBackWhatWasWritten)
{
    // Beyond the first room the expansion is given, several times over.
    QByteArray noise(300000, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator generator(15);
    for (char &byte : noise)
        byte = char(generator.bounded(256));
    // Nothing, a single byte, content that shrinks greatly and content that hardly shrinks at all.
    // Empty content still has to give a container, as distinct from null.
    const QByteArray inputs[] = {QByteArray(), QByteArray("x"), QByteArray(4096, 'a'), noise};
    for (const QByteArray &input : inputs) {
        SCOPED_TRACE(input.size());
        const std::optional<QByteArray> written = component.compress(input);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->left(4), Compress::swapCompressDataLength(quint32(input.size())));
        EXPECT_EQ(component.decompress(written), input);
    }
    EXPECT_TRUE(console.lines.isEmpty());
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(CompressTest, TheHeaderIsLittleEndian)
{
    EXPECT_EQ(Compress::swapCompressDataLength(5), QByteArray("\x05\x00\x00\x00", 4));
    // The lowest byte comes first: 0x01020304 is written as 04 03 02 01.
    EXPECT_EQ(Compress::swapCompressDataLength(0x01020304), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(component.compress(QByteArray())->left(4), QByteArray(4, '\0'));
    EXPECT_EQ(component.decompress(container(QByteArray("\x05\x00\x00\x00", 4), "hello")),
              QByteArray("hello"));
    EXPECT_EQ(component.decompress(container(QByteArray("\x05\x00\x00\x00", 4), "hello"), 5),
              QByteArray("hello")); // exactly as much as the caller allows
}

TEST_F(CompressTest, DamagedContainersGiveNothingAndOneAlert)
{
    QByteArray badChecksum = container(QByteArray("\x05\x00\x00\x00", 4), "hello");
    // The stream's last byte belongs to its checksum. XOR with a value other than zero is sure to
    // change it, while the compressed data stays intact.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x55);
    QByteArray truncated = container(QByteArray("\x05\x00\x00\x00", 4), "hello");
    // The checksum takes the last four bytes, so cutting six also removes two bytes of the
    // compressed data.
    truncated.chop(6);
    // Past the most content held in memory, with a stream long enough for deflate to reach it.
    const QByteArray beyondMemory = Compress::swapCompressDataLength(quint32(Compress::kMaxContentBytes + 1))
        + QByteArray(Compress::kMaxContentBytes / Compress::kMaxDeflateRatio + 1, 'x');
    // The length of beyondMemory is the quotient rounded down plus one; times the ratio, that
    // reaches at least kMaxContentBytes + 1, so the header's claim is not refused as impossible.
    // Its bytes are no zlib stream, yet a memory error is expected: the limit has to be checked
    // before anything is expanded.
    struct Case {
        const char *name;
        QByteArray container;
        const char *consoleLine;
        const char *message;
        // A case that names no limit gets the general one. The case with 4 has an intact container
        // of 5 bytes, so the caller's limit alone makes it fail.
        qint64 mostBytes = Compress::kMaxContentBytes;
    } const cases[] = {
        // The stream expands past the length it was given: corrupt, not a lack of memory.
        {"header smaller than the content", container(QByteArray("\x04\x00\x00\x00", 4), "hello"),
         "Error decompressing: Corrupt Data!", "Données corrompues !"},
        {"more than the caller's file can need", container(QByteArray("\x05\x00\x00\x00", 4), "hello"),
         "Error decompressing: Corrupt Data!", "Données corrompues !", 4},
        {"more than is held in memory", beyondMemory, "Error decompressing: Memory Error!", "Memory Error!"},
        {"altered Adler-32", badChecksum, "Error decompressing: Corrupt Data!", "Données corrompues !"},
        {"truncated stream", truncated, "Error decompressing: Corrupt Data!", "Données corrompues !"},
        // The content is shorter than the header says: never padded with zero bytes.
        {"header larger than the content", container(QByteArray("\x06\x00\x00\x00", 4), "hello"),
         "Error decompressing: Corrupt Data!", "Données corrompues !"},
        // 00 00 00 05 read little-endian is 83886080: beyond what 13 bytes of deflate can make.
        {"length beyond deflate's reach", container(QByteArray("\x00\x00\x00\x05", 4), "hello"),
         "Error decompressing: Corrupt Data!", "Données corrompues !"},
        {"shorter than the header", QByteArray("\x05\x00", 2), "Error decompressing: Corrupt Data!",
         "Données corrompues !"},
        {"a header and no stream", QByteArray("\x00\x00\x00\x00", 4),
         "Error decompressing: Corrupt Data!", "Données corrompues !"},
        {"not zlib at all", QByteArray("\x03\x00\x00\x00xyzzy", 9),
         "Error decompressing: Corrupt Data!", "Données corrompues !"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one component, so what the previous case reported has to go before this
        // one's is counted.
        console.lines.clear();
        prompter.asked.clear();
        EXPECT_EQ(component.decompress(c.container, c.mostBytes), std::nullopt);
        EXPECT_EQ(console.lines, QStringList{QString::fromUtf8(c.consoleLine)});
        // ASSERT stops here if there was no alert, since reading asked[0] below would then run
        // past the end.
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].style, AlertStyle::Critical);
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("Error decompressing"));
        EXPECT_EQ(prompter.asked[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.asked[0].buttons, QStringList{QStringLiteral("OK")});
    }
}

TEST_F(CompressTest, NullInputGivesNullWithoutAMessage)
{
    // Null means there was no input, which is no error and raises no alert; empty data is
    // different, and decompressing it would be reported as corrupt.
    EXPECT_EQ(component.compress(std::nullopt), std::nullopt);
    EXPECT_EQ(component.decompress(std::nullopt), std::nullopt);
    EXPECT_TRUE(console.lines.isEmpty());
    EXPECT_TRUE(prompter.asked.empty());
}

} // namespace
} // namespace sefrin
