#pragma once

// The compressed patch container: the content's length as an unsigned 32-bit little-endian
// number, then one zlib stream (RFC 1950) as zlib's compress() writes it. decompress() checks
// the declared length against what deflate can reach from the stream's size before it
// allocates anything, and gives the content only when the stream expands to exactly that
// length. Each failure writes a console line and shows a critical alert (texts looked up in
// the strings table); the caller gets nothing and goes on.

#include <QByteArray>

#include <optional>

namespace sefrin {

class Console;
class Prompter;
class StringsTable;

class Compress {
public:
    static constexpr int kHeaderSize = 4;
    // Deflate expands at most 1032 bytes from one byte of stream (258 bytes for 2 bits).
    static constexpr qint64 kMaxDeflateRatio = 1032;

    Compress(Console &console, Prompter &prompter, const StringsTable &strings);

    // The 4 header bytes for length (little-endian).
    static QByteArray swapCompressDataLength(quint32 length);
    // A copy of the container whose first 4 bytes hold the length in the host's byte order.
    static QByteArray swapDecompressDataLength(const QByteArray &container);

    // A container of bytes; nullopt for a null input (silently) or when zlib fails.
    std::optional<QByteArray> compress(const std::optional<QByteArray> &bytes);
    // The content of a container; nullopt for a null input (silently) or a damaged container.
    std::optional<QByteArray> decompress(const std::optional<QByteArray> &container);

private:
    void report(const char *consoleLine, const char *title, const char *message);

    Console &m_console;
    Prompter &m_prompter;
    const StringsTable &m_strings;
};

} // namespace sefrin
