#pragma once

// A reader of the classic resource fork layout: a 16-byte header (data offset, map offset,
// data length, map length), the resource data (each a 4-byte length and its bytes) and the
// map (type list, reference lists, names). Every offset and length is checked against the
// fork before it is used, so a damaged fork gives nothing, never a read beyond it.

#include <QByteArray>

#include <optional>

namespace sefrin {

// The data of the first resource of the four-character type in fork (the first reference in
// that type's list), or nullopt when the fork holds none or is not a well-formed resource fork.
std::optional<QByteArray> firstResourceOfType(const QByteArray &fork, const QByteArray &type);

} // namespace sefrin
