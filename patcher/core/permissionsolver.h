#pragma once

// The permission solver as the run calls it: before a run it makes sure that every file the
// identified patch touches can be written (with an administrator's help where needed), and
// after a file has been patched it restores the dates, permissions and owner that the
// package's file entry gives. The window's program hands in the solver that asks for
// administrator rights; DirectPermissionSolver does what the user may do alone.

#include "patcher/core/ourfilemanager.h"

#include <QString>

namespace sefrin {

class MainController;
struct FileEntry;

// A fileOwner that stands for the user who runs the applier, as owner and as group.
inline constexpr char kCurrentUserOwner[] = "NSfileOwnerAccountName:NSfileGroupOwnerAccountName";

class PermissionSolver {
public:
    virtual ~PermissionSolver() = default;

    // Before a run on applicationPath; false ends the run (the user cancelled, or a file could
    // not be made writable). May identify the patch with controller.isFileValid().
    virtual bool verifyPermissionsForFiles(MainController &controller,
                                           const QString &applicationPath) = 0;

    // Restores entry's fileModificationDate, fileCreationDate, filePosixPermissions and
    // fileOwner (those it has) on path, a file of the staged application that shares nothing
    // with the installed one; false when something could not be set.
    virtual bool changePermissionsForFile(const QString &path, const FileEntry &entry) = 0;
};

// current with the dates and permissions that entry gives in place of its own (its owner is
// left to the solver).
FileAttributes withEntryAttributes(FileAttributes current, const FileEntry &entry);

// Restores what the user may restore alone: dates and permissions, and an owner only where the
// file system lets this process give the file to it (as root, or when it is already so).
// Before a run it has nothing to ask and lets every run go on.
class DirectPermissionSolver final : public PermissionSolver {
public:
    explicit DirectPermissionSolver(OurFileManager &files);

    bool verifyPermissionsForFiles(MainController &controller,
                                   const QString &applicationPath) override;
    bool changePermissionsForFile(const QString &path, const FileEntry &entry) override;

private:
    OurFileManager &m_files;
};

} // namespace sefrin
