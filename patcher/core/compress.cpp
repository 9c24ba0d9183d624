#include "compress.h"

#include "console.h"
#include "localizedtext.h"
#include "prompter.h"
#include "stringstable.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace sefrin {

namespace {

constexpr double kMaxLength = 4294967295.0;

// A patch may hold this much more than four times the file it changes: the lines it adds.
constexpr qint64 kPatchGrowthBytes = qint64(64) << 20;
constexpr qint64 kPatchBytesPerFileByte = 4;
// The first room given to the expansion; it doubles as the stream fills it.
constexpr qint64 kFirstRoom = qint64(64) << 10;

enum class Expansion {
    Done,
    Corrupt,   // not one stream of exactly the declared length
    NoMemory,
};

// Closes a zlib stream opened for inflating when it goes out of scope.
struct Inflater {
    z_stream stream{};
    bool open = inflateInit(&stream) == Z_OK;
    ~Inflater()
    {
        if (open)
            inflateEnd(&stream);
    }
};

// Expands stream into out in steps: the room doubles as the expansion fills it, up to one byte
// more than declared, so that memory grows with what the stream really holds and a stream
// that expands past declared is seen.
Expansion inflateInSteps(QByteArrayView stream, quint32 declared, QByteArray &out)
{
    Inflater inflater;
    if (!inflater.open)
        return Expansion::NoMemory;
    z_stream &z = inflater.stream;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.data()));
    z.avail_in = uInt(stream.size());
    const qint64 limit = qint64(declared) + 1;
    qint64 produced = 0;
    for (;;) {
        if (produced == out.size()) {
            if (produced == limit)
                return Expansion::Corrupt;
            out.resize(qsizetype(std::min(limit, std::max(kFirstRoom, produced * 2))));
        }
        z.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        z.avail_out = uInt(out.size() - produced);
        const int status = inflate(&z, Z_NO_FLUSH);
        produced = out.size() - z.avail_out;
        if (status == Z_STREAM_END) {
            out.truncate(qsizetype(produced));
            return produced == declared ? Expansion::Done : Expansion::Corrupt;
        }
        if (status == Z_MEM_ERROR)
            return Expansion::NoMemory;
        // No progress with room left: the stream ends before its end.
        if ((status != Z_OK && status != Z_BUF_ERROR) || (status == Z_BUF_ERROR && z.avail_out != 0))
            return Expansion::Corrupt;
    }
}

// The room compress() is given beyond the header: n * 1.001 + 12, within the header's range.
quint32 outputRoom(qint64 n)
{
    const double room = std::clamp(double(n) * 1.001 + 12.0, 0.0, kMaxLength);
    return quint32(room);
}

} // namespace

qint64 Compress::mostForPatchOf(qint64 fileBytes)
{
    return std::min(kMaxContentBytes, fileBytes * kPatchBytesPerFileByte + kPatchGrowthBytes);
}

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

std::optional<QByteArray> Compress::decompress(const std::optional<QByteArray> &container,
                                               qint64 mostBytes)
{
    if (!container)
        return std::nullopt;
    const auto corrupt = [this] {
        report("Error decompressing: Corrupt Data!", "Error decompressing", "Corrupt Data!");
        return std::nullopt;
    };
    const auto noMemory = [this] {
        report("Error decompressing: Memory Error!", "Error decompressing", "Memory Error!");
        return std::nullopt;
    };
    if (container->size() < kHeaderSize)
        return corrupt();
    quint32 declared = 0;
    std::memcpy(&declared, swapDecompressDataLength(container->left(kHeaderSize)).constData(),
                kHeaderSize);
    const QByteArrayView stream = QByteArrayView(*container).sliced(kHeaderSize);
    if (qint64(declared) > stream.size() * kMaxDeflateRatio)
        return corrupt();
    if (qint64(declared) > kMaxContentBytes)
        return noMemory();
    if (qint64(declared) > mostBytes)
        return corrupt();
    QByteArray out;
    try {
        switch (inflateInSteps(stream, declared, out)) {
        case Expansion::Done:
            return out;
        case Expansion::Corrupt:
            return corrupt();
        case Expansion::NoMemory:
            break;
        }
    } catch (const std::bad_alloc &) {
    }
    return noMemory();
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
