/*
 * Loads the record of handed-over files into a map keyed by file identity, changes it in memory
 * and writes it back whole. openForChanges opens and checks the folder, locks it, then reads and
 * decodes the file; add and remove touch the map alone until save encodes it and renames a new
 * file over the old one. The static read takes no lock and relies on that rename, which shows it
 * either the old record or the new. readEntry has to follow the field order of write.
 */
#include "handoverrecord.h"

#include "frames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace sefrin {

namespace {

constexpr char kFileName[] = "handed-over";
constexpr char kNewFileName[] = "handed-over.new";
constexpr std::string_view kMagic = "sefrin-handed-over 1";
// Far more than the entries of the largest application take.
constexpr off_t kMaxRecordBytes = off_t(256) * 1024 * 1024;
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kRecordMode = 0644;

constexpr char kFolderNotRootsAlone[] =
    "the folder of the record of handed-over files does not belong to root alone";
constexpr char kRecordDamaged[] = "the record of handed-over files cannot be read";

// The folder the record lives in: the one the variable names, else the default.
std::string folderPath()
{
    const char *named = std::getenv(HandOverRecord::kFolderVariable);
    return named && *named ? std::string(named) : std::string(HandOverRecord::kFolder);
}

// The record's folder, open, once it is a folder of root's that no one else may write.
std::optional<Descriptor> openFolder(bool makeIfMissing, std::string &reason)
{
    const std::string path = folderPath();
    // Just the default folder is made; one named by the variable has to exist. An existing folder
    // makes mkdir fail and keeps its mode.
    if (makeIfMissing && path == HandOverRecord::kFolder && ::mkdir(path.c_str(), kFolderMode) == 0)
        ::chmod(path.c_str(), kFolderMode); // whatever the umask took away
    Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder.isOpen() || ::fstat(folder.get(), &st) != 0) {
        reason = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The check is made on the open descriptor, and the record is later reached through it with
    // openat, so a path swapped afterwards has no effect. Write permission on the folder would let
    // its holder rename or delete the record whatever the file's own mode.
    if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        reason = kFolderNotRootsAlone;
        return std::nullopt;
    }
    return folder;
}

std::string textOf(std::uint64_t value)
{
    return std::to_string(value);
}

template <typename Number>
std::optional<Number> numberIn(std::optional<std::string_view> text)
{
    Number value{};
    if (!text || text->empty())
        return std::nullopt;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it cannot use, so "12x" ends early and is refused; a
    // number too large for Number gives an error.
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

void write(FrameWriter &writer, const HandedOverEntry &entry)
{
    writer.field(textOf(entry.file.device));
    writer.field(textOf(entry.file.inode));
    writer.field(std::to_string(entry.file.bornNs));
    writer.field(textOf(entry.uid));
    writer.field(textOf(entry.gid));
    writer.field(textOf(entry.mode));
    writer.field(entry.digest);
    writer.field(textOf(entry.handedTo));
    writer.field(std::to_string(entry.run.pid));
    writer.field(textOf(entry.run.startTicks));
    writer.field(entry.run.bootId);
    writer.field(entry.application);
}

std::optional<HandedOverEntry> readEntry(FrameReader &reader)
{
    HandedOverEntry entry;
    const auto device = numberIn<std::uint64_t>(reader.field());
    const auto inode = numberIn<std::uint64_t>(reader.field());
    const auto born = numberIn<std::int64_t>(reader.field());
    const auto uid = numberIn<uid_t>(reader.field());
    const auto gid = numberIn<gid_t>(reader.field());
    const auto mode = numberIn<unsigned>(reader.field());
    const auto digest = reader.field();
    const auto handedTo = numberIn<uid_t>(reader.field());
    const auto pid = numberIn<pid_t>(reader.field());
    const auto ticks = numberIn<std::uint64_t>(reader.field());
    const auto bootId = reader.field();
    const auto application = reader.field();
    // The fields are read without stopping in between, and this one test refuses the entry if one
    // of them failed. A mode above 07777 has bits beyond the permission, set-id and sticky ones.
    if (!device || !inode || !born || !uid || !gid || !mode || *mode > 07777 || !digest
        || !handedTo || !pid || !ticks || !bootId || !application || holdsNul(*application))
        return std::nullopt;
    return HandedOverEntry{{*device, *inode, *born},
                           *uid,
                           *gid,
                           *mode,
                           std::string(*digest),
                           *handedTo,
                           {*pid, *ticks, std::string(*bootId)},
                           std::string(*application)};
}

std::optional<std::map<FileIdentity, HandedOverEntry>> decoded(std::string_view bytes)
{
    FrameReader reader(bytes);
    const std::optional<std::size_t> count = reader.expect(kMagic) ? reader.number() : std::nullopt;
    if (!count)
        return std::nullopt;
    std::map<FileIdentity, HandedOverEntry> entries;
    // The count comes from the file, so no memory is reserved for it; one that is too high ends at
    // the first entry that is not there.
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<HandedOverEntry> entry = readEntry(reader);
        if (!entry)
            return std::nullopt;
        entries.emplace(entry->file, std::move(*entry));
    }
    // Bytes after the last entry mean that count and content disagree, so the record is refused.
    if (!reader.atEnd())
        return std::nullopt;
    return entries;
}

