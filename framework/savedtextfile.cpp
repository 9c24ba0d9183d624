#include "savedtextfile.h"

#include <QSaveFile>

namespace {

bool fail(QSaveFile &file, QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    file.cancelWriting();
    return false;
}

} // namespace

bool saveTextFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Qt's write buffer drops the error of a short write (a full disk) and then commits the cut
    // file; unbuffered, write() reports the bytes that reached the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file, error, file.errorString());
    if (file.write(bytes) != bytes.size())
        return fail(file, error, file.errorString());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
