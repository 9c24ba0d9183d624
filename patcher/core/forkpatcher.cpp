/*
 * Patches private copies of files and moves the finished ones into the staged application.
 * startWorkingCopy writes the copy, starts its digest and, on request, makes a second copy for the
 * prebinding tool. PendingWorkingCopy::wait then adds what the digest found, and the patch methods
 * get the result through ForkTarget. They check digests if asked, let PatchManager patch the copy
 * and end in saveResult. A working copy serves one successful patch, because saveResult moves it
 * away.
 */
#include "forkpatcher.h"

#include "digest.h"
#include "digesttext.h"
#include "filesystem.h"
#include "forkpath.h"
#include "localizedtext.h"
#include "packagepath.h"
#include "patchpackage.h"
#include "prebindingmanager.h"
#include "runfolder.h"
#include "runlog.h"

#include <functional>

namespace sefrin {

namespace {

constexpr quint32 kPrivateFileMode = 0600;
// From this size on a file's digest is worth a thread of its own; a smaller one is digested
// when its examination ends, faster than a thread could be started on a busy machine.
constexpr qint64 kThreadedDigestBytes = 256 * 1024;

// The summary of the data of the private copy at path, read whole; nullopt when it cannot be
// read.
std::optional<DataSummary> summaryOfCopy(const FileSystem &fileSystem, const QString &path)
{
    const std::optional<QByteArray> data = fileSystem.readFile(path, kMaxFileBytes);
    if (!data)
        return std::nullopt;
    // One read gives both facts. Only the absence of a carriage return settles the line ends; a
    // file that holds one may use it in some lines and not in others, so it stays Unknown.
    return DataSummary{lowerHex(sha1Digest(*data)), data->contains('\r') ? LineEnds::Unknown : LineEnds::HaveNoCR};
}

} // namespace

ForkPatcher::ForkPatcher(const PlatformServices &services, OurFileManager &files,
                         PrebindingManager &prebinding, RunLog &log)
    : m_services(services), m_files(files), m_prebinding(prebinding), m_log(log),
      m_patchManager(services)
{
}

PendingWorkingCopy::PendingWorkingCopy(WorkingCopy copy, std::future<std::optional<DataSummary>> summary,
                                       bool digestOfData, qint64 bytes)
    : m_copy(std::move(copy)), m_summary(std::move(summary)), m_digestOfData(digestOfData), m_bytes(bytes)
{
}

// Call it once: get() empties the future, and a second get() is undefined. It blocks until a
// threaded summary is ready; a deferred one is read and digested here, on the caller's thread.
std::optional<WorkingCopy> PendingWorkingCopy::wait()
{
    const std::optional<DataSummary> summary = m_summary.get();
    if (!summary)
        return std::nullopt;
    // The digest of an unprebound copy, set by startWorkingCopy, must not be overwritten with the
    // plain copy's.
    if (m_digestOfData)
        m_copy.dataDigest = summary->digest;
    m_copy.copyLineEnds = summary->lineEnds;
    return m_copy;
}

std::optional<WorkingCopy> ForkPatcher::takeWorkingCopy(const QString &file, bool unprebind,
                                                        bool digestUnprebound)
{
    std::optional<PendingWorkingCopy> pending = startWorkingCopy(file, unprebind, digestUnprebound);
    return pending ? pending->wait() : std::nullopt;
}

std::optional<PendingWorkingCopy> ForkPatcher::startWorkingCopy(const QString &file, bool unprebind,
                                                                bool digestUnprebound)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo info = fileSystem.info(file, Follow::No);
    if (info.kind != EntryKind::File)
        return std::nullopt;
    // Taken from the original, because the copy is created with kWorkingCopyMode instead of the
    // file's own permissions; saveResult puts these back.
    const std::optional<FileAttributes> attributes = m_files.attributesOfItem(file);
    const std::optional<QString> copy = m_services.runFolder.newPath(lastPathComponent(file));
    if (!attributes || !copy || !fileSystem.createFileCopy(file, *copy, OurFileManager::kWorkingCopyMode)
        || !copySideFile(file, *copy))
        return std::nullopt;
    // The digest is of the private copy itself, the bytes the patch pass will patch, read back
    // on a thread of its own when the file is large. Every change to the disk stays on this
    // thread, in its order.
    const std::launch policy = info.size >= kThreadedDigestBytes ? std::launch::async | std::launch::deferred
                                                                 : std::launch::deferred;
    // The task gets its own copy of the path but only a reference to the file system, which must
    // outlive the future. If a return below gives up early, the future's destructor waits for a
    // thread already started.
    std::future<std::optional<DataSummary>> summary =
        std::async(policy, summaryOfCopy, std::cref(fileSystem), *copy);
    WorkingCopy working{*copy, std::nullopt, QString(), LineEnds::Unknown, *attributes};
    if (unprebind) {
        // The prebinding tool gets a second file made from the first copy, so the bytes that
        // another thread may be digesting do not change under it, and both copies start from the
        // same data.
        const std::optional<QString> unprebound = m_services.runFolder.newPath(lastPathComponent(file));
        if (!unprebound || !m_files.copyFile555(*copy, *unprebound))
            return std::nullopt;
        m_prebinding.unprebindFile(*unprebound);
        working.unprebound = *unprebound;
        if (digestUnprebound)
            working.dataDigest = m_files.sha1ForFile(*unprebound, false);
    }
    // False only when both flags are on. With digestUnprebound on but unprebind off there is no
    // second copy, so the plain copy's digest is used.
    const bool digestOfData = !(unprebind && digestUnprebound);
    return PendingWorkingCopy(std::move(working), std::move(summary), digestOfData, info.size);
}

