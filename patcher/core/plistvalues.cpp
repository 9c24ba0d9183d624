/*
 * Reads typed values out of property-list maps without ever failing loudly: a missing key or a
 * wrong type becomes false, 0 or nullopt. The optional readers share one lookup that demands the
 * exact stored type, while the count reader accepts several types and converts them itself.
 */
#include "plistvalues.h"

#include <cmath>
#include <limits>

namespace sefrin {

namespace {

bool isDecimalInteger(const QString &text)
{
    const qsizetype start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (text.size() == start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

// The value at key when it has the type, else null.
const QVariant *valueOfType(const QVariantMap &map, const QString &key, QMetaType::Type type)
{
    // The type must match exactly, with no conversion by QVariant. The pointer returned refers
    // into map, so it holds only while map is alive and unchanged.
    const auto found = map.constFind(key);
    return found != map.constEnd() && found->typeId() == type ? &*found : nullptr;
}

} // namespace

bool plistFlag(const QVariantMap &map, const QString &key, const QString &onText)
{
    const std::optional<QString> value = plistText(map, key);
    return value && *value == onText;
}

qint64 plistCount(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // The limit as a double rounds up to 2^63, so the strict comparison keeps out the first
        // value that would overflow the cast. NaN and infinities count as 0.
        const bool inRange = std::isfinite(number)
            && std::abs(number) < double(std::numeric_limits<qint64>::max());
        return inRange ? qint64(number) : 0;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        bool ok = false;
        const qint64 number = text.toLongLong(&ok, 10);
        // toLongLong ignores blanks around the number, so the second test is what refuses them:
        // "+12" gives 12, " 12" gives 0. Text beyond the 64-bit range clears ok and also gives 0.
        return ok && isDecimalInteger(text) ? number : 0;
    }
    default:
        return 0;
    }
}

std::optional<QString> plistText(const QVariantMap &map, const QString &key)
{
    const QVariant *value = valueOfType(map, key, QMetaType::QString);
    return value ? std::optional(value->toString()) : std::nullopt;
}

std::optional<QVariantMap> plistDictionary(const QVariantMap &map, const QString &key)
{
    const QVariant *value = valueOfType(map, key, QMetaType::QVariantMap);
    return value ? std::optional(value->toMap()) : std::nullopt;
}

std::optional<QDateTime> plistDate(const QVariantMap &map, const QString &key)
{
    const QVariant *value = valueOfType(map, key, QMetaType::QDateTime);
    return value ? std::optional(value->toDateTime()) : std::nullopt;
}

std::optional<qint64> plistNumber(const QVariantMap &map, const QString &key)
{
    const QVariant *value = valueOfType(map, key, QMetaType::LongLong);
    return value ? std::optional(value->toLongLong()) : std::nullopt;
}

QString entryKey(const QString &prefix, qint64 number)
{
    return prefix + QString::number(number);
}

} // namespace sefrin
