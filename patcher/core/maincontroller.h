#pragma once

// The applier's controller, headless: it identifies the installed version of the chosen
// application by MD5 digest, runs the before-scripts, and applies the chain of patches link by
// link (each an examination pass over the patch's file entries and a patch pass), for as long
// as another patch fits the result; then it runs the after-scripts and shows the final status.
// The window implements PatchView and answers the alerts (the platform's Prompter); the
// permission solver checks the files before a run and restores their attributes after
// patching.
//
// A run is all or nothing, and never changes the installed application in place: the whole
// chain works on the stage (StagedApplication), a clone beside it, on private working copies
// whose digests were just checked. When the chain ends well (or with files the user chose to
// skip), the stage and the special files take their places in one commit; when any step
// fails, or the user does not go on, the stage is discarded, the installed application is
// exactly as it was, and a log that tells of changes ends by saying they were discarded. A
// run killed on the way is finished or undone by the next start (finishInterruptedRuns), from
// the run's record (RunRecord) in the user's state folder.

#include "forkpatcher.h"
#include "ourfilemanager.h"
#include "patchpackage.h"
#include "permissionsolver.h"
#include "platformservices.h"
#include "prebindingmanager.h"
#include "runlog.h"
#include "runrecord.h"
#include "scriptlauncher.h"
#include "stagedapplication.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sefrin {

class PatchView;

class MainController {
public:
    MainController(const PlatformServices &services, PatchView &view, PermissionSolver &permissions);

    // Reads main.plist into the settings below; false, with the package's message in error,
    // when it cannot be read.
    bool loadPrefsOfFile(QString &error);

    // Starts a run on the chosen path (an application bundle, a folder or a single file) and
    // returns when it has ended. A run started while one is in progress is ignored.
    void patchLaunch(const QString &path);

    // What identification found: the patch that fits (the highest-numbered one when several
    // do; 0 when none does), and the patches or files that could not be read on the way.
    struct Identification {
        qint64 number = 0;
        QStringList errors;
    };

    // The number of the patch that fits the application at path, 0 when none does.
    qint64 isFileValid(const QString &path) { return identify(path).number; }

    // The identification of the application at path that the launch in progress takes once and
    // shares: the permission pre-check of a bundle or folder asks first, the launch then finds
    // it taken. Outside a launch it is taken afresh.
    const Identification &identifyForLaunch(const QString &path);

    // The description of patch number, read once a run (the package does not change while it
    // runs); read afresh outside a run.
    Loaded<PatchDescription> loadPatch(qint64 number);

    // At start-up, once the window shows (the give-back may ask for an administrator's
    // password): completes or undoes the commit of every run whose process has gone, removes
    // what those runs left behind, has the permission solver give back what they had handed to
    // the user wherever their applications now lie, and tells the user all of it: each step in
    // the log and on the console, See Logs shown, and one status line that names what the start
    // did.
    void finishInterruptedRuns();

    OurFileManager &theFileManager() { return m_files; }
    PatchView &view() { return m_view; }

    // The settings, read from main.plist at launch (loadPrefsOfFile).
    MainSettings settings;

    // Run state.
    QString pathOfApp;        // the chosen path; the window sets it before patchLaunch
    RunLog errorStr;          // the run log; the window empties it when a new run starts
    QStringList patchApplied; // the numbers of the patches started in this run, as text
    bool prebind_it = false;  // prebindingSupport of the patch being examined or applied
    std::optional<QByteArray> iconOfOurApplication;
    std::optional<FileEntry> dictionaryOfFileNonBundle;

private:
    // The next link of a chain: a path and the patch that fits it.
    struct Link {
        QString path;
        qint64 number = 0;
    };
    enum class Examination {
        Passed,
        Mismatch, // the digest differs
        Failed,   // the file could not be examined
    };
    // What went wrong in a patch pass.
    struct Tally {
        int skipped = 0;     // files left as they were (the user's choice included)
        bool failed = false; // a step failed: the run is abandoned
    };

    // A file entry whose examination has begun: the working copy of a fork patch's file is
    // written, its digest perhaps still being taken.
    struct StartedExamination {
        size_t index = 0;
        std::optional<PendingWorkingCopy> copy;
        bool copyFailed = false; // the file is there but could not be copied
    };

