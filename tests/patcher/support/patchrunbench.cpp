/*
 * Drives a patch run from start to end: writes a package and its tool, installs an application,
 * loads the preferences and launches the controller on it.
 */
#include "patchrunbench.h"

#include <QFile>

namespace sefrin::testing {

PatchRunBench::PatchRunBench(FileSystem *fileSystem)
    : bench(fileSystem),
      files(bench.services()),
      controller(bench.services(), view, solver)
{
    // Child processes inherit this variable, and scriptLog() reads the file it names.
    qputenv("SEFRIN_SCRIPT_LOG", QFile::encodeName(bench.path(QStringLiteral("scripts.log"))));
}

bool PatchRunBench::writePackage(fixtures::PackageSpec spec)
{
    // The spec is a copy, so the caller's own stays unchanged.
    spec.unprebound = fixtures::fakeUnprebinding;
    written = fixtures::writePackage(spec, bench.resources());
    bench.installPrebindingTool(fixtures::fakePrebindingToolScript());
    return written.has_value();
}

QString PatchRunBench::install(const fixtures::FakeApplication &app)
{
    return fixtures::writeApplication(app, applications());
}

void PatchRunBench::launch(const QString &path)
{
    QString error;
    // When the preferences cannot be loaded, nothing is launched and the error is dropped.
    if (controller.loadPrefsOfFile(error))
        controller.patchLaunch(path);
}

bool PatchRunBench::launchTheTwoPatchChain()
{
    if (!writePackage(fixtures::twoPatchChain()))
        return false;
    launch(install(fixtures::twoPatchChain().patches[0].from));
    // True means that the package was written, not that the patching succeeded.
    return true;
}

QStringList PatchRunBench::scriptLog() const
{
    // A missing log gives an empty list.
    return QString::fromUtf8(bench.read(QStringLiteral("scripts.log"))).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace sefrin::testing
