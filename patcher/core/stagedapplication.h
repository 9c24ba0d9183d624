#pragma once

// What a run changes, held apart from the installed application until the run has gone right.
//
// open() clones the application into a private folder beside it (".sefrin-stage-..." in the
// application's folder, so on the same file system): folders are made anew, regular files get
// second names (hard links) where the file system allows, so even a large application is cloned
// in moments. Every step of the run then works on the clone, and replaces what it changes
// (never writing a shared file in place; detach() gives a file a content of its own before its
// attributes change). Special files for other places wait in the stage too.
//
// commit() puts the result in place by renames: the application's new version takes its new
// name (an existing entry of that name is exchanged with it atomically), the names the run left
// behind (the application's old name after a rename) go into the stage, the special files take
// their places (the folders they need are made then), and the stage is removed. Until the first of those renames the installed
// application is exactly as it was; discard() removes the stage, and a run that is killed
// leaves it behind, the application untouched.
//
// Paths: the run names files by their places in the installed application (its "logical"
// paths, used in the log and by the package's entries); physical() gives the place of such a
// path in the stage.

#include "patcher/core/ourfilemanager.h"
#include "patcher/core/platformservices.h"
#include "patcher/platform/filesystem.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

namespace sefrin {

class StagedApplication {
public:
    StagedApplication(const PlatformServices &services, OurFileManager &files);
    ~StagedApplication();
    StagedApplication(const StagedApplication &) = delete;
    StagedApplication &operator=(const StagedApplication &) = delete;

    bool isOpen() const { return !m_stage.isEmpty(); }
    // Clones the application at application into a new stage; false, with nothing left
    // behind, when the stage cannot be made.
    bool open(const QString &application);

    // Whether logical names the application's folder's entry of a name the run stands for (the
    // application's name and those adopted), or something inside it.
    bool contains(const QString &logical) const;
    // The place of logical in the stage when the run stands for it, else logical itself.
    QString physical(const QString &logical) const;
    // From now on the run stands for the entry of the application's folder that logical names
    // (a new name of the application, a file saved beside it): its path is in the stage, and
    // the installed entry of that name is replaced or removed when the run is committed.
    void adopt(const QString &logical);

    // Whether something exists at logical as the run sees the application's folder: in the
    // stage for the names the run stands for, otherwise on the disk, except for the installed
    // application itself (by identity: under any name), which the run has taken over.
    bool existsForRun(const QString &logical) const;
    // Whether a step may write at logical: it lies in the stage, and the folders on the way to
    // it are folders, not symbolic links.
    bool mayWrite(const QString &logical) const;
    // Gives the staged file at path a content of its own, if it shares it with the installed
    // application, so that changing its attributes leaves the installed file as it is.
    bool detach(const QString &path);

    // Stages a copy of source (a file with its side file, or a folder) for destination; a
    // later one for the same destination replaces it.
    bool stageSpecial(const QString &source, const QString &destination);

    struct Committed {
        bool applied = false;            // the application's new version is in place
        QStringList specialsNotInstalled; // destinations whose special file could not be put there
    };
    // Puts the stage in place and removes it.
    Committed commit();
    // Removes the stage; the disk is as it was before open().
    void discard();

private:
    QString relativeInStage(const QString &logical) const;
    bool standsFor(const QString &name) const { return m_names.contains(name); }
    void leaveBehind(const QString &name);
    void reset();

    PlatformServices m_services;
    OurFileManager &m_files;
    FileInfo m_originalInfo;
    QString m_folder;   // the folder that holds it, with a trailing "/"
    QString m_stage;    // empty: closed
    QSet<QString> m_names;
    std::map<QString, QString> m_specials; // destination -> its staged copy
    int m_specialCount = 0;
};

} // namespace sefrin
