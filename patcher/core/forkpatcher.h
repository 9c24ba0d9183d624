#pragma once

// Patches the data fork, the resource fork or both forks of one file of the staged application
// with the system's patch tool (through PatchManager), and writes one line about it into the
// run log.
//
// The examination pass takes a private working copy of every file that a fork patch changes
// (takeWorkingCopy) and digests that copy; the fork patcher patches the same copy, so the bytes
// patched are the bytes whose digests were checked. Only when the tool has applied every fork
// that the method patches does the patched copy replace the file's new place (saveTo) in the
// staged application, with the original's attributes; on every other outcome the staged
// application is left as it was. Only regular files are patched: never a symbolic link, so no
// write can reach through one.

#include "ourfilemanager.h"
#include "patchmanager.h"
#include "platformservices.h"

#include <QString>

#include <future>
#include <optional>

namespace sefrin {

class PrebindingManager;
class RunLog;

// The examination's private copy of one file.
struct WorkingCopy {
    QString copy;                      // the file's data with its side file (resource fork, Finder information)
    std::optional<QString> unprebound; // the same after the prebinding tool, for a data-fork patch
    QString dataDigest;                // SHA1 of the data the examination digested (copy's or unprebound's)
    LineEnds copyLineEnds = LineEnds::Unknown; // what copy's data holds
    FileAttributes attributes;         // the original file's, restored on the result
};

// What the examination learns from the bytes of a file's data.
struct DataSummary {
    QString digest; // SHA1, 40 lower-case hexadecimal digits
    LineEnds lineEnds = LineEnds::Unknown;
};

// A working copy that is written, while its digest is still being taken, on a thread of its
// own for a large file: the examination goes on with the next files meanwhile.
class PendingWorkingCopy {
public:
    PendingWorkingCopy(WorkingCopy copy, std::future<std::optional<DataSummary>> summary,
                       bool digestOfData, qint64 bytes);

    // The copy, with its digest once it has been taken; nullopt when the copy cannot be read.
    std::optional<WorkingCopy> wait();
    // The bytes the digest reads into memory.
    qint64 bytes() const { return m_bytes; }

private:
    WorkingCopy m_copy;
    std::future<std::optional<DataSummary>> m_summary;
    bool m_digestOfData; // false: m_copy already holds the digest of the unprebound copy
    qint64 m_bytes;
};

// The file a fork patch changes.
struct ForkTarget {
    QString shownPath;                 // the file as the log names it (in the installed application)
    QString file;                      // the file in the staged application
    QString saveTo;                    // where the result goes in the staged application
    const WorkingCopy *copy = nullptr; // null: the examination could make none
};

enum class ForkOutcome {
    Patched,
    Skipped, // a digest checked again no longer matches: the file is left as it is
    Failed,  // the patch could not be applied, or its result not saved
};

class ForkPatcher {
public:
    ForkPatcher(const PlatformServices &services, OurFileManager &files,
                PrebindingManager &prebinding, RunLog &log);

    // A private copy of file, a regular file, read once and digested from the bytes read; with
    // unprebind, also one after the prebinding tool, whose digest is taken instead when
    // digestUnprebound is on. nullopt when file is not a regular file or cannot be copied.
    std::optional<WorkingCopy> takeWorkingCopy(const QString &file, bool unprebind,
                                               bool digestUnprebound);
    // The same, returning as soon as the copy is written, before its digest has been taken.
    std::optional<PendingWorkingCopy> startWorkingCopy(const QString &file, bool unprebind,
                                                       bool digestUnprebound);

    // With checkSHA1, the working copy's digests are compared again with the package's texts
    // first, and a fork that no longer matches is skipped.
    ForkOutcome patchDataForFile(const ForkTarget &target, const QString &patch,
                                 const QString &dataSHA1, bool decompress, bool checkSHA1);
    ForkOutcome patchRsrcForFile(const ForkTarget &target, const QString &patch,
                                 const QString &rsrcSHA1, bool decompress, bool checkSHA1);
    // The resource-fork patch is patch followed by "__Sefrin".
    ForkOutcome patchRsrcAndDataForFile(const ForkTarget &target, const QString &patch,
                                        const QString &sha1, const QString &rsrcSHA1,
                                        bool decompress, bool checkSHA1);

private:
    enum class Step {
        Done,
        Mismatch,
        Failed,
    };

    // One fork's method: the checks, the patch and its line.
    template <typename Matches, typename Patch>
    ForkOutcome patchOneFork(const ForkTarget &target, const char *patchedLine, const char *failedLine,
                             bool checkSHA1, Matches stillMatches, Patch patchAndSave);
    bool matches(const QString &path, const QString &packageText);
    bool copySideFile(const QString &file, const QString &copy);
    Step patchResourceFork(const QString &copy, const QString &patch, bool decompress);
    bool saveResult(const ForkTarget &target, const QString &patched);
    void logLine(const char *text, const QString &path, bool failure);

    PlatformServices m_services;
    OurFileManager &m_files;
    PrebindingManager &m_prebinding;
    RunLog &m_log;
    PatchManager m_patchManager;
};

} // namespace sefrin
