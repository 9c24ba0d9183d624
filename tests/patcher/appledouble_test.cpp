/*
 * Checks the AppleDouble reader and writer at the level of bytes, and the way a path is split into
 * a file and a fork. Two helpers lay out a header and its entry descriptors by hand, so the parser
 * also meets input that the writer did not make. The round trip goes through serialize() and
 * parse(), while the damaged inputs each have to come back from parse() as an empty optional.
 */
#include "appledouble.h"
#include "forkpath.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

QByteArray header(quint16 entries)
{
    // Zero filled, so bytes 8 to 23, which nothing below sets, stay zero.
    QByteArray out(AppleDouble::kHeaderSize, '\0');
    qToBigEndian(AppleDouble::kMagic, out.data());
    qToBigEndian(AppleDouble::kVersion, out.data() + 4);
    // qToBigEndian writes as many bytes as its argument's type has: the quint16 fills just bytes
    // 24 and 25, the end of the header.
    qToBigEndian(entries, out.data() + 24);
    return out;
}

QByteArray descriptor(quint32 id, quint32 offset, quint32 length)
{
    QByteArray out(AppleDouble::kDescriptorSize, '\0');
    qToBigEndian(id, out.data());
    qToBigEndian(offset, out.data() + 4);
    qToBigEndian(length, out.data() + 8);
    return out;
}

TEST(ForkPath, TheResourceForkFormNamesTheFileAndItsFork)
{
    struct Case {
        const char *path;
        const char *file;
        Fork fork;
    } const cases[] = {
        {"/a/b", "/a/b", Fork::Data},
        {"/a/b/..namedfork/rsrc", "/a/b", Fork::Resource},
        {"/..namedfork/rsrc", "/..namedfork/rsrc", Fork::Data}, // no file before the suffix
        {"/a/b/..namedfork/rsrcx", "/a/b/..namedfork/rsrcx", Fork::Data},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const ForkPath parsed = parseForkPath(QString::fromUtf8(c.path));
        EXPECT_EQ(parsed.file, QString::fromUtf8(c.file));
        EXPECT_EQ(parsed.fork, c.fork);
    }
    EXPECT_EQ(sideFilePath(QStringLiteral("/a/b.txt")), QStringLiteral("/a/._b.txt"));
    // A path without a file name, or ending in "..", has no side file. QString compares null and
    // empty as equal, so either passes.
    EXPECT_EQ(sideFilePath(QStringLiteral("/a/")), QString());
    EXPECT_EQ(sideFilePath(QStringLiteral("/a/..")), QString());
}

TEST(AppleDouble, WritesWhatItReadsBack)
{
    AppleDouble sides;
    // The length is given because the literal holds a zero byte: without it the array would end
    // after "fork".
    sides.setResourceFork(QByteArray("fork\0bytes", 10));
    FinderInfo info;
    info.setType("TEXT");
    info.setCreator("ttxt");
    info.setFlags(FinderInfo::kHasCustomIcon);
    sides.setFinderInfo(info);
    sides.setCreationDate(1700000000);
    sides.setEntry(AppleDouble::kIconEntry, "icon");

    const std::optional<AppleDouble> back = AppleDouble::parse(sides.serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sides);
    EXPECT_EQ(back->resourceFork(), QByteArray("fork\0bytes", 10));
    EXPECT_EQ(back->finderInfo().type(), QByteArray("TEXT"));
    EXPECT_EQ(back->finderInfo().creator(), QByteArray("ttxt"));
    EXPECT_EQ(back->finderInfo().flags(), FinderInfo::kHasCustomIcon);
    EXPECT_EQ(back->creationDate(), 1700000000);
    // The resource fork is written last, as Mac tools expect.
    EXPECT_TRUE(sides.serialize().endsWith(QByteArray("fork\0bytes", 10)));
}

TEST(AppleDouble, RefusesDamagedSideFiles)
{
    // The header takes 26 bytes and one descriptor 12, so the data starts at 38 and its 4 bytes
    // end at 42, exactly the end of the input. The cases below depart from this layout: a length
    // of 5 would end at 43, and 0xFFFFFFF0 + 16 wraps to 0 in 32 bits, which a careless bounds
    // check would accept. With two descriptors the data starts at 50.
    const QByteArray good = header(1) + descriptor(2, 38, 4) + "fork";
    ASSERT_TRUE(AppleDouble::parse(good));
    QByteArray badMagic = good;
    badMagic[3] = 0x08;
    struct Case {
        const char *name;
        QByteArray bytes;
    } const cases[] = {
        {"empty", QByteArray()},
        {"shorter than the header", good.left(25)},
        {"wrong magic", badMagic},
        {"descriptors beyond the end", header(2) + descriptor(2, 38, 4)},
        {"entry beyond the end", header(1) + descriptor(2, 38, 5) + "fork"},
        {"offset beyond the end", header(1) + descriptor(2, 0xFFFFFFF0, 16) + "fork"},
        {"entry id 0", header(1) + descriptor(0, 38, 4) + "fork"},
        {"the same entry twice", header(2) + descriptor(2, 50, 1) + descriptor(2, 50, 1) + "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AppleDouble::parse(c.bytes));
    }
}

TEST(AppleDouble, NothingWorthKeepingIsEmpty)
{
    AppleDouble sides;
    EXPECT_TRUE(sides.isEmpty());
    sides.setFinderInfo(FinderInfo());
    sides.setResourceFork(QByteArray());
    EXPECT_TRUE(sides.isEmpty());
    EXPECT_EQ(sides.creationDate(), std::nullopt);
    // Zero is a date like others: once set, it differs from no date and makes the object worth
    // writing.
    sides.setCreationDate(0);
    EXPECT_FALSE(sides.isEmpty());
}

} // namespace
} // namespace sefrin
