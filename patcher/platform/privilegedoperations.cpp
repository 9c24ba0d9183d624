#include "privilegedoperations.h"

#include "digester.h"
#include "handoverrecord.h"
#include "immutableflag.h"
#include "privilegedapplication.h"
#include "privilegedentry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace sefrin {

namespace {

constexpr char kNotInApplication[] = "not the application or an entry beneath it";
constexpr char kSpecialFile[] = "it is neither a folder, a file nor a link: left as it is";
constexpr char kOtherNames[] = "it has other names outside the application: left as it is";
constexpr char kChangedMeanwhile[] = "it changed while it was being handed over: left as it is";
constexpr char kNoProc[] = "the /proc file system is not mounted";
constexpr char kContentChanged[] = "its content changed while it was handed over";
constexpr char kSetIdNotGivenBack[] = "its set-user-ID and set-group-ID bits were not given back: ";

constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;

std::string procFailure(int error)
{
    return error == ENOENT ? std::string(kNoProc) : systemError(error);
}

bool beginsWith(const std::vector<std::string> &parts, const std::vector<std::string> &prefix)
{
    return parts.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), parts.begin());
}

bool isSetIdFile(const PrivilegedEntry &entry, unsigned mode)
{
    return entry.isFile() && (mode & kSetIdBits) != 0;
}

// The content of a file or folder found, open for reading.
Descriptor openContent(const PrivilegedEntry &entry)
{
    return Descriptor(::open(entry.procPath().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
                                                           | (entry.isFolder() ? O_DIRECTORY : 0)));
}

// Reads the file open at fd to its end, handing each piece to take; false, with the reason,
// when it cannot be read or take refuses a piece.
bool readPieces(int fd, const std::function<bool(std::string_view)> &take, std::string &reason)
{
    char piece[65536];
    if (readToEnd(fd, piece, take))
        return true;
    reason = systemError(errno);
    return false;
}

// The digest of a file's content; empty, with the reason, when it cannot be read.
std::string contentDigest(const PrivilegedEntry &entry, std::string &reason)
{
    const Descriptor content = openContent(entry);
    if (!content.isOpen()) {
        reason = procFailure(errno);
        return {};
    }
    Digester digest(DigestAlgorithm::Sha256);
    const bool read = readPieces(content.get(), [&](std::string_view piece) {
        digest.add(piece.data(), piece.size());
        return true;
    }, reason);
    return read ? lowerHexDigits(digest.finish()) : std::string();
}

std::optional<std::string> clearLockedFlag(const PrivilegedEntry &entry)
{
    if (!entry.isFolder() && !entry.isFile())
        return std::nullopt; // links and special files carry no flag reachable without opening them
    const Descriptor content = openContent(entry);
    if (!content.isOpen())
        return procFailure(errno);
    if (const int error = setImmutableFlag(content.get(), false))
        return systemError(error);
    return std::nullopt;
}