// The record in folder: empty when there is none yet, nullopt when it cannot be read.
std::optional<std::map<FileIdentity, HandedOverEntry>> readIn(int folder)
{
    const Descriptor file(::openat(folder, kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A missing file is an empty record, while a file of no bytes is not: it lacks the magic field
    // and decoded refuses it.
    if (!file.isOpen())
        return errno == ENOENT ? std::optional(std::map<FileIdentity, HandedOverEntry>()) : std::nullopt;
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes)
        return std::nullopt;
    std::string bytes(std::size_t(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        done += std::size_t(got);
    }
    return decoded(bytes);
}

} // namespace

std::vector<HandedOverEntry> HandOverRecord::read()
{
    std::string reason;
    const std::optional<Descriptor> folder = openFolder(false, reason);
    const auto entries = folder ? readIn(folder->get()) : std::nullopt;
    std::vector<HandedOverEntry> list;
    for (const auto &[file, entry] : entries.value_or(std::map<FileIdentity, HandedOverEntry>()))
        list.push_back(entry);
    return list;
}

std::optional<HandOverRecord> HandOverRecord::openForChanges(std::string &reason)
{
    std::optional<Descriptor> folder = openFolder(true, reason);
    if (!folder)
        return std::nullopt;
    // The folder is locked, not the record file, since save puts a new file under that name and a
    // lock on the old one would no longer keep others out. Reading comes after the lock, so
    // changes saved by the previous holder are included.
    while (::flock(folder->get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
    }
    std::optional<std::map<FileIdentity, HandedOverEntry>> entries = readIn(folder->get());
    if (!entries) {
        reason = kRecordDamaged;
        return std::nullopt;
    }
    HandOverRecord record(std::move(*folder));
    record.m_entries = std::move(*entries);
    return record;
}

// The pointer stays valid until that entry is removed or the record goes, but add can change what
// it points to.
const HandedOverEntry *HandOverRecord::find(const FileIdentity &file) const
{
    const auto found = m_entries.find(file);
    return found == m_entries.end() ? nullptr : &found->second;
}

void HandOverRecord::add(HandedOverEntry entry)
{
    const auto [place, added] = m_entries.try_emplace(entry.file, entry);
    if (added)
        return;
    // With uid 0 handed to 1000 on record, an entry with uid 1000 handed to 1001 keeps uid 0 and
    // sets handedTo to 1001. An entry with uid 0 shows that the file is no longer user 1000's, so
    // the old entry is replaced whole.
    if (entry.uid != place->second.handedTo) {
        place->second = std::move(entry);
        return;
    }
    place->second.handedTo = entry.handedTo;
    place->second.run = std::move(entry.run);
    place->second.application = std::move(entry.application);
}

void HandOverRecord::remove(const FileIdentity &file)
{
    m_entries.erase(file);
}

bool HandOverRecord::save(std::string &reason)
{
    FrameWriter writer;
    writer.field(kMagic);
    writer.number(m_entries.size());
    for (const auto &[file, entry] : m_entries)
        write(writer, entry);
    const std::string bytes = writer.take();

    // The leftover of an interrupted save would make the O_EXCL open below fail, so it is removed
    // first.
    const int folder = m_folder.get();
    ::unlinkat(folder, kNewFileName, 0);
    const Descriptor file(::openat(folder, kNewFileName,
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kRecordMode));
    // The order matters: the content is on the disk before the rename makes it the record, and the
    // folder's fsync then makes the new name last. fchmod undoes the umask, so that others can
    // read the record.
    const bool written = file.isOpen() && ::fchmod(file.get(), kRecordMode) == 0
        && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0
        && ::renameat(folder, kNewFileName, folder, kFileName) == 0 && ::fsync(folder) == 0;
    if (!written) {
        reason = std::string("the record of handed-over files cannot be written: ") + std::strerror(errno);
        ::unlinkat(folder, kNewFileName, 0);
    }
    return written;
}

} // namespace sefrin
