#pragma once

// The compressed patch container: the content's length as an unsigned 32-bit little-endian
// number, then one zlib stream (RFC 1950) as zlib's compress() writes it. decompress() checks
// the declared length before it expands anything: against what deflate can reach from the
// stream's size, against what the caller's file can need, and against the most content held
// in memory. It expands in steps, so memory grows only as the stream really expands, and gives
// the content only when the stream expands to exactly the declared length. Each failure writes
// a console line and shows a critical alert (texts looked up in the strings table); the caller
// gets nothing and goes on.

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
    // The most content a container may hold: it is held in memory whole.
    static constexpr qint64 kMaxContentBytes = qint64(1) << 30;

    // The most a patch of a file of fileBytes can need: a difference holds each line of the old
    // file and each line of the new one at most once, each with its mark, so four times the file
    // when the new one is as large, and room for growth; never more than kMaxContentBytes.
    static qint64 mostForPatchOf(qint64 fileBytes);

    Compress(Console &console, Prompter &prompter, const StringsTable &strings);

    // The 4 header bytes for length (little-endian).
    static QByteArray swapCompressDataLength(quint32 length);
    // A copy of the container whose first 4 bytes hold the length in the host's byte order.
    static QByteArray swapDecompressDataLength(const QByteArray &container);

    // A container of bytes; nullopt for a null input (silently) or when zlib fails.
    std::optional<QByteArray> compress(const std::optional<QByteArray> &bytes);
    // The content of a container; nullopt for a null input (silently), a damaged container or
    // one that declares more than mostBytes.
    std::optional<QByteArray> decompress(const std::optional<QByteArray> &container,
                                         qint64 mostBytes = kMaxContentBytes);

private:
    void report(const char *consoleLine, const char *title, const char *message);

    Console &m_console;
    Prompter &m_prompter;
    const StringsTable &m_strings;
};

} // namespace sefrin
