#pragma once

// The AppleDouble version 2 side file that carries what a Mac file has besides its data: the
// resource fork, the Finder information (type, creator, flags), the creation date and, in an
// entry of our own, a custom icon. Big-endian header (magic 0x00051607, version 0x00020000,
// 16 filler bytes, entry count) followed by (id, offset, length) descriptors. parse() checks
// every bound against the bytes it is given, so a damaged side file is refused, never read
// beyond; serialize() writes a side file that parse() reads back.

#include <QByteArray>

#include <map>
#include <optional>

namespace sefrin {

// The 32 bytes of Finder information: type and creator codes, Finder flags and the rest,
// which is kept as it was read.
class FinderInfo {
public:
    static constexpr int kSize = 32;
    static constexpr quint16 kHasCustomIcon = 0x0400;

    FinderInfo();
    explicit FinderInfo(const QByteArray &bytes); // shorter input is padded with zero bytes

    QByteArray bytes() const { return m_bytes; }
    bool isZero() const;

    QByteArray type() const;    // 4 bytes, all zero when the file has no type
    QByteArray creator() const; // 4 bytes
    quint16 flags() const;
    void setType(const QByteArray &code);    // the first 4 bytes of code, zero-padded
    void setCreator(const QByteArray &code);
    void setFlags(quint16 flags);

    friend bool operator==(const FinderInfo &, const FinderInfo &) = default;

private:
    QByteArray m_bytes;
};

class AppleDouble {
public:
    static constexpr quint32 kMagic = 0x00051607;
    static constexpr quint32 kVersion = 0x00020000;
    static constexpr quint32 kResourceForkEntry = 2;
    static constexpr quint32 kDatesEntry = 8;
    static constexpr quint32 kFinderInfoEntry = 9;
    static constexpr quint32 kIconEntry = 0x53464943; // 'SFIC', our own: the custom icon data
    static constexpr int kHeaderSize = 26;
    static constexpr int kDescriptorSize = 12;

    // nullopt when the bytes are not a well-formed side file.
    static std::optional<AppleDouble> parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // Whether the side file would carry nothing worth keeping.
    bool isEmpty() const;

    std::optional<QByteArray> entry(quint32 id) const;
    void setEntry(quint32 id, const QByteArray &data);
    void removeEntry(quint32 id);

    QByteArray resourceFork() const; // empty when there is none
    void setResourceFork(const QByteArray &fork);

    FinderInfo finderInfo() const; // all zero when there is none
    void setFinderInfo(const FinderInfo &info);

    // Creation date in seconds since 1970-01-01 UTC; nullopt when none is recorded.
    std::optional<qint64> creationDate() const;
    void setCreationDate(qint64 secondsSince1970);

    friend bool operator==(const AppleDouble &, const AppleDouble &) = default;

private:
    std::map<quint32, QByteArray> m_entries;
};

} // namespace sefrin
