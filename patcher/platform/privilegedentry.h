#pragma once

// An entry that a privileged operation found without following a symbolic link: an O_PATH
// descriptor of the entry itself (of a link, not its target), the folder it was found in and
// its name there, what it was when it was opened, and its path for the report. Entries are
// reached from a folder one component at a time, so what is changed is what was found,
// whatever happens to the names meanwhile.

#include "descriptor.h"
#include "handoverrecord.h"
#include "privilegedrequest.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sefrin {

struct PrivilegedEntry {
    Descriptor fd;
    Descriptor folder; // the folder it was found in; not open for "/"
    std::string name;  // its name in that folder
    struct statx st {};
    std::string path;

    bool isFolder() const { return S_ISDIR(st.stx_mode); }
    bool isFile() const { return S_ISREG(st.stx_mode); }
    bool isLink() const { return S_ISLNK(st.stx_mode); }
    FileIdentity identity() const { return identityOf(st); }
    // The entry by its /proc name: the same inode, whatever has happened to its path since.
    std::string procPath() const;

    // The entry called name in the folder open at folder; nullopt, with the reason, when it
    // cannot be opened.
    static std::optional<PrivilegedEntry> open(int folder, const std::string &name, std::string path,
                                               std::string &reason);
};

// The components of an absolute path in which every component is a real name.
std::optional<std::vector<std::string>> componentsOf(const std::string &path);
std::string joinPath(const std::string &folder, const std::string &name);
std::string systemError(int error);

// The entry called name in folder, which must be a folder (not a link to one).
std::optional<PrivilegedEntry> stepInto(const PrivilegedEntry &folder, const std::string &name,
                                        std::string &reason);

// The entry that the components below lead to from entry, one component at a time.
std::optional<PrivilegedEntry> walkBeneath(const PrivilegedEntry &entry,
                                           std::span<const std::string> below, std::string &reason);

// Visits the entry and, for a folder, everything below it, entering no link and no folder
// deeper than kMaxPrivilegedDepth; an entry that cannot be listed or opened is a failure in
// result, and the walk goes on. below holds the names from entry to the one visited.
using EntryVisit = std::function<void(const PrivilegedEntry &, const std::vector<std::string> &below)>;
void visitTree(const PrivilegedEntry &entry, const EntryVisit &visit, PrivilegedResult &result);

} // namespace sefrin
