#pragma once

// The permission solver as the run calls it: before a run it makes sure that every file the
// identified patch touches can be written (with an administrator's help where needed), after
// a file has been patched it restores the dates, permissions and owner that the package's
// file entry gives, as far as the user may, and when the run ends it gives back what it had
// handed to the user; at start-up it gives back what runs that ended too early left handed
// over. The program uses AdministratorPermissionSolver, which asks for administrator rights;
// DirectPermissionSolver does what the process may do alone.

#include "ourfilemanager.h"
#include "useraccounts.h"

#include <QString>
#include <QStringList>

#include <cstddef>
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
    // not be made writable). May take the launch's identification of the patch from controller
    // (identifyForLaunch), and its description (loadPatch).
    virtual bool verifyPermissionsForFiles(MainController &controller,
                                           const QString &applicationPath) = 0;

    // Restores entry's fileModificationDate, fileCreationDate, filePosixPermissions and
    // fileOwner (those it has) on path, a file of the staged application that shares nothing
    // with the installed one, with controller's file manager; false when something could not be
    // set, such as an owner the user may not give.
    virtual bool changePermissionsForFile(MainController &controller, const QString &path,
                                          const FileEntry &entry) = 0;

    // The stage is about to be committed: what stagedFolder holds takes its place in the
    // folder of the application.
    virtual void beforeCommit(const QString & /*stagedFolder*/) {}

    // The run has ended, committed or not: what was handed to the user for it is given back,
    // wherever the application now lies. What could not be is told in controller's log.
    virtual void giveBackHandedFiles(MainController & /*controller*/) {}

    // What a give-back at start-up did.
    struct GivenBack {
        bool asked = false;    // something handed to the user was found, and asked back
        std::size_t count = 0; // the entries given back
        QStringList reasons;   // "path: reason" for what could not be
    };
    // At start-up, once the commits of interrupted runs are settled: gives back what the user's
    // runs that have ended left handed to them, wherever it lies among places (where those
    // runs' own records say their applications may lie now) and the applications it was
    // handed over in.
    virtual GivenBack giveBackAfterInterruptedRuns(const QStringList & /*places*/) { return {}; }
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

// Restores entry's dates, permissions and owner on path with the rights of this process: an
// owner only where the file system lets it give the file to it (as root, or when it is
// already so); false when something could not be set.
bool restoreEntryAttributes(OurFileManager &files, const QString &path, const FileEntry &entry);

// Restores what the user may restore alone (restoreEntryAttributes). Before a run it has
// nothing to ask and lets every run go on.
class DirectPermissionSolver final : public PermissionSolver {
public:
    bool verifyPermissionsForFiles(MainController &controller,
                                   const QString &applicationPath) override;
    bool changePermissionsForFile(MainController &controller, const QString &path,
                                  const FileEntry &entry) override;
};

} // namespace sefrin
