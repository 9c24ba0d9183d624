/*
 * Finds a resource in a classic resource fork by walking from the header to the map, through its
 * type list to a reference entry, and from there to the data. All reads go through Bounded, which
 * turns an out-of-range position into nullopt. Positions are held in 64 bits, so sums of the
 * fork's 32-bit fields cannot wrap. Further checks keep the walk inside the map and data areas the
 * header declares, not just inside the fork.
 */
#include "resourcemap.h"

#include <QtEndian>

namespace sefrin {

namespace {

constexpr qint64 kHeaderSize = 16;
constexpr qint64 kMapFixedSize = 28; // header copy, handle, file ref, attributes, two offsets
constexpr qint64 kTypeEntrySize = 8;
constexpr qint64 kReferenceSize = 12;

// Big-endian reads that answer nullopt instead of reading past the bytes.
class Bounded {
public:
    explicit Bounded(const QByteArray &bytes) : m_bytes(bytes) {}

    bool holds(qint64 at, qint64 length) const
    {
        // Compares length with the space left instead of adding it to at, so large values cannot
        // overflow the sum.
        return at >= 0 && length >= 0 && at <= m_bytes.size() && length <= m_bytes.size() - at;
    }

    std::optional<quint32> u32(qint64 at) const
    {
        if (!holds(at, 4))
            return std::nullopt;
        return qFromBigEndian<quint32>(m_bytes.constData() + at);
    }

    std::optional<quint16> u16(qint64 at) const
    {
        if (!holds(at, 2))
            return std::nullopt;
        return qFromBigEndian<quint16>(m_bytes.constData() + at);
    }

    std::optional<quint32> u24(qint64 at) const
    {
        if (!holds(at, 3))
            return std::nullopt;
        const auto *p = reinterpret_cast<const uchar *>(m_bytes.constData() + at);
        return quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
    }

    std::optional<QByteArray> bytes(qint64 at, qint64 length) const
    {
        if (!holds(at, length))
            return std::nullopt;
        return m_bytes.mid(at, length);
    }

private:
    // Held by reference, so the bytes must outlive this reader.
    const QByteArray &m_bytes;
};

// The data of the resource whose reference entry is at reference.
std::optional<QByteArray> resourceData(const Bounded &fork, qint64 dataStart, qint64 dataLength,
                                       qint64 reference)
{
    // id (2 bytes), name offset (2), attributes (1), then the data offset (3)
    const std::optional<quint32> offset = fork.u24(reference + 5);
    // The caller has ensured dataLength is at least 4, so the subtraction is not negative. With
    // dataLength 100, an offset of 90 leaves 100 - 4 - 90 = 6 bytes, and a longer resource is
    // refused below.
    if (!offset || *offset > dataLength - 4)
        return std::nullopt;
    const std::optional<quint32> length = fork.u32(dataStart + *offset);
    if (!length || *length > dataLength - 4 - *offset)
        return std::nullopt;
    return fork.bytes(dataStart + *offset + 4, *length);
}

} // namespace

std::optional<QByteArray> firstResourceOfType(const QByteArray &bytes, const QByteArray &type)
{
    const Bounded fork(bytes);
    const std::optional<quint32> dataStart = fork.u32(0);
    const std::optional<quint32> mapStart = fork.u32(4);
    const std::optional<quint32> dataLength = fork.u32(8);
    const std::optional<quint32> mapLength = fork.u32(12);
    // The optionals are tested first because the later conditions dereference them.
    if (!dataStart || !mapStart || !dataLength || !mapLength || type.size() != 4
        || *dataStart < kHeaderSize || *dataLength < 4 || !fork.holds(*dataStart, *dataLength)
        || *mapLength < kMapFixedSize || !fork.holds(*mapStart, *mapLength))
        return std::nullopt;

    const std::optional<quint16> typeListOffset = fork.u16(*mapStart + 24);
    if (!typeListOffset || *typeListOffset + 2 > qint64(*mapLength))
        return std::nullopt;
    // With the map at 256 and a type list offset of 28, the list starts at 284 and its first entry
    // at 286, after the two-byte count.
    const qint64 typeList = qint64(*mapStart) + *typeListOffset;
    const qint64 mapEnd = qint64(*mapStart) + *mapLength;
    const std::optional<quint16> typesLessOne = fork.u16(typeList);
    // The count is stored less one: 0 means one type, and 0xFFFF stands for an empty list.
    if (!typesLessOne || *typesLessOne == 0xFFFF)
        return std::nullopt;

    for (qint64 t = 0; t <= *typesLessOne; ++t) {
        const qint64 entry = typeList + 2 + t * kTypeEntrySize;
        if (entry + kTypeEntrySize > mapEnd)
            return std::nullopt;
        if (fork.bytes(entry, 4) != type)
            continue;
        const std::optional<quint16> referenceOffset = fork.u16(entry + 6);
        if (!referenceOffset)
            return std::nullopt;
        // The offset counts from the start of the type list, not of the map: with the list at 284
        // and an offset of 10, the reference is at 294.
        const qint64 reference = typeList + *referenceOffset;
        if (reference + kReferenceSize > mapEnd)
            return std::nullopt;
        return resourceData(fork, *dataStart, *dataLength, reference);
    }
    return std::nullopt;
}

} // namespace sefrin
