#pragma once

// Appends whole numbers in big-endian byte order, as the Mac's side files and resource forks
// store them.

#include <QByteArray>
#include <QtEndian>

namespace sefrin {

inline void appendBigEndian32(QByteArray &out, quint32 value)
{
    char raw[4];
    qToBigEndian(value, raw);
    out.append(raw, 4);
}

inline void appendBigEndian16(QByteArray &out, quint16 value)
{
    char raw[2];
    qToBigEndian(value, raw);
    out.append(raw, 2);
}

} // namespace sefrin
