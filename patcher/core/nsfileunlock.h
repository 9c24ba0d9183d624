#pragma once

// The worker of the permission repair. It tells whether the user who runs the applier may
// write a file, and sorts the files that the user may not write into those the user can make
// writable alone (the user's own: full owner rights) and those that need an administrator
// (another user's, or locked where only an administrator may clear the flag). It makes either
// kind writable: the user's own at once; the others with administrator rights, all in one
// privileged step that clears their locked flags and gives them to the user, after which the
// user, now their owner, takes full owner rights on them.
//
// The user is the one the process runs as (its real user id), never what a tool prints.
// Privileged steps are waited for and their outcome is read per path; the runner acts only on
// the application (never a link) and beneath it, and never follows a link on the way.

#include "filesystem.h"
#include "privilegedrequest.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sefrin {

class PrivilegedRunner;

// A file that could not be made writable, with what went wrong ("path: reason", for it or for
// entries below it).
struct FailedFile {
    QString path;
    QStringList reasons;

    friend bool operator==(const FailedFile &, const FailedFile &) = default;
};

// One step with administrator rights on a path as the applier names it.
struct PrivilegedChange {
    PrivilegedAction action = PrivilegedAction::ClearLocked;
    QString path;
};

class NSFileUnlock {
public:
    NSFileUnlock(FileSystem &fileSystem, PrivilegedRunner &privileged);

    // Whether the current user may read or write the file.
    bool verifyThatFile(const QString &path, Access mode) const;

    struct Verified {
        QStringList ownedByUser;       // the user makes them accessible alone
        QStringList needAdministrator; // another user's, or locked beyond the user's reach
    };
    // The files, each once and in order, that the current user may not access in mode, sorted
    // by who can change that. Nothing is changed.
    Verified verifyArray(const QStringList &files, Access mode) const;

    // Gives the user full owner rights on files the user owns (changePosixPermissions). What
    // cannot be changed is left as it is: the run works on copies of the files it changes.
    void giveOwnerRights(const QStringList &files);

    // Clears the locked flag of each file (and of everything below a folder) and hands it to
    // the current user with administrator rights, in one step beneath application; then gives
    // the user full owner rights on it. The files that could not be changed, in order.
    std::vector<FailedFile> changeRightArray(const QString &application, const QStringList &files);

    // Runs changes with administrator rights beneath root, in one step, and waits for them; one
    // result per change. The runner refuses a root that is a link or that the user cannot
    // reach, and a change whose path does not lie beneath root.
    std::vector<PrivilegedResult> runPrivileged(const QString &root,
                                                const std::vector<PrivilegedChange> &changes);

    // Clears the file's locked flag (on Linux only an administrator may, where it is set).
    bool unlockFile(const QString &path);

    // The numeric id of the user who runs the applier.
    quint32 launchID() const;

    // Makes the owner's rights full (0700 plus the group and other bits of oldAttributes'
    // mode; set-id and sticky bits cleared), after clearing the locked flag, and does the same
    // for every entry below a folder, each once, never following a link. Every entry that
    // could not be changed is reported.
    QStringList changePosixPermissions(const QString &path, const FileInfo &oldAttributes);

private:
    void changePosixPermissions(const QString &path, const FileInfo &oldAttributes, int depth,
                                QStringList &failures);

    FileSystem &m_fileSystem;
    PrivilegedRunner &m_privileged;
};

// "path: reason" for each failure of results.
QStringList reasonsOf(const PrivilegedResult &result);

} // namespace sefrin
