#pragma once

// Writes a classic resource fork (header, data, map with one type list and reference lists),
// the layout the applier's resource-map reader takes apart.

#include <QByteArray>

#include <vector>

namespace sefrin::fixtures {

struct Resource {
    QByteArray type; // four characters
    qint16 id = 128;
    QByteArray data;
};

QByteArray writeResourceFork(const std::vector<Resource> &resources);

} // namespace sefrin::fixtures
