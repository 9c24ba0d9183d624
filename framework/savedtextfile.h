#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole new content of the file at path, atomically: the bytes go to a
// temporary file beside it, which replaces the old file only once every byte has been written.
// A failed write (no folder, no permission, a full disk) leaves the old file as it was, returns
// false and, when error is given, puts the system's reason there.
bool saveTextFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
