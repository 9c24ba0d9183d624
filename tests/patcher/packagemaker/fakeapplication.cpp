/*
 * Turns a FakeApplication, a list of files held in memory, into real files and folders and reads
 * such a tree back into the same form, so that tests can compare trees by value. Data goes into
 * the file itself, while the resource fork, type, creator and creation date go into an AppleDouble
 * side file next to it. Reading folds each side file into its owner and sorts by path, which makes
 * two reads comparable whatever the order on disk.
 */
#include "fakeapplication.h"

#include "appledouble.h"
#include "forkpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace sefrin::fixtures {

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Tells a file that cannot be opened, which gives nullopt, from an empty one, which gives empty
// bytes.
std::optional<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

FakeFile readFakeFile(const QString &path, const QString &inside)
{
    FakeFile file;
    file.path = inside;
    file.data = readBytes(path).value_or(QByteArray());
    struct stat st;
    // lstat describes a link itself, while the data above is read through it. The mask drops the
    // kind of file and keeps the permissions and set-id bits.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        file.mode = st.st_mode & 07777;
    if (const std::optional<QByteArray> side = readBytes(sideFilePath(path))) {
        // A side file that cannot be parsed reads as one without fork, codes or date.
        const AppleDouble sides = AppleDouble::parse(*side).value_or(AppleDouble());
        file.resourceFork = sides.resourceFork();
        const FinderInfo info = sides.finderInfo();
        // Four zero bytes mean that no code was set, so the field keeps its default.
        if (info.type() != QByteArray(4, '\0'))
            file.type = info.type();
        if (info.creator() != QByteArray(4, '\0'))
            file.creator = info.creator();
        if (const std::optional<qint64> created = sides.creationDate())
            file.created = QDateTime::fromSecsSinceEpoch(*created, Qt::UTC);
    }
    return file;
}

} // namespace

// The pointer leads into files and is valid only until that list changes; null when no path
// matches exactly.
const FakeFile *FakeApplication::file(const QString &path) const
{
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const FakeFile &f) { return f.path == path; });
    return found == files.end() ? nullptr : &*found;
}

void PrintTo(const FakeFile &file, std::ostream *out)
{
    *out << "{" << file.path.toStdString() << " data \"" << file.data.toStdString() << "\" fork \""
         << file.resourceFork.toStdString() << "\" mode " << std::oct << file.mode << std::dec
         << " type \"" << file.type.toStdString() << "\" creator \"" << file.creator.toStdString()
         << "\" created " << file.created.toString(Qt::ISODate).toStdString() << "}";
}

void PrintTo(const FakeApplication &app, std::ostream *out)
{
    *out << app.name.toStdString() << ":";
    for (const FakeFile &file : app.files) {
        *out << "\n  ";
        PrintTo(file, out);
    }
}

bool writeFakeFile(const FakeFile &file, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !writeBytes(path, file.data))
        return false;
    AppleDouble sides;
    sides.setResourceFork(file.resourceFork);
    FinderInfo info;
    info.setType(file.type);
    info.setCreator(file.creator);
    sides.setFinderInfo(info);
    if (file.created.isValid())
        sides.setCreationDate(file.created.toSecsSinceEpoch());
    if (!sides.isEmpty() && !writeBytes(sideFilePath(path), sides.serialize()))
        return false;
    // After the writing, so a read-only mode cannot block it, and explicit, so the umask has no
    // part in it.
    if (::chmod(QFile::encodeName(path).constData(), file.mode) != 0)
        return false;
    // Last, as writing data would change the time. The file is opened again here, so its mode must
    // let the caller read and write it.
    if (file.modified.isValid()) {
        QFile written(path);
        if (!written.open(QIODevice::ReadWrite)
            || !written.setFileTime(file.modified, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

QString writeApplication(const FakeApplication &app, const QString &folder)
{
    const QString path = folder + u'/' + app.name;
    for (const FakeFile &file : app.files) {
        // Other paths begin with a slash: "/Contents/x" in "/t/A.app" becomes
        // "/t/A.app/Contents/x".
        const QString target = file.path == u"." ? path : path + file.path;
        if (!writeFakeFile(file, target))
            return QString();
    }
    if (app.files.empty())
        QDir().mkpath(path);
    return path;
}

std::optional<FakeApplication> readApplication(const QString &path)
{
    const QFileInfo top(path);
    if (!top.exists())
        return std::nullopt;
    FakeApplication app;
    app.name = top.fileName();
    if (!top.isDir()) {
        app.files.push_back(readFakeFile(path, QStringLiteral(".")));
        return app;
    }
    // Linked folders are not entered, and folders without files leave no trace in the result.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!isSideFileName(QFileInfo(file).fileName()))
            app.files.push_back(readFakeFile(file, file.mid(path.size())));
    }
    std::sort(app.files.begin(), app.files.end(),
              [](const FakeFile &a, const FakeFile &b) { return a.path < b.path; });
    return app;
}

} // namespace sefrin::fixtures
