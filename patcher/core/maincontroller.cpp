#include "maincontroller.h"

#include "appledouble.h"
#include "console.h"
#include "digest.h"
#include "digesttext.h"
#include "filesystem.h"
#include "forkpath.h"
#include "localizedtext.h"
#include "packagepath.h"
#include "patchview.h"
#include "permissionsolver.h"
#include "prompter.h"
#include "runfolder.h"
#include "sleeper.h"
#include "stringstable.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <deque>

namespace sefrin {

namespace {

// The value the progress bar starts a run with.
constexpr double kProgressAtLaunch = 0.01;
// The examination fills the progress bar's first half, the patch pass its second.
constexpr qint64 kHalfProgress = 50;
// The pause before the application is renamed.
constexpr std::chrono::seconds kPauseBeforeRename(1);

// The answers of the examination pass.
constexpr int kAllFilesPassed = 1;
constexpr int kDigestMismatch = 0;
constexpr int kDeclinedToOverwrite = 2;
constexpr int kExaminationFailed = 3; // a file could not be examined: the run cannot go on

// How far the examination runs ahead of its log: files whose digests are being taken while it
// reads and copies the next ones, and the bytes they hold in memory meanwhile (one file is
// always let through, whatever its size).
constexpr size_t kExaminationsInFlight = 4;
constexpr qint64 kExaminationBytesInFlight = qint64(256) * 1024 * 1024;

// What a run says of changes it could neither put in place nor take back, at once and when
// the next start finds them so.
constexpr char kUnsettled[] =
    "The changes to %@ could neither be completed nor undone: Sefrin tries again when it next starts";
constexpr char kUnsettledAtStart[] =
    "An interrupted run on %@ could neither be completed nor undone: Sefrin tries again when it next starts";

// What the start says of the files that interrupted runs had handed to the user.
constexpr char kGivenBackAtStart[] = "Files that an interrupted run had handed to you have been given back: %d";
constexpr char kNotGivenBackAtStart[] = "Files that an interrupted run had handed to you could not all be given back";

// The buttons of the mismatch alert, in their order.
enum MismatchButton { Cancel = 0, Continue = 1, SeeLogs = 2 };

} // namespace

MainController::MainController(const PlatformServices &services, PatchView &view,
                               PermissionSolver &permissions)
    : m_services(services),
      m_view(view),
      m_permissions(permissions),
      m_package(services.fileSystem, services.resources),
      m_files(services),
      m_prebinding(services),
      m_scriptLauncher(services),
      m_forkPatcher(services, m_files, m_prebinding, errorStr),
      m_record(services),
      m_stage(services, m_files, m_record)
{
}

bool MainController::loadPrefsOfFile(QString &error)
{
    const Loaded<MainSettings> main = m_package.loadMain();
    if (!main.value) {
        error = main.error;
        return false;
    }
    settings = *main.value;
    return true;
}

void MainController::patchLaunch(const QString &chosen)
{
    if (m_running)
        return;
    m_running = true;
    // A run never inherits the patches of the one before: a second run on the same path would
    // take its first patch for a loop and report success without patching.
    patchApplied.clear();
    m_patchPassStarted = false;
    const QString path = QDir::cleanPath(chosen);
    m_chosen = path;

    m_view.setProgress(kProgressAtLaunch);
    m_view.setProgressHidden(false);
    m_view.setStatus(QString(), TextColour::Default);
    m_view.setBlankImageForDragView();
    if (!beginRecord()) {
        endRun();
        return;
    }
    if (!m_permissions.verifyPermissionsForFiles(*this, path)) {
        m_view.setProgressHidden(true);
        endRun();
        return;
    }
    const Identification &identified = identifyForLaunch(path);
    const qint64 number = identified.number;
    if (number == 0) {
        m_view.setProgressHidden(true);
        const QString title = localizedText(m_services.strings, "You can't apply the Patch on this File !");
        const QString reasons = identified.errors.join(u'\n');
        m_services.prompter.ask({AlertStyle::Informational, title,
                                 reasons.isEmpty() ? title : title + QStringLiteral("\n\n") + reasons,
                                 {localizedText(m_services.strings, "OK")}});
        endRun();
        return;
    }
    runScripts(path, number, true);
    std::optional<Link> link = Link{path, number};
    while (link)
        link = patchLoop(link->path, link->number);
    endRun();
}

const MainController::Identification &MainController::identifyForLaunch(const QString &path)
{
    const bool taken = m_running && m_launchIdentification && m_launchIdentification->first == path;
    if (!taken)
        m_launchIdentification.emplace(path, identify(path));
    return m_launchIdentification->second;
}

MainController::Identification MainController::identify(const QString &path)
{
    Identification found;
    for (qint64 i = 1; i <= settings.NumberOfPatch; ++i) {
        const Loaded<PatchDescription> patch = loadPatch(i);
        if (!patch.value) {
            m_services.console.line(patch.error);
            found.errors << patch.error;
            continue;
        }
        prebind_it = patch.value->prebindingSupport;
        const QString file = patch.value->fileToChecksum == u"." ? path
                                                                 : joinPath(path, patch.value->fileToChecksum);
        QString digest;
        if (patch.value->rsrcToChecksum) {
            if (m_files.fileExistsAtPath(file))
                digest = m_files.md5ForFile(resourceForkPath(file), prebind_it, true);
        } else if (m_files.fileExistsAtPath(file)) {
            const std::optional<QByteArray> fork = m_files.forks().readResourceFork(file);
            const bool withRsrc = !fork || !fork->isEmpty();
            digest = m_files.md5ForFile(file, prebind_it, withRsrc);
        }
        if (digest.isEmpty() && m_files.fileExistsAtPath(file))
            found.errors << QStringLiteral("%1: its digest cannot be taken").arg(file);
        else if (!digest.isEmpty() && digest == patch.value->md5Checksum)
            found.number = i;
    }
    return found;
}

std::optional<MainController::Link> MainController::patchLoop(const QString &path, qint64 number)
{
    const QString numberText = QString::number(number);
    if (patchApplied.contains(numberText)) {
        m_view.setProgressHidden(true);
        m_view.setSeeLogsHidden(false);
        m_services.console.line(QStringLiteral("There is a loop in the chain of patches !"));
        if (commitRun())
            updateUI_final(false, 0, lastPathComponent(path));
        return std::nullopt;
    }
    patchApplied << numberText;

    const Loaded<PatchDescription> loaded = loadPatch(number);
    if (!loaded.value) {
        errorStr.append(loaded.error, TextColour::Red);
        failRun();
        return std::nullopt;
    }
    const PatchDescription &patch = *loaded.value;
    prebind_it = patch.prebindingSupport;
    if (!m_stage.isOpen() && !m_stage.open(path)) {
        m_services.console.line(QStringLiteral("Error: %1 cannot be copied beside itself").arg(path));
        failRun();
        return std::nullopt;
    }

    switch (generateLogForFile(path, patch)) {
    case kAllFilesPassed:
        return patchExecuteForFile(path, number, patch, false);
    case kExaminationFailed:
        failRun();
        return std::nullopt;
    case kDigestMismatch: {
        m_view.setProgressHidden(true);
        m_view.setSeeLogsHidden(false);
        const QString text = localizedText(m_services.strings, "Some of the files won't be patched !");
        const int answer = m_services.prompter.ask(
            {AlertStyle::Critical, text, text,
             {localizedText(m_services.strings, "Cancel"),
              localizedText(m_services.strings, "Continue (skip some files)"),
              localizedText(m_services.strings, "See Logs")}});
        if (answer == Continue)
            return patchExecuteForFile(path, number, patch, true);
        discardRun();
        if (answer == SeeLogs)
            m_view.seeLogs();
        return std::nullopt;
    }
    default: // declined to overwrite
        m_view.setProgressHidden(true);
        m_view.setSeeLogsHidden(true);
        discardRun();
        showStatus("Nothing has been patched", {}, TextColour::Red);
        m_view.setBlankImageForDragView();
        return std::nullopt;
    }
}

int MainController::generateLogForFile(const QString &path, const PatchDescription &patch)
{
    m_view.setProgressHidden(false);
    m_workingCopies.clear();
    if (!mayReplace(path, joinPath(deletingLastPathComponent(path), patch.nameOfApp)))
        return kDeclinedToOverwrite;
    int answer = kAllFilesPassed;
    std::deque<StartedExamination> started;
    qint64 bytesInFlight = 0;
    const auto examineOldest = [&] {
        StartedExamination &oldest = started.front();
        bytesInFlight -= oldest.copy ? oldest.copy->bytes() : 0;
        const Examination examined = examine(path, patch.files[oldest.index], oldest);
        started.pop_front();
        if (examined == Examination::Failed)
            answer = kExaminationFailed;
        else if (examined == Examination::Mismatch && answer == kAllFilesPassed)
            answer = kDigestMismatch;
    };
    const qint64 files = qint64(patch.files.size());
    const qint64 total = files + qint64(patch.specials.size());
    for (size_t i = 0; i < patch.files.size(); ++i) {
        setProgress(qint64(i) + 1, total, 0);
        started.push_back(startExamination(path, i, patch.files[i]));
        bytesInFlight += started.back().copy ? started.back().copy->bytes() : 0;
        while (started.size() > kExaminationsInFlight
               || (started.size() > 1 && bytesInFlight > kExaminationBytesInFlight))
            examineOldest();
    }
    while (!started.empty())
        examineOldest();
    for (size_t j = 0; j < patch.specials.size(); ++j)
        setProgress(files + qint64(j) + 1, total, 0);
    return answer;
}

bool MainController::mayReplace(const QString &path, const QString &renamed)
{
    m_mayReplaceRenamed = false;
    // By identity as well as by text: the installed application, under whatever name, is
    // never the file to overwrite.
    if (renamed == path || !m_stage.existsForRun(renamed))
        return true;
    const int answer = m_services.prompter.ask(
        {AlertStyle::Informational,
         localizedText(m_services.strings,
                       "There is already a file with the name of the patched application in this path !"),
         localizedText(m_services.strings, "Do you want to overwrite it ?"),
         {localizedText(m_services.strings, "Cancel"), localizedText(m_services.strings, "Overwrite")}});
    // The file goes only when the run is put in place: a run that fails leaves it.
    m_mayReplaceRenamed = answer == 1;
    return m_mayReplaceRenamed;
}

MainController::StartedExamination MainController::startExamination(const QString &path, size_t index,
                                                                    const FileEntry &entry)
{
    StartedExamination started{index, std::nullopt, false};
    const QString file = entryPath(path, entry.originalPath);
    if (!entry.patchesForks() || !m_stage.mayWrite(file))
        return started;
    const bool unprebound = prebind_it && entry.kind == FileEntryType::DataForkCmp;
    const QString staged = m_stage.physical(file);
    started.copy = m_forkPatcher.startWorkingCopy(staged, unprebound, unprebinds(entry));
    // The file is there but cannot be copied: its digest cannot be checked.
    started.copyFailed =
        !started.copy && m_services.fileSystem.info(staged, Follow::No).kind == EntryKind::File;
    return started;
}

MainController::Examination MainController::examine(const QString &path, const FileEntry &entry,
                                                    StartedExamination &started)
{
    const bool forkPatch = entry.patchesForks();
    const bool unprebind = unprebinds(entry);
    const QString file = entryPath(path, entry.originalPath);

    std::optional<WorkingCopy> taken = started.copy ? started.copy->wait() : std::nullopt;
    if (started.copyFailed || (started.copy && !taken)) {
        logLine("Examining File : %@  -> SHA1 Error", entry.originalPath, TextColour::Red);
        return Examination::Failed;
    }
    const WorkingCopy *copy = taken ? &m_workingCopies.emplace(started.index, std::move(*taken)).first->second : nullptr;
    if (entry.SHA1 == u"0") {
        const QString &shown = entry.kind == FileEntryType::Create ? entry.newPath : entry.originalPath;
        logLine("Examining File : %@  -> OK", shown, TextColour::Black);
        return Examination::Passed;
    }
    // The digest of the bytes the patch pass will work on; what cannot be read counts as no bytes.
    QString digest = lowerHex(sha1Digest(QByteArray()));
    if (entry.kind == FileEntryType::RsrcForkCmp && copy)
        digest = m_files.sha1ForFile(resourceForkPath(copy->copy), false);
    else if (forkPatch && copy)
        digest = copy->dataDigest;
    else if (entry.kind == FileEntryType::Create)
        digest = m_files.sha1ForFile(joinPath(m_stage.physical(file), entry.newPath), unprebind);
    else if (!forkPatch)
        digest = m_files.sha1ForFile(m_stage.physical(file), unprebind);
    if (sha1TextMatches(entry.SHA1.value_or(QString()), digest)) {
        logLine("Examining File : %@  -> OK", entry.originalPath, TextColour::Black);
        return Examination::Passed;
    }
    logLine("Examining File : %@  -> SHA1 Error", entry.originalPath, TextColour::Red);
    return Examination::Mismatch;
}

std::optional<MainController::Link> MainController::patchExecuteForFile(
    const QString &path, qint64 number, const PatchDescription &patch, bool checkSHA1)
{
    const QString renamed = joinPath(deletingLastPathComponent(path), patch.nameOfApp);
    const FileKind kind = m_files.typeOfFile(m_stage.physical(path));
    getIconFromApp(m_stage.physical(path));
    // Each pass restores the chosen file's own entry, never one that an earlier link left.
    dictionaryOfFileNonBundle.reset();
    if (checkSHA1)
        errorStr.clear();
    m_patchPassStarted = true;

    Tally tally;
    const qint64 files = qint64(patch.files.size());
    const qint64 total = files + qint64(patch.specials.size());
    for (size_t i = 0; i < patch.files.size(); ++i) {
        setProgress(qint64(i) + 1, total, kHalfProgress);
        const FileEntry &entry = patch.files[i];
        switch (entry.kind) {
        case FileEntryType::Delete:
            deleteEntry(path, entry, tally);
            break;
        case FileEntryType::Create:
            createEntry(path, number, entry, patch.Compression, tally);
            break;
        case FileEntryType::DataForkCmp:
        case FileEntryType::RsrcForkCmp:
            forkEntry(path, number, i, entry, patch.Compression, checkSHA1, tally);
            break;
        case FileEntryType::Other:
            break;
        }
    }
    for (size_t j = 0; j < patch.specials.size(); ++j) {
        setProgress(files + qint64(j) + 1, total, kHalfProgress);
        installSpecial(path, number, patch.specials[j], tally);
    }
    m_workingCopies.clear();
    if (tally.failed || !finishApplication(path, renamed, kind)) {
        failRun();
        return std::nullopt;
    }

    const bool error = checkSHA1 || tally.skipped > 0;
    if (error) {
        if (commitRun())
            updateUI(true, tally.skipped, lastPathComponent(path));
        return std::nullopt;
    }
    const std::optional<QString> next = nextPath(path, patch, kind);
    const Identification identified = next ? identify(m_stage.physical(*next)) : Identification();
    if (identified.number != 0)
        return Link{*next, identified.number};
    if (!identified.errors.isEmpty()) {
        // Whether another patch fits is not known: the chain cannot be called complete.
        for (const QString &reason : identified.errors)
            errorStr.append(reason, TextColour::Red);
        failRun();
        return std::nullopt;
    }
    if (!commitRun())
        return std::nullopt;
    runScripts(renamed, settings.NumberOfPatch, false);
    updateUI_final(false, 0, lastPathComponent(path));
    return std::nullopt;
}

void MainController::deleteEntry(const QString &path, const FileEntry &entry, Tally &tally)
{
    const QString target = entryPath(path, entry.originalPath);
    const QString file = m_stage.physical(target);
    // A file that is not there any more is as deleted as it can be.
    const bool deleted = m_stage.mayWrite(target)
        && (!m_files.fileExistsAtPath(file) || m_files.removeFile(file));
    if (deleted) {
        logLine("File  : %@ has been deleted", target, TextColour::Black);
        return;
    }
    logLine("File  : %@ can't be deleted", target, TextColour::Red);
    tally.failed = true;
    ++tally.skipped;
}

void MainController::createEntry(const QString &path, qint64 number, const FileEntry &entry,
                                 bool decompress, Tally &tally)
{
    const QString target = entryPath(path, entry.newPath);
    const QString source = m_package.createdFile(number, entry);
    const QString companion = source + QLatin1String(PatchPackage::kCompanionSuffix);
    const bool fromPackage = m_package.liesInPackage(source)
        && (!m_files.fileExistsAtPath(companion) || m_package.liesInPackage(companion));
    if (fromPackage && m_stage.mayWrite(target)
        && m_files.copyFileDecompress(source, m_stage.physical(target), decompress)) {
        logLine("File  : %@ has been created", target, TextColour::Default);
        return;
    }
    logLine("File  : %@ can't be created", target, TextColour::Red);
    tally.failed = true;
    ++tally.skipped;
}

void MainController::forkEntry(const QString &path, qint64 number, size_t index,
                               const FileEntry &entry, bool decompress, bool checkSHA1,
                               Tally &tally)
{
    const bool chosenFile = entry.isChosenFile();
    const QString file = entryPath(path, entry.originalPath);
    const QString saveTo = chosenFile
        ? joinPath(deletingLastPathComponent(path), entry.name.value_or(QString()))
        : path + entry.newPath;
    if (chosenFile)
        m_stage.adopt(saveTo);
    const auto copy = m_workingCopies.find(index);
    ForkTarget target{file, m_stage.physical(file), m_stage.physical(saveTo),
                      copy != m_workingCopies.end() && m_stage.mayWrite(saveTo) ? &copy->second : nullptr};
    const QString patchFile = m_package.forkPatchFile(number, entry);
    const QString companion = patchFile + QLatin1String(PatchPackage::kCompanionSuffix);
    const QString sha1 = entry.SHA1.value_or(QString());

    std::optional<ForkOutcome> outcome;
    if (entry.kind == FileEntryType::DataForkCmp) {
        if (!m_files.fileExistsAtPath(companion))
            outcome = m_forkPatcher.patchDataForFile(target, patchFile, sha1, decompress, checkSHA1);
        else if (entry.ResourceForkSHA1)
            outcome = m_forkPatcher.patchRsrcAndDataForFile(target, patchFile, sha1, *entry.ResourceForkSHA1,
                                                            decompress, checkSHA1);
    } else {
        if (!m_files.fileExistsAtPath(patchFile))
            outcome = m_forkPatcher.patchRsrcForFile(target, companion, sha1, decompress, checkSHA1);
        else if (entry.DataForkSHA1)
            outcome = m_forkPatcher.patchRsrcAndDataForFile(target, patchFile, *entry.DataForkSHA1, sha1,
                                                            decompress, checkSHA1);
    }
    if (outcome == ForkOutcome::Failed)
        tally.failed = true;
    if (outcome == ForkOutcome::Failed || outcome == ForkOutcome::Skipped)
        ++tally.skipped;

    if (entry.kind != FileEntryType::DataForkCmp)
        return; // a resource-fork entry's attributes are not restored
    if (chosenFile)
        dictionaryOfFileNonBundle = entry;
    else if (outcome != ForkOutcome::Failed)
        restoreAttributes(saveTo, entry);
}

void MainController::installSpecial(const QString &path, qint64 number,
                                    const SpecialEntry &special, Tally &tally)
{
    const QString source = m_package.specialFile(number, special);
    const QString destination = resolveSpecialDestination(special.newPath, path, m_services.home);
    if (m_package.liesInPackage(source) && m_stage.stageSpecial(source, destination))
        return;
    const QString shown = special.newPath.startsWith(QStringLiteral("@/")) ? destination : special.newPath;
    errorStr.append(fillPlaceholders(QStringLiteral("File  : %@ can't be created"), {shown}), TextColour::Red);
    tally.failed = true;
    ++tally.skipped;
}

void MainController::restoreAttributes(const QString &path, const FileEntry &entry)
{
    const QString file = m_stage.physical(path);
    if (!m_stage.contains(path) || !m_stage.detach(file)
        || !m_permissions.changePermissionsForFile(*this, file, entry))
        tellNotRestored(path);
}

void MainController::tellNotRestored(const QString &path)
{
    m_services.console.line(QStringLiteral("permission error"));
    logLine("File  : %@ : its owner, permissions or dates could not be set as its entry names them", path,
            TextColour::Red);
}

bool MainController::finishApplication(const QString &path, const QString &renamed, FileKind kind)
{
    if (kind == FileKindWithResourceFork) {
        // The chosen file was saved under its new name by its own entry.
        if (!m_stage.contains(renamed))
            return true;
        const QString file = m_stage.physical(renamed);
        setIconFromApp(file);
        if (dictionaryOfFileNonBundle
            && (!m_stage.detach(file)
                || !m_permissions.changePermissionsForFile(*this, file, *dictionaryOfFileNonBundle)))
            tellNotRestored(renamed);
        return true;
    }
    m_services.sleeper.pause(kPauseBeforeRename);
    const QString from = m_stage.physical(path);
    if (renamed == path || !m_files.fileExistsAtPath(from))
        return true; // nothing to rename: a single file has been saved under its new name
    const bool free = m_mayReplaceRenamed || !m_stage.existsForRun(renamed);
    m_stage.adopt(renamed);
    const QString to = m_stage.physical(renamed);
    if (!free || m_files.fileExistsAtPath(to) || !m_files.moveFile(from, to)) {
        logLine("File  : %@ can't be renamed", path, TextColour::Red);
        return false;
    }
    return true;
}

std::optional<QString> MainController::nextPath(const QString &path, const PatchDescription &patch,
                                                FileKind kind) const
{
    const QString folder = deletingLastPathComponent(path);
    QString next;
    if (!isSingleFile(kind))
        next = joinPath(folder, patch.nameOfApp);
    else if (!patch.files.empty() && patch.files.front().name)
        next = joinPath(folder, *patch.files.front().name);
    if (next.isEmpty() || !m_stage.contains(next))
        return std::nullopt;
    return next;
}

bool MainController::commitRun()
{
    m_permissions.beforeCommit(m_stage.stagedFolder());
    const StagedApplication::Committed committed = m_stage.commit(m_chosen);
    switch (committed.outcome) {
    case StagedApplication::Outcome::Applied:
        for (const StagedApplication::Replaced &entry : committed.replaced)
            logReplaced(entry);
        return true;
    case StagedApplication::Outcome::Undone:
        if (committed.failedAtSpecial)
            logLine("File  : %@ can't be created", committed.failedAt, TextColour::Red);
        else
            logLine("File  : %@ can't be renamed", m_chosen, TextColour::Red);
        failRun();
        return false;
    case StagedApplication::Outcome::Unsettled:
        break;
    }
    tell(kUnsettled, m_chosen, TextColour::Red);
    m_view.setProgressHidden(true);
    m_view.setSeeLogsHidden(false);
    showStatus(kUnsettled, {m_chosen}, TextColour::Red);
    m_view.setBlankImageForDragView();
    return false;
}

void MainController::logReplaced(const StagedApplication::Replaced &entry)
{
    if (entry.beneath)
        logLine(entry.folder ? "Folder  : %@ has been deleted" : "File  : %@ has been deleted", entry.path,
                TextColour::Black);
    else
        logLine(entry.folder ? "Folder  : %@ has been replaced" : "File  : %@ has been replaced", entry.path,
                TextColour::Black);
}

void MainController::discardRun()
{
    m_stage.discard();
    m_workingCopies.clear();
    if (m_patchPassStarted)
        errorStr.append(localizedText(m_services.strings,
                                      "These changes were made on a copy of the application and have been "
                                      "discarded: the application is as it was."),
                        TextColour::Red);
}

void MainController::failRun()
{
    discardRun();
    m_view.setProgressHidden(true);
    m_view.setSeeLogsHidden(false);
    showStatus("Nothing has been patched", {}, TextColour::Red);
    m_view.setBlankImageForDragView();
}

void MainController::endRun()
{
    if (m_stage.isOpen())
        m_stage.discard();
    m_permissions.giveBackHandedFiles(*this);
    m_workingCopies.clear();
    m_patches.clear();
    m_launchIdentification.reset();
    m_services.runFolder.clear();
    m_services.runFolder.setBeforeMaking({});
    m_record.end();
    m_running = false;
}

bool MainController::beginRecord()
{
    if (!m_record.begin()) {
        tell("The record of the run cannot be kept in %@", m_services.stateFolder, TextColour::Red);
        failRun();
        return false;
    }
    m_services.runFolder.setBeforeMaking([this](const QString &folder) { return m_record.willMake(folder); });
    return true;
}

void MainController::finishInterruptedRuns()
{
    PermissionSolver::GivenBack givenBack;
    const std::vector<RunRecord::Interrupted> runs =
        RunRecord::finishInterruptedRuns(m_services, [&](const QStringList &places) {
            givenBack = m_permissions.giveBackAfterInterruptedRuns(places);
            return givenBack.reasons.isEmpty();
        });
    for (const RunRecord::Interrupted &run : runs) {
        if (run.commit)
            tellOfCommit(*run.commit, run.application);
        for (const QString &place : run.removed)
            tell("What an interrupted run left behind has been removed: %@", place, TextColour::Black);
        for (const QString &place : run.kept)
            tell("What an interrupted run left behind cannot be removed: %@", place, TextColour::Red);
    }
    if (givenBack.asked)
        tellOfGivingBack(givenBack);
    showStartUpStatus(runs, givenBack);
}

void MainController::tellOfGivingBack(const PermissionSolver::GivenBack &givenBack)
{
    if (givenBack.reasons.isEmpty()) {
        tell(kGivenBackAtStart, QString::number(givenBack.count), TextColour::Black);
        return;
    }
    tell(kNotGivenBackAtStart, QString(), TextColour::Red);
    for (const QString &reason : givenBack.reasons) {
        errorStr.append(reason, TextColour::Red);
        m_services.console.line(reason);
    }
}

void MainController::showStartUpStatus(const std::vector<RunRecord::Interrupted> &runs,
                                       const PermissionSolver::GivenBack &givenBack)
{
    QStringList texts;
    bool failed = false;
    if (!runs.empty()) {
        const bool finished = std::all_of(runs.begin(), runs.end(), [](const RunRecord::Interrupted &run) {
            return run.commit != CommitJournal::Outcome::Neither && run.kept.isEmpty();
        });
        texts << localizedText(m_services.strings,
                               finished ? "Sefrin has finished what an interrupted run left: See Logs tells what it did"
                                        : "Sefrin could not finish what an interrupted run left: See Logs tells why");
        failed = !finished;
    }
    if (givenBack.asked) {
        texts << localizedText(m_services.strings, givenBack.reasons.isEmpty() ? kGivenBackAtStart : kNotGivenBackAtStart,
                               {QString::number(givenBack.count)});
        failed = failed || !givenBack.reasons.isEmpty();
    }
    if (texts.isEmpty())
        return;
    m_view.setStatus(texts.join(u'\n'), failed ? TextColour::Red : TextColour::Default);
    m_view.setSeeLogsHidden(false);
}

void MainController::tellOfCommit(CommitJournal::Outcome outcome, const QString &application)
{
    switch (outcome) {
    case CommitJournal::Outcome::Completed:
        tell("An interrupted run on %@ has been completed: its new version is in place", application,
             TextColour::Black);
        return;
    case CommitJournal::Outcome::Undone:
        tell("An interrupted run on %@ has been undone: the application is as it was", application,
             TextColour::Black);
        return;
    case CommitJournal::Outcome::Neither:
        tell(kUnsettledAtStart, application, TextColour::Red);
        return;
    }
}

void MainController::tell(const char *text, const QString &path, TextColour colour)
{
    logLine(text, path, colour);
    m_services.console.line(errorStr.lines().back().text);
}

bool MainController::updateUI(bool error, int skipped, const QString &name)
{
    return error ? updateUI_final(true, skipped, name) : true;
}

bool MainController::updateUI_final(bool error, int skipped, const QString &name)
{
    m_view.setProgressHidden(true);
    m_view.setSeeLogsHidden(false);
    if (error) {
        showStatus("%@ has been patched (but %d files were skipped)", {name, QString::number(skipped)},
                   TextColour::Red);
        m_view.setBlankImageForDragView();
        return false;
    }
    showStatus("%@ has been successfully patched", {name}, TextColour::Success);
    m_view.setImageForDragView();
    return true;
}

void MainController::getIconFromApp(const QString &path)
{
    const std::optional<AppleDouble> sides = m_files.forks().sideFile(path);
    iconOfOurApplication = sides ? sides->entry(AppleDouble::kIconEntry) : std::nullopt;
}

void MainController::setIconFromApp(const QString &path)
{
    std::optional<AppleDouble> sides = m_files.forks().sideFile(path);
    if (!iconOfOurApplication || !sides)
        return;
    sides->setEntry(AppleDouble::kIconEntry, *iconOfOurApplication);
    FinderInfo info = sides->finderInfo();
    info.setFlags(info.flags() | FinderInfo::kHasCustomIcon);
    sides->setFinderInfo(info);
    m_files.forks().setSideFile(path, *sides);
}

void MainController::showStatus(const char *text, const QStringList &arguments, TextColour colour)
{
    m_view.setStatus(localizedText(m_services.strings, text, arguments), colour);
}

void MainController::logLine(const char *text, const QString &path, TextColour colour)
{
    errorStr.append(localizedText(m_services.strings, text, {path}), colour);
}

void MainController::setProgress(qint64 done, qint64 total, qint64 offset)
{
    m_view.setProgress(double(offset + kHalfProgress * done / total));
}

bool MainController::unprebinds(const FileEntry &entry) const
{
    return prebind_it && entry.kind != FileEntryType::RsrcForkCmp && !entry.isChosenFile();
}

Loaded<PatchDescription> MainController::loadPatch(qint64 number)
{
    if (!m_running)
        return m_package.loadPatch(number);
    auto loaded = m_patches.find(number);
    if (loaded == m_patches.end())
        loaded = m_patches.emplace(number, m_package.loadPatch(number)).first;
    return loaded->second;
}

void MainController::runScripts(const QString &path, qint64 number, bool toDoBefore)
{
    const Loaded<PatchDescription> patch = loadPatch(number);
    m_scriptLauncher.scriptLauncher(path, number, patch.value ? patch.value->scripts : std::vector<ScriptEntry>(),
                                    settings.Scripts, toDoBefore);
}

QString MainController::entryPath(const QString &path, const QString &inside) const
{
    return inside == u"." ? path : path + inside;
}

} // namespace sefrin
