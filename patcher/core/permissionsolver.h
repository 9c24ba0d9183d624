#pragma once

// The permission solver as the run calls it: before a run it makes sure that every file the
// identified patch touches can be written (with an administrator's help where needed), and
// after a file has been patched it restores the dates, permissions and owner that the
// package's file entry gives. The program uses AdministratorPermissionSolver, which asks for
// administrator rights; DirectPermissionSolver does what the process may do alone.

#include "patcher/core/ourfilemanager.h"
#include "patcher/platform/useraccounts.h"

#include <QString>

#include <optional>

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
    // with the installed one; false when something could not be set. An owner that only an
    // administrator can give may be left for restoreOwnersInStage.
    virtual bool changePermissionsForFile(const QString &path, const FileEntry &entry) = 0;

    // Gives the staged files the owners that changePermissionsForFile left for later, all in
    // one step, just before the stage takes the installed application's place. stagedFolder
    // holds the staged application; every such file lies beneath it.
    virtual void restoreOwnersInStage(const QString & /*stagedFolder*/) {}
};

// current with the dates and permissions that entry gives in place of its own (its owner is
// left to the solver).
FileAttributes withEntryAttributes(FileAttributes current, const FileEntry &entry);

// "login:group" for the user who runs the applier: the group of the login's name, or the
// user's own group where no group bears that name (as on Debian for nobody:nogroup). Empty
// when the system knows no name for the user or the group.
QString currentUserOwnerText();

// The owner text a fileOwner stands for: kCurrentUserOwner is currentUserOwnerText(), any
// other text is itself.
QString ownerTextOf(const QString &fileOwner);

// The ids of the existing user and group that an owner text names; nullopt otherwise.
std::optional<OwnerIds> ownerIdsOf(const QString &ownerText);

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
