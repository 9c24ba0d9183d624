/*
 * Lays out a temporary folder for one test, reads and writes files by paths relative to it, and
 * bundles the bench's members into the services that the code under test takes.
 */
#include "patcherbench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace sefrin::testing {

// The run folder uses the real file system even when the test hands in another, so its changes do
// not count towards a planned failure.
PatcherBench::PatcherBench(FileSystem *fileSystem)
    : fileSystem(fileSystem ? *fileSystem : realFileSystem),
      runFolder(realFileSystem, root.path())
{
    QDir().mkpath(resources());
    QDir().mkpath(path(QStringLiteral("home")));
}

QString PatcherBench::path(const QString &relative) const
{
    return root.path() + u'/' + relative;
}

void PatcherBench::write(const QString &relative, const QByteArray &bytes, quint32 mode) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    // Closing writes out what is still buffered. The mode is set afterwards by chmod(), which
    // ignores the umask and also covers a file that already existed.
    out.close();
    ::chmod(QFile::encodeName(file).constData(), mode);
}

QByteArray PatcherBench::read(const QString &relative) const
{
    QFile in(path(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void PatcherBench::installPrebindingTool(const QByteArray &script) const
{
    write(QStringLiteral("Resources/tools/redo_prebinding/redo_prebinding"), script, 0755);
}

PlatformServices PatcherBench::services()
{
    // The state folder is only named here; unlike resources and home, the constructor does not
    // make it.
    return PlatformServices{fileSystem, processes, console, prompter, strings, runFolder,
                            sleeper, resources(), path(QStringLiteral("home")), stateFolder()};
}

} // namespace sefrin::testing
