#pragma once

// Writes Qt values as an XML property list with libplist: the inverse of the applier's
// readPropertyList (a QVariantMap is a dictionary, QVariantList an array, QString a string,
// integers an integer, double a real, bool a boolean, QDateTime a date, QByteArray data).

#include <QByteArray>
#include <QVariantMap>

namespace sefrin::fixtures {

QByteArray writePropertyList(const QVariantMap &root);

} // namespace sefrin::fixtures
