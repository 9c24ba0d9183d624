#pragma once

// The permission solver of the program: before a run, it collects the files that the
// identified patch touches (and the folders that hold them), lets the user who runs the
// applier make writable what the user owns, and lists the others in an alert; when the user
// agrees, an administrator hands them to the user (PrivilegedRunner: the system asks for the
// administrator's password), and the privileged helper records what each was. Nothing is
// changed before the user has answered, and "Cancel" changes nothing. After patching it
// restores a file's dates, permissions and owner as far as the user may. When the run ends,
// committed or not, whatever the helper handed to the user and still lies in the application
// (the installed one, or the new version, whose unchanged files are the installed ones'
// second names) is given back what it was, with administrator rights; a file the run made
// anew stays the user's, since no one may give another owner to what the user wrote.
//
// A run that ended before it gave its files back (killed, the power lost) leaves them the
// user's: giveBackAfterInterruptedRuns, when Sefrin starts, gives back what the record still
// holds of such runs, wherever the application now lies (a commit may have renamed it): the
// record, which only root writes, tells what may be given back; the run's own record only
// where to look.
//
// The run needs to write in the folder that holds the application (its stage is made there and
// renamed into place): when the user cannot, the run is refused with a message, since handing
// that folder and everything in it to the user would reach far beyond the application.

#include "nsfileunlock.h"
#include "patchpackage.h"
#include "permissionsolver.h"
#include "platformservices.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sefrin {

class PrivilegedRunner;

class AdministratorPermissionSolver final : public PermissionSolver {
public:
    AdministratorPermissionSolver(const PlatformServices &services, PrivilegedRunner &privileged);

    bool verifyPermissionsForFiles(MainController &controller, const QString &applicationPath) override;
    bool changePermissionsForFile(MainController &controller, const QString &path,
                                  const FileEntry &entry) override;
    void beforeCommit(const QString &stagedFolder) override;
    void giveBackHandedFiles(MainController &controller) override;
    GivenBack giveBackAfterInterruptedRuns(const QStringList &places) override;

    // The files of the bundle or folder at path that a run of patch touches, the folders that
    // hold them and the application itself (the run moves it aside, which takes the right to
    // write it), each once.
    QStringList filesToCheck(const QString &path, const PatchDescription &patch) const;

private:
    QStringList filesOfRun(MainController &controller, const QString &path) const;
    bool mayWriteApplicationFolder(const QString &path);
    bool askToChangePermissions(const QStringList &files);
    void showFailures(const std::vector<FailedFile> &failed);
    // Gives back what was handed to the user and lies at or beneath place, and adds what it
    // did to given.
    void giveBackAt(const QString &place, GivenBack &given);

    PlatformServices m_services;
    NSFileUnlock m_unlocker;
    // Where the run's application may lie when the run ends: the application chosen, and the
    // places the stage's entries take when it is committed.
    QStringList m_placesOfRun;
};

} // namespace sefrin
