/*
 * Reads and writes AppleDouble side files as a map from entry id to raw bytes. The typed accessors
 * for fork, Finder information and creation date are views over that map: each getter decodes an
 * entry and each setter writes it back, so entries this code does not interpret survive a parse
 * and serialize round trip. Numbers are big-endian throughout.
 */
#include "appledouble.h"

#include "bigendian.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace sefrin {

namespace {

// AppleDouble dates count seconds from 2000-01-01 00:00 UTC; 0x80000000 means unknown.
constexpr qint64 kSecondsFrom1970To2000 = 946684800;
constexpr quint32 kUnknownDate = 0x80000000u;
constexpr int kDatesSize = 16; // creation, modification, backup, access

// Does no bounds check: the caller must know that four bytes exist at that position.
quint32 readU32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The order entries are written in: Finder information first, the resource fork last, as Mac
// tools write them.
int writeRank(quint32 id)
{
    if (id == AppleDouble::kFinderInfoEntry)
        return 0;
    if (id == AppleDouble::kResourceForkEntry)
        return 2;
    return 1;
}

} // namespace

FinderInfo::FinderInfo() : m_bytes(kSize, '\0') {}

// Longer input is cut and shorter input padded, so m_bytes holds exactly 32 bytes and the
// accessors can use fixed offsets without checks.
FinderInfo::FinderInfo(const QByteArray &bytes) : m_bytes(bytes.left(kSize))
{
    m_bytes.append(QByteArray(kSize - m_bytes.size(), '\0'));
}

bool FinderInfo::isZero() const
{
    return m_bytes.count('\0') == kSize;
}

QByteArray FinderInfo::type() const
{
    return m_bytes.left(4);
}

QByteArray FinderInfo::creator() const
{
    return m_bytes.mid(4, 4);
}

quint16 FinderInfo::flags() const
{
    return qFromBigEndian<quint16>(m_bytes.constData() + 8);
}

void FinderInfo::setType(const QByteArray &code)
{
    // Padding before cutting gives exactly four bytes for a code of any length, so replace()
    // cannot shift the fields behind it: "AB" becomes 41 42 00 00.
    const QByteArray four = (code.left(4) + QByteArray(4, '\0')).left(4);
    m_bytes.replace(0, 4, four);
}

void FinderInfo::setCreator(const QByteArray &code)
{
    const QByteArray four = (code.left(4) + QByteArray(4, '\0')).left(4);
    m_bytes.replace(4, 4, four);
}

void FinderInfo::setFlags(quint16 flags)
{
    qToBigEndian(flags, m_bytes.data() + 8);
}

std::optional<AppleDouble> AppleDouble::parse(const QByteArray &bytes)
{
    const qint64 size = bytes.size();
    // The size test comes first because the two reads after it need the header to be there.
    if (size < kHeaderSize || readU32(bytes, 0) != kMagic || readU32(bytes, 4) != kVersion)
        return std::nullopt;
    const int count = qFromBigEndian<quint16>(bytes.constData() + 24);
    // All descriptors must fit before the loop reads one: two entries need 26 + 2 * 12 = 50 bytes.
    if (kHeaderSize + qint64(count) * kDescriptorSize > size)
        return std::nullopt;
    AppleDouble result;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + qsizetype(i) * kDescriptorSize;
        const quint32 id = readU32(bytes, at);
        const qint64 offset = readU32(bytes, at + 4);
        const qint64 length = readU32(bytes, at + 8);
        // Testing offset before the subtraction keeps size - offset from going negative. In a file
        // of 100 bytes, offset 90 with length 20 is refused, as only 10 bytes remain. An id that
        // appears twice is refused too, so no entry silently replaces another.
        if (id == 0 || offset > size || length > size - offset || result.m_entries.contains(id))
            return std::nullopt;
        result.m_entries[id] = bytes.mid(offset, length);
    }
    return result;
}

