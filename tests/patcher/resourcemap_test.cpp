/*
 * Checks the lookup of a resource by its type in a classic resource fork. Each fork is built in
 * memory by writeResourceFork and handed to firstResourceOfType, which answers with the resource's
 * bytes or nothing. The second test starts from one good fork and damages a single part of it per
 * case.
 */
#include "resourceforkwriter.h"

#include "resourcemap.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using fixtures::Resource;
using fixtures::writeResourceFork;

TEST(ResourceMap, FindsTheFirstResourceOfAType)
{
    const QByteArray fork = writeResourceFork({
        {QByteArrayLiteral("ICN#"), 128, QByteArrayLiteral("icon")},
        {QByteArrayLiteral("scpt"), 128, QByteArrayLiteral("first script")},
        {QByteArrayLiteral("scpt"), 129, QByteArrayLiteral("second script")},
    });
    EXPECT_EQ(firstResourceOfType(fork, "scpt"), QByteArray("first script"));
    EXPECT_EQ(firstResourceOfType(fork, "ICN#"), QByteArray("icon"));
    EXPECT_EQ(firstResourceOfType(fork, "TEXT"), std::nullopt);
    // A resource of no bytes is still found: the answer is an empty array, which is not the same
    // as std::nullopt.
    EXPECT_EQ(firstResourceOfType(writeResourceFork({{QByteArrayLiteral("scpt"), 1, QByteArray()}}), "scpt"),
              QByteArray());
}

TEST(ResourceMap, NeverReadsBeyondADamagedFork)
{
    const QByteArray good = writeResourceFork({{QByteArrayLiteral("scpt"), 128, QByteArrayLiteral("script")}});
    // The undamaged fork must give its script, or the nullopt expected of the damaged ones would
    // prove nothing.
    ASSERT_TRUE(firstResourceOfType(good, "scpt"));
    const quint32 dataStart = qFromBigEndian<quint32>(good.constData());
    const quint32 mapStart = qFromBigEndian<quint32>(good.constData() + 4);
    // Overwrites bytes without changing the fork's length, so that only the patched field is
    // wrong. Offsets count from the map's start: the type list's offset is at 24, the type count
    // at 28, and the first type's entry at 30.
    const auto patched = [&](qsizetype at, QByteArray bytes) {
        QByteArray copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    struct Case {
        const char *name;
        QByteArray fork;
    } const cases[] = {
        {"empty", QByteArray()},
        {"header only", good.left(16)},
        {"cut inside the map", good.left(good.size() - 4)},
        {"map offset beyond the end", patched(4, QByteArray("\x7f\xff\xff\xff", 4))},
        {"data length beyond the end", patched(8, QByteArray("\x7f\xff\xff\xff", 4))},
        {"resource length beyond the data", patched(dataStart, QByteArray("\x00\xff\xff\xff", 4))},
        {"type list offset beyond the map", patched(mapStart + 24, QByteArray("\xff\xf0", 2))},
        {"reference offset beyond the map", patched(mapStart + 28 + 2 + 6, QByteArray("\xff\xf0", 2))},
        {"data offset beyond the data", patched(mapStart + 28 + 2 + 8 + 5, QByteArray("\xff\xff\xf0", 3))},
        {"type count beyond the map",
         patched(mapStart + 28, QByteArray("\x7f\xff" "TEXT", 6))}, // the one type is not scpt
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstResourceOfType(c.fork, "scpt"), std::nullopt);
    }
}

} // namespace
} // namespace sefrin
