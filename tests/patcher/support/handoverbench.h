#pragma once

// The privileged operations as the tests run them, as root: the helper's record in a private
// folder of root's (readable by everyone, as the real one is), and the user they act for set
// to nobody, as pkexec sets PKEXEC_UID for the user who started it. Both live in the
// environment that the direct runner and the helper program read, for as long as the bench
// lives.

#include "handoverrecord.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <sys/types.h>

#include <vector>

namespace sefrin::testing {

// The unprivileged account of every Debian system.
inline constexpr uid_t kNobodyId = 65534;
inline constexpr gid_t kNogroupId = 65534;

// Makes this process (a forked child of a test that runs as root) nobody:nogroup, with no
// other groups, for good; false when it cannot.
bool becomeNobody();

class HandOverBench {
public:
    HandOverBench();
    ~HandOverBench();
    HandOverBench(const HandOverBench &) = delete;
    HandOverBench &operator=(const HandOverBench &) = delete;

    QString recordFolder() const { return m_folder.path(); }
    // The environment entries that name the record folder and the user, for a program started
    // by hand.
    QStringList environment() const;
    std::vector<HandedOverEntry> entries() const { return HandOverRecord::read(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldFolder;
    QByteArray m_oldUser;
    bool m_hadFolder = false;
    bool m_hadUser = false;
};

} // namespace sefrin::testing
