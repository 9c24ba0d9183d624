#include "patcher/core/compress.h"

#include "patcher/core/localizedtext.h"
#include "patcher/platform/console.h"
#include "patcher/platform/prompter.h"
#include "patcher/platform/stringstable.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace sefrin {

namespace {

constexpr double kMaxLength = 4294967295.0;

// The room compress() is given beyond the header: n * 1.001 + 12, within the header's range.
quint32 outputRoom(qint64 n)
{
    const double room = std::clamp(double(n) * 1.001 + 12.0, 0.0, kMaxLength);
    return quint32(room);
}

} // namespace

Compress::Compress(Console &console, Prompter &prompter, const StringsTable &strings)
    : m_console(console), m_prompter(prompter), m_strings(strings)
{
}

QByteArray Compress::swapCompressDataLength(quint32 length)
{
    QByteArray header(kHeaderSize, '\0');
    qToLittleEndian(length, header.data());
    return header;
}

QByteArray Compress::swapDecompressDataLength(const QByteArray &container)
{
    QByteArray copy = container;
    if (copy.size() >= kHeaderSize) {
        const quint32 length = qFromLittleEndian<quint32>(copy.constData());
        std::memcpy(copy.data(), &length, kHeaderSize);
    }
    return copy;
}

std::optional<QByteArray> Compress::compress(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    const qint64 n = bytes->size();
    if (double(n) > kMaxLength) {
        report("Error compressing : Memory Error!", "Error compressing", "Memory Error!");
        return std::nullopt;
    }
    try {
        uLongf room = outputRoom(n);
        QByteArray out = swapCompressDataLength(quint32(n));
        out.resize(kHeaderSize + qsizetype(room), '\0');
        const int status = ::compress(reinterpret_cast<Bytef *>(out.data() + kHeaderSize), &room,
                                      reinterpret_cast<const Bytef *>(bytes->constData()), uLong(n));
        if (status == Z_OK) {
            out.resize(kHeaderSize + qsizetype(room));
            return out;
        }
    } catch (const std::bad_alloc &) {
    }
    report("Error compressing : Memory Error!", "Error compressing", "Memory Error!");
    return std::nullopt;
}

std::optional<QByteArray> Compress::decompress(const std::optional<QByteArray> &container)
{
    if (!container)
        return std::nullopt;
    const auto corrupt = [this] {
        report("Error decompressing: Corrupt Data!", "Error decompressing", "Corrupt Data!");
        return std::nullopt;
    };
    if (container->size() < kHeaderSize)
        return corrupt();
    quint32 declared = 0;
    std::memcpy(&declared, swapDecompressDataLength(container->left(kHeaderSize)).constData(),
                kHeaderSize);
    const qint64 streamSize = container->size() - kHeaderSize;
    if (qint64(declared) > streamSize * kMaxDeflateRatio)
        return corrupt();
    try {
        QByteArray out(qsizetype(declared), '\0');
        uLongf length = declared;
        const int status =
            ::uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                         reinterpret_cast<const Bytef *>(container->constData() + kHeaderSize),
                         uLong(streamSize));
        if (status == Z_DATA_ERROR || (status == Z_OK && length != declared))
            return corrupt();
        if (status == Z_OK)
            return out;
    } catch (const std::bad_alloc &) {
    }
    report("Error decompressing: Memory Error!", "Error decompressing", "Memory Error!");
    return std::nullopt;
}

void Compress::report(const char *consoleLine, const char *title, const char *message)
{
    m_console.line(QString::fromLatin1(consoleLine));
    Alert alert;
    alert.style = AlertStyle::Critical;
    alert.title = localizedText(m_strings, title);
    alert.message = localizedText(m_strings, message);
    alert.buttons = {localizedText(m_strings, "OK")};
    m_prompter.ask(alert);
}

} // namespace sefrin
