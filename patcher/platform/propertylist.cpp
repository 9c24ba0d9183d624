/*
 * Parses a property list with libplist and copies it into Qt values. readPropertyList checks the
 * size, and for XML the nesting, then has the library build a node tree and converts it
 * recursively from the root. Every converter passes a failure upwards, so one unsupported node
 * rejects the whole list instead of leaving a gap. The result shares nothing with the tree, which
 * is freed on return.
 */
#include "propertylist.h"

#include <QDateTime>
#include <QVariantList>

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace sefrin {

namespace {

// Freeing a node frees its children too, so only the root belongs in a handle; nodes fetched from
// a dictionary or array are borrowed from it.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

std::optional<QVariant> toVariant(plist_t node, int depth);

// Fails as a whole if one value fails. The iterator and each key are allocated by libplist for the
// caller, so every way out of the loop has to free them.
std::optional<QVariant> dictionaryToVariant(plist_t node, int depth)
{
    QVariantMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return std::nullopt;
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        // A null value marks the end of the dictionary.
        if (!value) {
            std::free(key);
            break;
        }
        const QString name = QString::fromUtf8(key ? key : "");
        std::free(key);
        std::optional<QVariant> converted = toVariant(value, depth + 1);
        if (!converted) {
            std::free(iter);
            return std::nullopt;
        }
        map.insert(name, *converted);
    }
    std::free(iter);
    return map;
}

std::optional<QVariant> arrayToVariant(plist_t node, int depth)
{
    QVariantList list;
    const uint32_t size = plist_array_get_size(node);
    for (uint32_t i = 0; i < size; ++i) {
        std::optional<QVariant> converted = toVariant(plist_array_get_item(node, i), depth + 1);
        if (!converted)
            return std::nullopt;
        list.append(*converted);
    }
    return list;
}

// Depth counts from 0 at the root, so a value inside 32 nested containers has depth 32 and is
// accepted, while one level further is refused. The null check also covers a failed array lookup.
std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (!node || depth > kMaxPropertyListDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictionaryToVariant(node, depth);
    case PLIST_ARRAY:
        return arrayToVariant(node, depth);
    case PLIST_STRING: {
        uint64_t length = 0;
        const char *text = plist_get_string_ptr(node, &length);
        // The pointer belongs to the node; fromUtf8 copies the text, so the string outlives the
        // tree.
        return QString::fromUtf8(text ? text : "", text ? qsizetype(length) : 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return QVariant(qlonglong(value)); // negative integers are stored two's complement
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // Widened to 64 bits before the arithmetic, which would overflow 32. With 1 second and
        // 500000 microseconds this is (1 + 978307200) * 1000 + 500 = 978307201500 ms.
        const qint64 ms = (qint64(seconds) + kPropertyListEpochOffset) * 1000 + microseconds / 1000;
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char *data = plist_get_data_ptr(node, &length);
        return QByteArray(data ? data : "", data ? qsizetype(length) : 0);
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return QVariant(qlonglong(value));
    }
    default:
        return std::nullopt;
    }
}

// Whether the <dict> and <array> elements of an XML text nest no deeper than the bound: a
// cheap guard that keeps a hostile file from driving the parser's recursion deep.
bool nestingWithinBound(const QByteArray &bytes)
{
    const auto opensContainer = [&](qsizetype at) {
        return bytes.mid(at, 5) == "<dict" || bytes.mid(at, 6) == "<array";
    };
    const auto closesContainer = [&](qsizetype at) {
        return bytes.mid(at, 6) == "</dict" || bytes.mid(at, 7) == "</array";
    };
    int depth = 0;
    for (qsizetype at = bytes.indexOf('<'); at >= 0; at = bytes.indexOf('<', at + 1)) {
        if (closesContainer(at)) {
            // Stops at zero so that stray closing tags cannot build up a negative depth that would
            // let later tags nest beyond the bound.
            depth = std::max(0, depth - 1);
        } else if (opensContainer(at)) {
            const qsizetype close = bytes.indexOf('>', at);
            // A self-closing element such as <dict/> has no closing tag to lower the depth again,
            // so it is not counted.
            const bool empty = close > 0 && bytes[close - 1] == '/';
            if (!empty && ++depth > kMaxPropertyListDepth)
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<QVariantMap> readPropertyList(const QByteArray &bytes)
{
    // The size bound also keeps the casts to uint32_t below from losing bits.
    if (bytes.isEmpty() || bytes.size() > kMaxPropertyListBytes)
        return std::nullopt;
    const bool binary = plist_is_binary(bytes.constData(), uint32_t(bytes.size())) != 0;
    if (!binary && !nestingWithinBound(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    // Owns the tree from here on, so each return below frees it; a null root is not passed to
    // plist_free.
    const PlistHandle handle(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    const std::optional<QVariant> converted = toVariant(root, 0);
    if (!converted)
        return std::nullopt;
    return converted->toMap();
}

} // namespace sefrin
