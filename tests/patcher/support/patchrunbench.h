#pragma once

// One whole applier for a test: a PatcherBench (or one on a file system the test hands in), a
// recording window, a file manager for the test's own changes, the solver that restores
// attributes directly, and the controller, with helpers to write a package into the resources
// folder, install a fake application in the folder "Applications", run the applier on it and
// read what its scripts wrote.

#include "patcherbench.h"
#include "recordingview.h"

#include "fakeapplication.h"
#include "packagemaker.h"

#include "maincontroller.h"
#include "ourfilemanager.h"
#include "permissionsolver.h"

#include <QStringList>

#include <optional>

namespace sefrin::testing {

class PatchRunBench {
public:
    explicit PatchRunBench(FileSystem *fileSystem = nullptr);

    // Writes the package with the prebinding tool that makes a visible change; false when the
    // generator fails.
    bool writePackage(fixtures::PackageSpec spec);
    QString install(const fixtures::FakeApplication &app);
    QString applications() const { return bench.path(QStringLiteral("Applications")); }

    // Reads the settings and runs the applier on path.
    void launch(const QString &path);
    // Writes the two-patch chain's package, installs its first version and runs the applier on
    // it; false when the package cannot be written.
    bool launchTheTwoPatchChain();

    // The lines the package's scripts wrote, "<tag> <application path>".
    QStringList scriptLog() const;

    PatcherBench bench;
    RecordingView view;
    OurFileManager files;
    DirectPermissionSolver solver;
    MainController controller;
    std::optional<fixtures::WrittenPackage> written;
};

} // namespace sefrin::testing
