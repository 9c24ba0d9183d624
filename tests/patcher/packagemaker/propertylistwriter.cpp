/*
 * Converts a tree of QVariant values into an XML property list through libplist.
 * writePropertyList() has toNode() build the node tree recursively, serialises it and frees it.
 * Types without a case of their own become strings.
 */
#include "propertylistwriter.h"

#include "propertylist.h"

#include <QDateTime>
#include <QVariantList>

#include <plist/plist.h>

#include <cstdlib>

namespace sefrin::fixtures {

namespace {

// The caller owns the returned node; adding it to a dictionary or array passes it to that
// container.
plist_t toNode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), toNode(it.value()));
        return dict;
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList())
            plist_array_append_item(array, toNode(item));
        return array;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::QDateTime: {
        // Shifts Unix time to the property-list epoch. A remainder of 1500 ms becomes 1 second and
        // 500000 microseconds.
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch()
            - kPropertyListEpochOffset * 1000;
        return plist_new_date(int32_t(ms / 1000), int32_t(ms % 1000) * 1000);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

QByteArray writePropertyList(const QVariantMap &root)
{
    plist_t node = toNode(root);
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    // Copies the text before libplist's buffer is released; freeing the root also frees its
    // children.
    const QByteArray bytes(xml, qsizetype(length));
    plist_to_xml_free(xml);
    plist_free(node);
    return bytes;
}

} // namespace sefrin::fixtures
