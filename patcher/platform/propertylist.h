#pragma once

// Property lists (XML or binary) read with libplist into Qt values: a dictionary is a
// QVariantMap, an array a QVariantList, a string a QString, an integer a qlonglong, a real a
// double, a boolean a bool, a date a QDateTime (UTC), data a QByteArray. Input is bounded in
// size and nesting depth before it reaches the parser.

#include <QByteArray>
#include <QVariantMap>

#include <optional>

namespace sefrin {

inline constexpr qint64 kMaxPropertyListBytes = 16 * 1024 * 1024;
inline constexpr int kMaxPropertyListDepth = 32;

// The dictionary at the root of bytes; nullopt when bytes are not a property list, are too
// large or too deep, or hold something other than a dictionary at the root.
std::optional<QVariantMap> readPropertyList(const QByteArray &bytes);

// The seconds between 1970-01-01 and 2001-01-01 UTC, where property-list dates count from.
inline constexpr qint64 kPropertyListEpochOffset = 978307200;

} // namespace sefrin
