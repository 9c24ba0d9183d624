#include "administratorpermissionsolver.h"

#include "console.h"
#include "handedfiles.h"
#include "localizedtext.h"
#include "maincontroller.h"
#include "packagepath.h"
#include "patchview.h"
#include "prompter.h"
#include "unlockcontroller.h"

#include <QSet>

#include <utility>

namespace sefrin {

namespace {

// The buttons of the alert that asks for administrator rights, in their order.
enum ChangeButton { ChangePermissions = 0, Cancel = 1 };

} // namespace

AdministratorPermissionSolver::AdministratorPermissionSolver(const PlatformServices &services,
                                                             PrivilegedRunner &privileged)
    : m_services(services),
      m_unlocker(services.fileSystem, privileged)
{
}

bool AdministratorPermissionSolver::verifyPermissionsForFiles(MainController &controller,
                                                              const QString &applicationPath)
{
    m_placesOfRun = {applicationPath};
    const QStringList files = filesOfRun(controller, applicationPath);
    if (files.isEmpty())
        return true;
    if (!mayWriteApplicationFolder(applicationPath))
        return false;

    UnlockController unlock(m_unlocker);
    const QStringList needed = unlock.launchPermissionsSolver(Access::Write, files);
    if (needed.isEmpty()) {
        unlock.changeRightArray(applicationPath); // the user's own files, without a question
        return true;
    }
    if (!askToChangePermissions(needed))
        return false;
    controller.view().setStatus(localizedText(m_services.strings, "Changing permissions, please wait ..."),
                     TextColour::Black);
    const std::vector<FailedFile> failed = unlock.changeRightArray(applicationPath);
    controller.view().setStatus(QString(), TextColour::Default);
    if (failed.empty())
        return true;
    showFailures(failed);
    return false;
}

QStringList AdministratorPermissionSolver::filesOfRun(MainController &controller, const QString &path) const
{
    if (isSingleFile(controller.theFileManager().typeOfFile(path)))
        return {path};
    // Nothing is touched when no patch fits: the run's identification tells the user so.
    const qint64 number = controller.identifyForLaunch(path).number;
    const Loaded<PatchDescription> patch = number == 0 ? Loaded<PatchDescription>() : controller.loadPatch(number);
    return patch.value ? filesToCheck(path, *patch.value) : QStringList();
}

QStringList AdministratorPermissionSolver::filesToCheck(const QString &path, const PatchDescription &patch) const
{
    QStringList files{path};
    QSet<QString> listed{path};
    const auto add = [&](const QString &file) {
        if (!listed.contains(file)) {
            listed.insert(file);
            files << file;
        }
    };
    for (const FileEntry &entry : patch.files) {
        QString inside;
        for (const QString &component : entry.originalPath.split(u'/', Qt::SkipEmptyParts)) {
            inside = joinPath(inside, component);
            const QString file = joinPath(path, inside);
            const FileInfo info = m_services.fileSystem.info(file, Follow::No);
            if (info.exists() && info.kind != EntryKind::Folder) {
                add(deletingLastPathComponent(file));
                add(file);
            }
        }
    }
    return files;
}

bool AdministratorPermissionSolver::mayWriteApplicationFolder(const QString &path)
{
    const QString folder = deletingLastPathComponent(path);
    if (m_unlocker.verifyThatFile(folder, Access::Write))
        return true;
    const QString advice = localizedText(
        m_services.strings,
        "Sefrin puts the updated application in its place from there. Move the application to a "
        "folder that you may change, or run Sefrin as an administrator.");
    m_services.prompter.ask(
        {AlertStyle::Critical,
         localizedText(m_services.strings, "Sefrin can't write in the folder that holds the application :"),
         folder + QStringLiteral("\n\n") + advice,
         {localizedText(m_services.strings, "OK")},
         QString()});
    return false;
}

bool AdministratorPermissionSolver::askToChangePermissions(const QStringList &files)
{
    QStringList names;
    for (const QString &file : files)
        names << lastPathComponent(file);
    const int answer = m_services.prompter.ask(
        {AlertStyle::Informational,
         localizedText(m_services.strings, "Sefrin need to change permissions for these files :"),
         names.join(u'\n'),
         {localizedText(m_services.strings, "Change Permissions"), localizedText(m_services.strings, "Cancel")},
         files.join(u'\n')});
    return answer == ChangePermissions;
}

void AdministratorPermissionSolver::showFailures(const std::vector<FailedFile> &failed)
{
    QStringList paths;
    QStringList reasons;
    for (const FailedFile &file : failed) {
        paths << file.path;
        reasons << file.reasons;
    }
    m_services.prompter.ask({AlertStyle::Informational, localizedText(m_services.strings, "Error"),
                             paths.join(u'\n'), {localizedText(m_services.strings, "OK")},
                             reasons.join(u'\n')});
}

bool AdministratorPermissionSolver::changePermissionsForFile(MainController &controller, const QString &path,
                                                             const FileEntry &entry)
{
    return restoreEntryAttributes(controller.theFileManager(), path, entry);
}

void AdministratorPermissionSolver::beforeCommit(const QString &stagedFolder)
{
    if (m_placesOfRun.isEmpty())
        return;
    const QString folder = deletingLastPathComponent(m_placesOfRun.front());
    for (const QString &name : m_services.fileSystem.listFolder(stagedFolder, Follow::No).value_or(QStringList()))
        m_placesOfRun << joinPath(folder, name);
    m_placesOfRun.removeDuplicates();
}

void AdministratorPermissionSolver::giveBackHandedFiles(MainController &controller)
{
    const QStringList places = std::exchange(m_placesOfRun, QStringList());
    const HandedFiles handed(m_services.fileSystem);
    GivenBack given;
    for (const QString &place : places) {
        if (handed.liesBeneath(place))
            giveBackAt(place, given);
    }
    if (given.reasons.isEmpty())
        return;
    controller.errorStr.append(
        localizedText(m_services.strings, "Files handed to you for this run could not all be given back :"),
        TextColour::Red);
    for (const QString &reason : std::as_const(given.reasons)) {
        controller.errorStr.append(reason, TextColour::Red);
        m_services.console.line(reason);
    }
}

PermissionSolver::GivenBack AdministratorPermissionSolver::giveBackAfterInterruptedRuns(const QStringList &places)
{
    GivenBack given;
    for (const QString &place : HandedFiles(m_services.fileSystem).placesOfEndedRuns(places))
        giveBackAt(place, given);
    return given;
}

void AdministratorPermissionSolver::giveBackAt(const QString &place, GivenBack &given)
{
    given.asked = true;
    for (const PrivilegedResult &result : m_unlocker.runPrivileged(place, {{PrivilegedAction::GiveBack, place}})) {
        given.count += result.changed;
        given.reasons << reasonsOf(result);
    }
}

} // namespace sefrin
