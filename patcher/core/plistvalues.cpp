#include "patcher/core/plistvalues.h"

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
        const bool inRange = std::isfinite(number)
            && std::abs(number) < double(std::numeric_limits<qint64>::max());
        return inRange ? qint64(number) : 0;
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        bool ok = false;
        const qint64 number = text.toLongLong(&ok, 10);
        return ok && isDecimalInteger(text) ? number : 0;
    }
    default:
        return 0;
    }
}

std::optional<QString> plistText(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

std::optional<QVariantMap> plistDictionary(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return found->toMap();
}

std::optional<QDateTime> plistDate(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd() || found->typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return found->toDateTime();
}

std::optional<qint64> plistNumber(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd())
        return std::nullopt;
    if (found->typeId() == QMetaType::LongLong || found->typeId() == QMetaType::Int)
        return found->toLongLong();
    return std::nullopt;
}

QString entryKey(const QString &prefix, qint64 number)
{
    return prefix + QString::number(number);
}

} // namespace sefrin
