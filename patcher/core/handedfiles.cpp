/*
 * Finds which places hold files that the hand-over record lists as given to the current user. The
 * constructor reads the record once, so later changes to it are not seen; both queries then walk
 * folders and compare file identities, not paths, so a renamed file is still found.
 */
#include "handedfiles.h"

#include "filesystem.h"
#include "packagepath.h"
#include "privilegedrequest.h"
#include "privilegedrunner.h"
#include "useraccounts.h"

#include <utility>

namespace sefrin {

namespace {

// Whether one of files lies at place or beneath it, as deep as a privileged step goes.
bool anyBeneath(const FileSystem &fileSystem, const QString &place, const std::set<FileIdentity> &files)
{
    // A list of pending paths takes the place of recursion. Each path is compared before its kind
    // is looked at, so place itself and folders count too. Entries at kMaxPrivilegedDepth are
    // still compared, but not listed.
    std::vector<std::pair<QString, int>> pending{{place, 0}};
    while (!pending.empty()) {
        const auto [path, depth] = pending.back();
        pending.pop_back();
        const FileInfo info = fileSystem.info(path, Follow::No);
        if (files.contains(identityOf(info)))
            return true;
        if (info.kind != EntryKind::Folder || depth >= kMaxPrivilegedDepth)
            continue;
        for (const QString &name : fileSystem.listFolder(path, Follow::No).value_or(QStringList()))
            pending.emplace_back(joinPath(path, name), depth + 1);
    }
    return false;
}

} // namespace

HandedFiles::HandedFiles(const FileSystem &fileSystem) : m_fileSystem(fileSystem)
{
    const uid_t user = currentUser().uid;
    for (HandedOverEntry &entry : HandOverRecord::read()) {
        if (entry.handedTo == user)
            m_entries.push_back(std::move(entry));
    }
}

bool HandedFiles::liesBeneath(const QString &place) const
{
    std::set<FileIdentity> files;
    for (const HandedOverEntry &entry : m_entries)
        files.insert(entry.file);
    return !files.empty() && anyBeneath(m_fileSystem, place, files);
}

QStringList HandedFiles::placesOfEndedRuns(const QStringList &places) const
{
    RunningProcesses runs;
    std::set<FileIdentity> ended;
    QStringList candidates = places;
    for (const HandedOverEntry &entry : m_entries) {
        if (runs.isRunning(entry.run))
            continue;
        ended.insert(entry.file);
        // The recorded application is searched as well, even when the caller did not name it.
        candidates << fromPrivilegedPath(entry.application);
    }
    if (ended.empty())
        return {};
    // Without this, a place both given and recorded would be walked and reported twice.
    candidates.removeDuplicates();
    QStringList found;
    for (const QString &place : std::as_const(candidates)) {
        if (anyBeneath(m_fileSystem, place, ended))
            found << place;
    }
    return found;
}

} // namespace sefrin