QByteArray AppleDouble::serialize() const
{
    // A multimap, because several ids can share rank 1; those stay in the ascending id order of
    // m_entries, so equal contents give equal bytes.
    std::multimap<int, quint32> order;
    for (const auto &[id, data] : m_entries)
        order.emplace(writeRank(id), id);

    QByteArray out;
    appendBigEndian32(out, kMagic);
    appendBigEndian32(out, kVersion);
    out.append(QByteArray(16, '\0'));
    appendBigEndian16(out, quint16(m_entries.size()));
    // Data starts right after the descriptors. With Finder information of 32 bytes and a fork, the
    // first offset is 26 + 24 = 50 and the fork's is 82.
    quint32 offset = kHeaderSize + quint32(m_entries.size()) * kDescriptorSize;
    for (const auto &[rank, id] : order) {
        const QByteArray &data = m_entries.at(id);
        appendBigEndian32(out, id);
        appendBigEndian32(out, offset);
        appendBigEndian32(out, quint32(data.size()));
        offset += quint32(data.size());
    }
    // Must walk the same order as the descriptors, whose offsets were summed in it.
    for (const auto &[rank, id] : order)
        out.append(m_entries.at(id));
    return out;
}

bool AppleDouble::isEmpty() const
{
    for (const auto &[id, data] : m_entries) {
        // Finder information counts by content, since 32 zero bytes say nothing; another entry
        // counts as soon as it has a byte.
        if (id == kFinderInfoEntry ? !FinderInfo(data).isZero() : !data.isEmpty())
            return false;
    }
    return true;
}

std::optional<QByteArray> AppleDouble::entry(quint32 id) const
{
    const auto found = m_entries.find(id);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

void AppleDouble::setEntry(quint32 id, const QByteArray &data)
{
    m_entries[id] = data;
}

void AppleDouble::removeEntry(quint32 id)
{
    m_entries.erase(id);
}

QByteArray AppleDouble::resourceFork() const
{
    return entry(kResourceForkEntry).value_or(QByteArray());
}

void AppleDouble::setResourceFork(const QByteArray &fork)
{
    // An empty fork drops its entry, so the side file can become empty again.
    if (fork.isEmpty())
        removeEntry(kResourceForkEntry);
    else
        setEntry(kResourceForkEntry, fork);
}

FinderInfo AppleDouble::finderInfo() const
{
    return FinderInfo(entry(kFinderInfoEntry).value_or(QByteArray()));
}

void AppleDouble::setFinderInfo(const FinderInfo &info)
{
    if (info.isZero())
        removeEntry(kFinderInfoEntry);
    else
        setEntry(kFinderInfoEntry, info.bytes());
}

std::optional<qint64> AppleDouble::creationDate() const
{
    const std::optional<QByteArray> dates = entry(kDatesEntry);
    if (!dates || dates->size() < 4)
        return std::nullopt;
    const quint32 raw = readU32(*dates, 0);
    if (raw == kUnknownDate)
        return std::nullopt;
    // The cast to signed makes dates before 2000 negative: 0xFFFFFFFF is -1, one second before
    // 2000, and gives 946684799.
    return qint64(qint32(raw)) + kSecondsFrom1970To2000;
}

void AppleDouble::setCreationDate(qint64 secondsSince1970)
{
    QByteArray dates = entry(kDatesEntry).value_or(QByteArray());
    // A missing or short entry is rebuilt as four unknown dates, while a full one keeps its other
    // three.
    if (dates.size() < kDatesSize) {
        dates.clear();
        for (int i = 0; i < kDatesSize / 4; ++i)
            appendBigEndian32(dates, kUnknownDate);
    }
    const qint64 since2000 = secondsSince1970 - kSecondsFrom1970To2000;
    // The lower limit is one above the minimum, whose bit pattern is 0x80000000 and would read
    // back as unknown. Dates out of range end at the nearest limit.
    const qint64 clamped = std::clamp<qint64>(since2000, std::numeric_limits<qint32>::min() + 1,
                                              std::numeric_limits<qint32>::max());
    qToBigEndian(quint32(qint32(clamped)), dates.data());
    setEntry(kDatesEntry, dates);
}

} // namespace sefrin