    Identification identify(const QString &path);
    std::optional<Link> patchLoop(const QString &path, qint64 number);
    int generateLogForFile(const QString &path, const PatchDescription &patch);
    bool mayReplace(const QString &path, const QString &renamed);
    StartedExamination startExamination(const QString &path, size_t index, const FileEntry &entry);
    // Ends the examination of entry: its digest compared, its log line written.
    Examination examine(const QString &path, const FileEntry &entry, StartedExamination &started);
    std::optional<Link> patchExecuteForFile(const QString &path, qint64 number,
                                            const PatchDescription &patch, bool checkSHA1);

    void deleteEntry(const QString &path, const FileEntry &entry, Tally &tally);
    void createEntry(const QString &path, qint64 number, const FileEntry &entry, bool decompress,
                     Tally &tally);
    void forkEntry(const QString &path, qint64 number, size_t index, const FileEntry &entry,
                   bool decompress, bool checkSHA1, Tally &tally);
    void installSpecial(const QString &path, qint64 number, const SpecialEntry &special,
                        Tally &tally);
    void restoreAttributes(const QString &path, const FileEntry &entry);
    // A file whose entry's attributes could not all be set: a console line and a line in the
    // log, which leave the run's outcome as it is.
    void tellNotRestored(const QString &path);
    bool finishApplication(const QString &path, const QString &renamed, FileKind kind);
    // Where the chain goes on: the patched application's path, when it is in the stage.
    std::optional<QString> nextPath(const QString &path, const PatchDescription &patch,
                                    FileKind kind) const;

    // Begins the run's record, which notes each folder the run works in before it is made;
    // false, the run having failed, when the record cannot be kept.
    bool beginRecord();
    // Puts the chain's result in place; false, the run having said why, when it could not.
    bool commitRun();
    void logReplaced(const StagedApplication::Replaced &entry);
    // Ends the chain without putting anything in place.
    void discardRun();
    void failRun();
    void endRun();
    // What the start did with an interrupted run's commit.
    void tellOfCommit(CommitJournal::Outcome outcome, const QString &application);
    void tellOfGivingBack(const PermissionSolver::GivenBack &givenBack);
    void showStartUpStatus(const std::vector<RunRecord::Interrupted> &runs,
                           const PermissionSolver::GivenBack &givenBack);
    // A line in the log and on the console.
    void tell(const char *text, const QString &path, TextColour colour);

    bool updateUI(bool error, int skipped, const QString &name);
    bool updateUI_final(bool error, int skipped, const QString &name);
    void getIconFromApp(const QString &path);
    void setIconFromApp(const QString &path);

    void showStatus(const char *text, const QStringList &arguments, TextColour colour);
    void logLine(const char *text, const QString &path, TextColour colour);
    void setProgress(qint64 done, qint64 total, qint64 offset);
    // Whether the entry's file is digested unprebound.
    bool unprebinds(const FileEntry &entry) const;
    QString entryPath(const QString &path, const QString &inside) const;
    // Runs the scripts of a phase for the application at path, from patch number's list and
    // the package's global one.
    void runScripts(const QString &path, qint64 number, bool toDoBefore);

    PlatformServices m_services;
    PatchView &m_view;
    PermissionSolver &m_permissions;
    PatchPackage m_package;
    OurFileManager m_files;
    PrebindingManager m_prebinding;
    ScriptLauncher m_scriptLauncher;
    ForkPatcher m_forkPatcher;
    RunRecord m_record;
    StagedApplication m_stage;

    bool m_running = false;
    QString m_chosen;                       // the path the run was started on
    bool m_patchPassStarted = false;        // the log tells of changes made on the stage
    // The identification the launch in progress took, of the path it names.
    std::optional<std::pair<QString, Identification>> m_launchIdentification;
    bool m_mayReplaceRenamed = false;       // the user agreed to overwrite the new name's file
    std::map<size_t, WorkingCopy> m_workingCopies; // by file entry, for the link in progress
    std::map<qint64, Loaded<PatchDescription>> m_patches; // by number, read in this run
};

} // namespace sefrin
