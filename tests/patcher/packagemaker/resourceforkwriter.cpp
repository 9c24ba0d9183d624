#include "resourceforkwriter.h"

#include "bigendian.h"

#include <map>

namespace sefrin::fixtures {

namespace {

constexpr quint32 kDataStart = 256; // the header's 16 bytes, then the conventional gap

} // namespace

QByteArray writeResourceFork(const std::vector<Resource> &resources)
{
    QByteArray data;
    std::map<QByteArray, std::vector<std::pair<const Resource *, quint32>>> byType;
    for (const Resource &resource : resources) {
        byType[resource.type.left(4)].push_back({&resource, quint32(data.size())});
        appendBigEndian32(data, quint32(resource.data.size()));
        data.append(resource.data);
    }

    // Type list: count - 1, then (type, count - 1, offset of its references from the list).
    QByteArray typeList;
    appendBigEndian16(typeList, quint16(byType.size() - 1));
    quint16 referenceOffset = quint16(2 + 8 * byType.size());
    QByteArray references;
    for (const auto &[type, list] : byType) {
        typeList.append(type);
        appendBigEndian16(typeList, quint16(list.size() - 1));
        appendBigEndian16(typeList, quint16(referenceOffset + references.size()));
        for (const auto &[resource, offset] : list) {
            appendBigEndian16(references, quint16(resource->id));
            appendBigEndian16(references, 0xFFFF); // no name
            appendBigEndian32(references, offset & 0x00FFFFFF); // attributes 0, then the data offset
            appendBigEndian32(references, 0);
        }
    }

    const quint32 mapStart = kDataStart + quint32(data.size());
    QByteArray map(16, '\0'); // the header's copy
    appendBigEndian32(map, 0);        // next map handle
    appendBigEndian16(map, 0);        // file reference
    appendBigEndian16(map, 0);        // attributes
    appendBigEndian16(map, 28);       // type list offset, from the map's start
    appendBigEndian16(map, quint16(28 + typeList.size() + references.size())); // name list offset
    map.append(typeList);
    map.append(references);

    QByteArray fork;
    appendBigEndian32(fork, kDataStart);
    appendBigEndian32(fork, mapStart);
    appendBigEndian32(fork, quint32(data.size()));
    appendBigEndian32(fork, quint32(map.size()));
    fork.append(QByteArray(kDataStart - 16, '\0'));
    fork.append(data);
    fork.append(map);
    return fork;
}

} // namespace sefrin::fixtures
