#pragma once

// The permission solver of the program: before a run, it collects the files that the
// identified patch touches (and the folders that hold them), lets the user who runs the
// applier make writable what the user owns, and lists the others in an alert; when the user
// agrees, an administrator hands them to the user (PrivilegedRunner: the system asks for the
// administrator's password). Nothing is changed before the user has answered, and "Cancel"
// changes nothing. After patching it restores a file's dates and permissions at once, and
// gives it back the owner its entry names (then its mode again, set-id bits included) with
// administrator rights, in one step for the whole run just before the staged application takes
// the installed one's place. Those files are known by their identity (device, inode), so a
// later link of the chain that renames the application does not lose them.
//
// The run needs to write in the folder that holds the application (its stage is made there and
// renamed into place): when the user cannot, the run is refused with a message, since handing
// that folder and everything in it to the user would reach far beyond the application.

#include "patcher/core/nsfileunlock.h"
#include "patcher/core/ourfilemanager.h"
#include "patcher/core/patchpackage.h"
#include "patcher/core/permissionsolver.h"
#include "patcher/core/platformservices.h"

#include <QString>
#include <QStringList>

#include <tuple>
#include <utility>
#include <vector>

namespace sefrin {

class PrivilegedRunner;

class AdministratorPermissionSolver final : public PermissionSolver {
public:
    AdministratorPermissionSolver(const PlatformServices &services, PrivilegedRunner &privileged);

    bool verifyPermissionsForFiles(MainController &controller, const QString &applicationPath) override;
    bool changePermissionsForFile(const QString &path, const FileEntry &entry) override;
    void restoreOwnersInStage(const QString &stagedFolder) override;

    // The files of the bundle or folder at path that a run of patch number touches, the
    // folders that hold them and the application itself (the run moves it aside, which takes
    // the right to write it), each once.
    QStringList filesToCheck(const QString &path, qint64 number) const;

private:
    QStringList filesOfRun(MainController &controller, const QString &path) const;
    bool mayWriteApplicationFolder(const QString &path);
    bool askToChangePermissions(const QStringList &files);
    void showFailures(const std::vector<FailedFile> &failed);

    // An owner restoration left for restoreOwnersInStage: the staged file by its identity, and
    // its mode again, since a change of owner clears the set-user-ID and set-group-ID bits.
    // A file by its device, inode and birth time (so that an inode number used again for another
    // file does not take its place).
    using FileIdentity = std::tuple<quint64, quint64, qint64>;
    static FileIdentity identityOf(const FileInfo &info);
    struct PendingOwner {
        FileIdentity file;
        QString owner;
        quint32 mode = 0;
    };
    // The places in stagedFolder of the pending files still there, in the order pending.
    std::vector<std::pair<QString, const PendingOwner *>> placesOfPendingOwners(const QString &stagedFolder) const;

    PlatformServices m_services;
    PatchPackage m_package;
    OurFileManager m_files;
    NSFileUnlock m_unlocker;
    std::vector<PendingOwner> m_pendingOwners; // of the run in progress
};

} // namespace sefrin
