#pragma once

// A small RTF reader for the package's description (the TXT.rtf of Description.rtfd) and for
// reading a saved run log back. It keeps text and paragraphs, bold, italic, underline, font
// sizes and colours; reads \uN (skipping its fallback characters, as \ucN says) and \'hh
// (Windows code page 1252); and skips what it does not show: groups marked \*, the font table,
// style sheet, document information, pictures, headers, footers, field instructions, objects
// and attachments, and the bytes of \bin. Its input comes from outside: the input's size and
// the nesting of groups are bounded, and no input makes it recurse.

#include "richtext.h"

#include <QByteArray>

#include <optional>

namespace sefrin {

// The largest RTF text read; a description is a few kilobytes.
inline constexpr qsizetype kMaxRtfBytes = 16 * 1024 * 1024;
// The deepest nesting of groups read; writers nest a handful deep.
inline constexpr int kMaxRtfGroupDepth = 100;

// The document, or nullopt when the bytes do not begin as RTF ("{\rtf"), are longer than
// kMaxRtfBytes or nest groups deeper than kMaxRtfGroupDepth.
std::optional<RichDocument> readRtf(const QByteArray &bytes);

} // namespace sefrin