ForkOutcome ForkPatcher::patchDataForFile(const ForkTarget &target, const QString &patch,
                                          const QString &dataSHA1, bool decompress,
                                          bool checkSHA1)
{
    return patchOneFork(
        target, "Data of file : %@ -> patched", "Data of file : %@ can't be patched", checkSHA1,
        [&] { return sha1TextMatches(dataSHA1, target.copy->dataDigest); },
        [&] {
            const QString patched = target.copy->unprebound.value_or(target.copy->copy);
            // copyLineEnds was learned from the plain copy, so it settles nothing about a file
            // that the prebinding tool has been given.
            const LineEnds lineEnds = target.copy->unprebound ? LineEnds::Unknown : target.copy->copyLineEnds;
            return m_patchManager.patchFile(patched, patch, decompress, lineEnds) && saveResult(target, patched);
        });
}

ForkOutcome ForkPatcher::patchRsrcForFile(const ForkTarget &target, const QString &patch,
                                          const QString &rsrcSHA1, bool decompress,
                                          bool checkSHA1)
{
    return patchOneFork(
        target, "Rsrc of file : %@ -> patched", "Rsrc of file : %@ can't be patched", checkSHA1,
        [&] { return matches(resourceForkPath(target.copy->copy), rsrcSHA1); },
        [&] {
            return patchResourceFork(target.copy->copy, patch, decompress) == Step::Done
                && saveResult(target, target.copy->copy);
        });
}

// Patches both forks in the same plain copy and saves once, so a copy with only one fork patched
// is not moved into the application. An unprebound copy is not used here, so dataDigest has to be
// the plain copy's for the check to cover the bytes patched.
ForkOutcome ForkPatcher::patchRsrcAndDataForFile(const ForkTarget &target, const QString &patch,
                                                 const QString &sha1, const QString &rsrcSHA1,
                                                 bool decompress, bool checkSHA1)
{
    if (!target.copy) {
        logLine("Data & Rsrc of file : %@ can't be patched", target.shownPath, true);
        return ForkOutcome::Failed;
    }
    const QString copy = target.copy->copy;
    const QString rsrcPatch = patch + QLatin1String(PatchPackage::kCompanionSuffix);
    const auto dataStep = [&] {
        return m_patchManager.patchFile(copy, patch, decompress, target.copy->copyLineEnds) ? Step::Done
                                                                                             : Step::Failed;
    };
    Step data = Step::Mismatch;
    Step rsrc = Step::Mismatch;
    if (!checkSHA1) {
        data = dataStep();
        rsrc = patchResourceFork(copy, rsrcPatch, decompress);
    } else {
        if (matches(resourceForkPath(copy), rsrcSHA1))
            rsrc = patchResourceFork(copy, rsrcPatch, decompress);
        if (sha1TextMatches(sha1, target.copy->dataDigest))
            data = dataStep();
    }
    if (data == Step::Done && rsrc == Step::Done) {
        if (saveResult(target, copy)) {
            logLine("Data & Rsrc of file : %@ -> patched", target.shownPath, false);
            return ForkOutcome::Patched;
        }
        // Both forks were patched but the result was not saved; marking both Failed makes the log
        // line name both and the outcome Failed.
        data = rsrc = Step::Failed;
    }
    if (rsrc == Step::Done)
        logLine("Data of file : %@ can't be patched", target.shownPath, true);
    else if (data == Step::Done)
        logLine("Rsrc of file : %@ can't be patched (Data ok)", target.shownPath, true);
    else
        logLine("Data & Rsrc of file : %@ can't be patched", target.shownPath, true);
    // Failed outranks Mismatch: Done with Mismatch gives Skipped, while Mismatch with Failed gives
    // Failed.
    return data == Step::Failed || rsrc == Step::Failed ? ForkOutcome::Failed : ForkOutcome::Skipped;
}

