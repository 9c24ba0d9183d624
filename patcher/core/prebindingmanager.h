#pragma once

// Removes the prebinding from an executable in place by running the redo_prebinding tool of
// Sefrin's resources ("-i", "-u", the file) and waiting for it. Linux has no prebinding: our
// own tool leaves the file as it is; tests put one there that makes a visible change. The tool
// runs only when it is a regular executable file beneath the resources folder, reached
// without a symbolic link. Failures are console lines only; the caller goes on with the file
// as the tool left it.

#include "patchpackage.h"
#include "platformservices.h"

namespace sefrin {

class PrebindingManager {
public:
    explicit PrebindingManager(const PlatformServices &services);

    void unprebindFile(const QString &path);

private:
    PatchPackage package() const;
    bool toolIsRunnable() const;

    PlatformServices m_services;
};

} // namespace sefrin
