#pragma once

// The record of what the privileged helper handed over: for each file or folder given to a
// user, what it was before (owner, group, mode with its set-id bits, and for a set-id file the
// digest of its content), to whom it went, the run that asked and the application it was part
// of. Files are known by their identity (device, inode and birth time), never by a path, so a
// name moved or made anew does not pass for the file. Giving back restores what is recorded
// here and nothing else.
//
// The record lives in a folder of root's (kFolder, or the folder that kFolderVariable names,
// which the tests use; either must belong to root and be writable by no one else). Only root
// changes it, under a lock, and every change is on the disk before it is acted on; anyone may
// read it, so that the applier can tell whether a run left something to give back.

#include "descriptor.h"
#include "fileidentity.h"
#include "processidentity.h"

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sefrin {

struct HandedOverEntry {
    FileIdentity file;
    uid_t uid = 0;      // what the file was
    gid_t gid = 0;
    unsigned mode = 0;  // permission, set-id and sticky bits
    std::string digest; // SHA-256 of a set-id regular file when it was handed over; else empty
    uid_t handedTo = 0;
    ProcessIdentity run;
    std::string application;

    friend bool operator==(const HandedOverEntry &, const HandedOverEntry &) = default;
};

class HandOverRecord {
public:
    static constexpr char kFolder[] = "/var/lib/sefrin";
    static constexpr char kFolderVariable[] = "SEFRIN_RECORD_FOLDER";

    // What the record holds now; empty when there is no record or it cannot be read.
    static std::vector<HandedOverEntry> read();

    // The record, locked for changes until the object goes (root only). The default folder is
    // made when it is missing. nullopt, with the reason, when the folder is not root's alone
    // or the record cannot be read.
    static std::optional<HandOverRecord> openForChanges(std::string &reason);

    const std::map<FileIdentity, HandedOverEntry> &entries() const { return m_entries; }
    const HandedOverEntry *find(const FileIdentity &file) const;
    // Records entry. A file recorded already that is still the user's it was handed to keeps
    // what it was before that hand-over, and is now the entry's user's, in the entry's run; one
    // that is no longer (it was given back by other means) is recorded afresh.
    void add(HandedOverEntry entry);
    void remove(const FileIdentity &file);
    // Writes the record in place of the old one and waits until it is on the disk.
    bool save(std::string &reason);

private:
    explicit HandOverRecord(Descriptor folder) : m_folder(std::move(folder)) {}

    Descriptor m_folder; // held with an exclusive lock
    std::map<FileIdentity, HandedOverEntry> m_entries;
};

} // namespace sefrin