// A set-id file whose owner and mode without its set-id bits have been given back gets them
// back as a copy made by root beside it, from content whose digest is the one recorded, which
// then takes its name: no descriptor or mapping the user kept while the file was theirs can
// write to the copy.
std::optional<std::string> giveBackSetIdBits(const PrivilegedEntry &entry, const HandedOverEntry &recorded)
{
    const Descriptor source = openContent(entry);
    if (!source.isOpen())
        return kSetIdNotGivenBack + procFailure(errno);
    const int folder = entry.folder.get();
    const std::string copy = ".sefrin-give-back-" + std::to_string(::getpid()) + '-' + std::to_string(entry.st.stx_ino);
    const Descriptor target(::openat(folder, copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.isOpen())
        return kSetIdNotGivenBack + systemError(errno);
    std::string reason;
    Digester digest(DigestAlgorithm::Sha256);
    const bool copied = readPieces(source.get(), [&](std::string_view piece) {
        digest.add(piece.data(), piece.size());
        return writeAll(target.get(), piece);
    }, reason);
    if (copied && lowerHexDigits(digest.finish()) != recorded.digest)
        reason = kContentChanged;
    const struct timespec times[2] = {{entry.st.stx_atime.tv_sec, entry.st.stx_atime.tv_nsec},
                                      {entry.st.stx_mtime.tv_sec, entry.st.stx_mtime.tv_nsec}};
    if (reason.empty()
        && (::fchown(target.get(), recorded.uid, recorded.gid) != 0 || ::fchmod(target.get(), recorded.mode) != 0
            || ::futimens(target.get(), times) != 0 || ::fsync(target.get()) != 0
            || ::renameat(folder, copy.c_str(), folder, entry.name.c_str()) != 0))
        reason = systemError(errno);
    if (reason.empty())
        return std::nullopt;
    ::unlinkat(folder, copy.c_str(), 0);
    return kSetIdNotGivenBack + reason;
}

// Gives an entry handed to the user back what was recorded for it.
std::optional<std::string> giveBackEntry(const PrivilegedEntry &entry, const HandedOverEntry &recorded)
{
    if (::fchownat(entry.fd.get(), "", recorded.uid, recorded.gid, AT_EMPTY_PATH) != 0)
        return systemError(errno);
    if (entry.isLink())
        return std::nullopt;
    const bool setIdFile = isSetIdFile(entry, recorded.mode);
    if (::chmod(entry.procPath().c_str(), setIdFile ? recorded.mode & ~kSetIdBits : recorded.mode) != 0)
        return procFailure(errno);
    return setIdFile ? giveBackSetIdBits(entry, recorded) : std::nullopt;
}

// An entry a hand-over found, and what it was then.
struct PlannedHandOver {
    std::vector<std::string> below; // from the operation's entry
    std::string path;
    HandedOverEntry was;
};

class RequestPerformer {
public:
    RequestPerformer(const PrivilegedEntry &application, std::vector<std::string> applicationParts,
                     std::string applicationPath, const PrivilegedCaller &caller)
        : m_application(application),
          m_applicationParts(std::move(applicationParts)),
          m_applicationPath(std::move(applicationPath)),
          m_caller(caller)
    {
    }

    PrivilegedResult perform(const PrivilegedOperation &operation)
    {
        PrivilegedResult result;
        const std::optional<std::vector<std::string>> parts = componentsOf(operation.path);
        if (!parts || !beginsWith(*parts, m_applicationParts)) {
            result.addFailure(operation.path, kNotInApplication);
            return result;
        }
        std::string reason;
        const std::optional<PrivilegedEntry> entry = walkBeneath(
            m_application, std::span(*parts).subspan(m_applicationParts.size()), reason);
        if (!entry) {
            result.addFailure(operation.path, reason);
            return result;
        }
        switch (operation.action) {
        case PrivilegedAction::ClearLocked:
            clearLocked(*entry, result);
            break;
        case PrivilegedAction::HandToUser:
            handToUser(*entry, result);
            break;
        case PrivilegedAction::GiveBack:
            giveBack(*entry, result);
            break;
        }
        return result;
    }

private:
    void clearLocked(const PrivilegedEntry &top, PrivilegedResult &result)
    {
        visitTree(top, [&](const PrivilegedEntry &entry, const std::vector<std::string> &) {
            std::optional<std::string> reason = leftAlone(entry);
            if (!reason)
                reason = clearLockedFlag(entry);
            if (reason)
                result.addFailure(entry.path, *reason);
        }, result);
    }

    // Records what every entry to hand over is, then, once that is on the disk, gives each
    // that is still what it was to the caller.
    void handToUser(const PrivilegedEntry &top, PrivilegedResult &result)
    {
        HandOverRecord *record = recordFor(top, result);
        if (!record)
            return;
        std::string reason;
        const std::vector<PlannedHandOver> plan = planHandOver(top, result);
        for (const PlannedHandOver &planned : plan)
            record->add(planned.was);
        if (!plan.empty() && !record->save(reason)) {
            for (const PlannedHandOver &planned : plan)
                result.addFailure(planned.path, reason);
            return;
        }
        for (const PlannedHandOver &planned : plan) {
            const std::optional<std::string> failure = handOver(top, planned);
            if (failure)
                result.addFailure(planned.path, *failure);
            else
                ++result.changed;
        }
    }

    // Every entry once, by its first name: a file with two names inside is handed over once.
    std::vector<PlannedHandOver> planHandOver(const PrivilegedEntry &top, PrivilegedResult &result)
    {
        std::vector<PlannedHandOver> plan;
        std::set<FileIdentity> planned;
        visitTree(top, [&](const PrivilegedEntry &entry, const std::vector<std::string> &below) {
            if (const std::optional<std::string> reason = leftAlone(entry)) {
                result.addFailure(entry.path, *reason);
                return;
            }
            if ((entry.st.stx_uid == m_caller.uid && entry.st.stx_gid == m_caller.gid)
                || !planned.insert(entry.identity()).second)
                return; // the user's already, or met by another name
            HandedOverEntry was{entry.identity(), entry.st.stx_uid, entry.st.stx_gid,
                                entry.st.stx_mode & 07777u, {}, m_caller.uid, m_caller.run,
                                m_applicationPath};
            std::string reason;
            if (isSetIdFile(entry, was.mode) && (was.digest = contentDigest(entry, reason)).empty()) {
                result.addFailure(entry.path, reason);
                return;
            }
            plan.push_back({below, entry.path, std::move(was)});
        }, result);
        return plan;
    }

    std::optional<std::string> handOver(const PrivilegedEntry &top, const PlannedHandOver &planned) const
    {
        std::string reason;
        const std::optional<PrivilegedEntry> entry = walkBeneath(top, planned.below, reason);
        if (!entry)
            return reason;
        const HandedOverEntry &was = planned.was;
        if (entry->identity() != was.file || entry->st.stx_uid != was.uid || entry->st.stx_gid != was.gid
            || (entry->st.stx_mode & 07777u) != was.mode)
            return kChangedMeanwhile;
        if (::fchownat(entry->fd.get(), "", m_caller.uid, m_caller.gid, AT_EMPTY_PATH) != 0)
            return systemError(errno);
        return std::nullopt;
    }

    void giveBack(const PrivilegedEntry &top, PrivilegedResult &result)
    {
        HandOverRecord *record = recordFor(top, result);
        if (!record)
            return;
        bool forgotten = false;
        visitTree(top, [&](const PrivilegedEntry &entry, const std::vector<std::string> &) {
            const HandedOverEntry *handed = record->find(entry.identity());
            if (!handed || handed->handedTo != m_caller.uid)
                return;
            const HandedOverEntry recorded = *handed;
            record->remove(recorded.file);
            forgotten = true;
            if (entry.st.stx_uid != m_caller.uid)
                return; // no longer the user's: whoever has it now keeps it
            if (const std::optional<std::string> failure = giveBackEntry(entry, recorded))
                result.addFailure(entry.path, *failure);
            else
                ++result.changed;
        }, result);
        // What was given back is the system's again whether or not it is forgotten: a later
        // give-back finds it no longer the user's and leaves it.
        std::string reason;
        if (forgotten)
            record->save(reason);
    }

    // Why an entry met by a recursive operation is left alone, if it is.
    std::optional<std::string> leftAlone(const PrivilegedEntry &entry)
    {
        if (!entry.isFolder() && !entry.isFile() && !entry.isLink())
            return kSpecialFile;
        if (entry.isFile() && entry.st.stx_nlink > 1 && namesInApplication(entry) < entry.st.stx_nlink)
            return kOtherNames;
        return std::nullopt;
    }

    // How many of the file's names lie in the application (counted once, in one walk).
    std::uint64_t namesInApplication(const PrivilegedEntry &file)
    {
        if (!m_linkedNames) {
            m_linkedNames.emplace();
            PrivilegedResult ignored;
            visitTree(m_application, [&](const PrivilegedEntry &entry, const std::vector<std::string> &) {
                if (entry.isFile() && entry.st.stx_nlink > 1)
                    ++(*m_linkedNames)[entry.identity()];
            }, ignored);
        }
        const auto found = m_linkedNames->find(file.identity());
        return found == m_linkedNames->end() ? 0 : found->second;
    }

    // The record, opened once for the request; nullptr, with the reason on top, when it cannot be.
    HandOverRecord *recordFor(const PrivilegedEntry &top, PrivilegedResult &result)
    {
        if (!m_record && m_recordFailure.empty()) {
            m_record = HandOverRecord::openForChanges(m_recordFailure);
            if (m_record)
                forgetWhatEndedRunsLost(*m_record);
        }
        if (!m_record)
            result.addFailure(top.path, m_recordFailure);
        return m_record ? &*m_record : nullptr;
    }

    // Forgets the caller's entries of runs that have ended which are neither in their
    // application nor in the one this request is about (they went with an old version of it;
    // a commit that renamed the application took the others along). Nothing on the disk
    // changes.
    void forgetWhatEndedRunsLost(HandOverRecord &record) const
    {
        std::map<std::string, std::vector<FileIdentity>> endedByApplication;
        RunningProcesses runs;
        for (const auto &[file, entry] : record.entries()) {
            if (entry.handedTo == m_caller.uid && !runs.isRunning(entry.run))
                endedByApplication[entry.application].push_back(file);
        }
        if (endedByApplication.empty())
            return;
        const std::set<FileIdentity> inRequest = identitiesIn(m_application);
        bool forgotten = false;
        for (const auto &[application, files] : endedByApplication) {
            const std::set<FileIdentity> present = identitiesIn(application);
            for (const FileIdentity &file : files) {
                if (!present.contains(file) && !inRequest.contains(file)) {
                    record.remove(file);
                    forgotten = true;
                }
            }
        }
        std::string reason;
        if (forgotten)
            record.save(reason);
    }

    std::set<FileIdentity> identitiesIn(const std::string &application) const
    {
        std::string reason;
        const std::optional<PrivilegedEntry> opened = openApplication(application, m_caller, reason);
        return opened ? identitiesIn(*opened) : std::set<FileIdentity>();
    }

    static std::set<FileIdentity> identitiesIn(const PrivilegedEntry &application)
    {
        std::set<FileIdentity> present;
        PrivilegedResult ignored;
        visitTree(application, [&](const PrivilegedEntry &entry, const std::vector<std::string> &) {
            present.insert(entry.identity());
        }, ignored);
        return present;
    }

    const PrivilegedEntry &m_application;
    const std::vector<std::string> m_applicationParts;
    const std::string m_applicationPath;
    const PrivilegedCaller &m_caller;
    std::optional<HandOverRecord> m_record;
    std::string m_recordFailure;
    std::optional<std::map<FileIdentity, std::uint64_t>> m_linkedNames;
};

} // namespace

std::vector<PrivilegedResult> performPrivileged(const PrivilegedRequest &request,
                                                const PrivilegedCaller &caller)
{
    std::string reason;
    const std::optional<PrivilegedEntry> application = openApplication(request.application, caller, reason);
    if (!application)
        return everyOperationFailed(request, reason);

    RequestPerformer performer(*application, *componentsOf(request.application), request.application, caller);
    std::set<std::string> failedPaths;
    std::vector<PrivilegedResult> results;
    for (const PrivilegedOperation &operation : request.operations) {
        PrivilegedResult result;
        if (failedPaths.contains(operation.path))
            result.addFailure(operation.path, PrivilegedReason::kEarlierStepFailed);
        else
            result = performer.perform(operation);
        if (!result.succeeded())
            failedPaths.insert(operation.path);
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace sefrin
