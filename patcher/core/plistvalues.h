#pragma once

// How the applier reads the values of its property lists. A flag is on only when the value is
// a string exactly equal to its "on" text ("YES" or "1"); a count is an integer, a whole real,
// or the text of a decimal integer, anything else counting as 0; texts are taken as they are,
// case and blanks included. List entries are keys made of a prefix and a number from 1.

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace sefrin {

bool plistFlag(const QVariantMap &map, const QString &key, const QString &onText);

qint64 plistCount(const QVariantMap &map, const QString &key);

// The string at key; nullopt when absent or not a string.
std::optional<QString> plistText(const QVariantMap &map, const QString &key);

// The dictionary at key; nullopt when absent or not a dictionary.
std::optional<QVariantMap> plistDictionary(const QVariantMap &map, const QString &key);

// The date at key; nullopt when absent or not a date.
std::optional<QDateTime> plistDate(const QVariantMap &map, const QString &key);

// The integer at key (a property-list number); nullopt when absent or not a number.
std::optional<qint64> plistNumber(const QVariantMap &map, const QString &key);

// "File%d", "Special%d", "Script%d", "Patch%d": the prefix and the number in decimal.
QString entryKey(const QString &prefix, qint64 number);

} // namespace sefrin