template <typename Matches, typename Patch>
ForkOutcome ForkPatcher::patchOneFork(const ForkTarget &target, const char *patchedLine,
                                      const char *failedLine, bool checkSHA1, Matches stillMatches,
                                      Patch patchAndSave)
{
    // Tested before anything else because the callbacks dereference target.copy.
    if (!target.copy) {
        logLine(failedLine, target.shownPath, true);
        return ForkOutcome::Failed;
    }
    if (checkSHA1 && !stillMatches()) {
        logLine(failedLine, target.shownPath, true);
        return ForkOutcome::Skipped;
    }
    if (!patchAndSave()) {
        logLine(failedLine, target.shownPath, true);
        return ForkOutcome::Failed;
    }
    logLine(patchedLine, target.shownPath, false);
    return ForkOutcome::Patched;
}

bool ForkPatcher::matches(const QString &path, const QString &packageText)
{
    return sha1TextMatches(packageText, m_files.sha1ForFile(path, false));
}

// An empty side file is success with nothing to write; one that cannot be read is a failure, so no
// working copy goes on without its resource fork.
bool ForkPatcher::copySideFile(const QString &file, const QString &copy)
{
    const std::optional<AppleDouble> sides = m_files.forks().sideFile(file);
    return sides && (sides->isEmpty() || m_files.forks().setSideFile(copy, *sides));
}

// The fork is written out to an ordinary file in the run folder, patched there and written back
// into copy only if the tool succeeded. Mismatch is not returned: the digest check is the
// caller's.
ForkPatcher::Step ForkPatcher::patchResourceFork(const QString &copy, const QString &patch,
                                                 bool decompress)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const std::optional<QByteArray> fork = m_files.forks().readResourceFork(copy);
    const std::optional<QString> forkFile =
        m_services.runFolder.newPath(lastPathComponent(copy) + QStringLiteral(".rsrc"));
    if (!fork || !forkFile || !fileSystem.createFile(*forkFile, *fork, kPrivateFileMode)
        || !m_patchManager.patchFile(*forkFile, patch, decompress))
        return Step::Failed;
    const std::optional<QByteArray> patched = fileSystem.readFile(*forkFile, kMaxFileBytes);
    return patched && m_files.forks().writeResourceFork(copy, *patched) ? Step::Done : Step::Failed;
}

bool ForkPatcher::saveResult(const ForkTarget &target, const QString &patched)
{
    // When the result gets a new place, the old file is removed so that the application does not
    // hold both; a file already gone is no failure.
    if (target.file != target.saveTo && m_files.fileExistsAtPath(target.file)
        && !m_files.removeFile(target.file))
        return false;
    if (!m_files.moveFile(patched, target.saveTo))
        return false;
    // The owner and the lock as far as the system lets this user (an owner cannot be given
    // away); the permissions, which the working copy did not have, always.
    if (m_files.changeFileAttributes(target.saveTo, target.copy->attributes))
        return true;
    // The call above may have failed over the owner or the lock alone, so the permissions are read
    // back: if the original had 0755 and saveTo now has 0755, the result counts as saved.
    const std::optional<FileAttributes> saved = m_files.attributesOfItem(target.saveTo);
    return saved && saved->posixPermissions == target.copy->attributes.posixPermissions;
}

void ForkPatcher::logLine(const char *text, const QString &path, bool failure)
{
    m_log.append(localizedText(m_services.strings, text, {path}),
                 failure ? TextColour::Red : TextColour::Black);
}

} // namespace sefrin
