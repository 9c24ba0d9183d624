#pragma once

// What a run changes, held apart from the installed application until the run has gone right.
//
// open() clones the application into a private folder beside it (".sefrin-stage-..." in the
// application's folder, so on the same file system): folders are made anew, regular files get
// second names (hard links) where the file system allows, so even a large application is cloned
// in moments. Every step of the run then works on the clone, and replaces what it changes
// (never writing a shared file in place; detach() gives a file a content of its own before its
// attributes change). Special files for other places wait in the stage too, or, for a place on
// another file system, in a folder of the same kind on that one. Each of these folders is
// recorded in the run's record (RunRecord) before it is made.
//
// commit() puts the result in place as one commit: what the run wrote is synced, the steps
// (CommitJournal) are recorded and synced, then taken by renames: the application's new
// version takes its new name (an existing entry of that name is exchanged with it atomically),
// the names the run left behind (the application's old name after a rename) go into the
// stage, the special files take their places (the folders they need are made then). The
// folders whose entries changed are synced, the commit is recorded as settled, and the stage
// goes. A step that fails undoes those before it; a run killed on the way is completed or
// undone at the next start. Until the first rename the installed application is exactly as it
// was; discard() removes the stage.
//
// Paths: the run names files by their places in the installed application (its "logical"
// paths, used in the log and by the package's entries); physical() gives the place of such a
// path in the stage.

#include "commitjournal.h"
#include "filesystem.h"
#include "ourfilemanager.h"
#include "platformservices.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace sefrin {

class RunRecord;

class StagedApplication {
public:
    StagedApplication(const PlatformServices &services, OurFileManager &files, RunRecord &record);
    ~StagedApplication();
    StagedApplication(const StagedApplication &) = delete;
    StagedApplication &operator=(const StagedApplication &) = delete;

    bool isOpen() const { return !m_stage.isEmpty(); }
    // The folder of the stage that holds the application's new version and the names adopted
    // ("<stage>/new"); empty when closed.
    QString stagedFolder() const { return isOpen() ? m_stage + QStringLiteral("/new") : QString(); }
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

    // An entry that a special file's commit replaced or removed.
    struct Replaced {
        QString path;
        bool folder = false;
        bool beneath = false; // inside the destination, which was a folder

        friend bool operator==(const Replaced &, const Replaced &) = default;
    };
    enum class Outcome {
        Applied,   // the new version and the special files are in place
        Undone,    // it could not be put in place: everything is as it was
        Unsettled, // it could neither be put in place nor taken back: the next start settles it
    };
    struct Committed {
        Outcome outcome = Outcome::Undone;
        QString failedAt;            // the place that could not be changed, when one could not
        bool failedAtSpecial = false; // ... and it is a special file's, or a folder it needed
        std::vector<Replaced> replaced; // Applied: what the special files replaced, in order
    };
    // Puts the stage in place as one commit (application: the application the run was started
    // on, for the record). Applied and Undone close the stage; Undone leaves it to discard().
    Committed commit(const QString &application);
    // Removes the stage; the disk is as it was before open().
    void discard();

private:
    struct Holder {
        quint64 device = 0;
        QString folder;
    };

    QString relativeInStage(const QString &logical) const;
    bool standsFor(const QString &name) const { return m_names.contains(name); }
    // The folder where a special file for destination waits: in the stage, or on the
    // destination's file system when that is another one; empty when it cannot be made.
    QString holderFor(const QString &destination);
    QStringList places() const;
    // Whether path is the place of one of the names the run stands for (or its side file), or
    // lies in the stage.
    bool isApplicationsPlace(const QString &path) const;

    // Makes the folder for the names left behind, and syncs what the run wrote.
    bool readyToCommit();
    // Records how the commit ended; closes the stage unless discard() is still to remove it.
    Outcome settle(CommitJournal::Outcome outcome);
    void planApplication(CommitJournal &journal) const;
    void planSpecials(CommitJournal &journal, std::vector<Replaced> &replaced) const;
    void planPlacing(CommitJournal &journal, const QString &staged, const QString &destination) const;
    void planLeavingBehind(CommitJournal &journal, const QString &installed, const QString &place) const;
    // Syncs what the run wrote beneath path: its files of their own, then each folder.
    bool syncWritten(const QString &path);
    void removePlaces();
    void reset();

    PlatformServices m_services;
    OurFileManager &m_files;
    RunRecord &m_record;
    FileInfo m_originalInfo;
    QString m_folder;   // the folder that holds it, with a trailing "/"
    QString m_stage;    // empty: closed
    QSet<QString> m_names;
    std::map<QString, QString> m_specials; // destination -> its staged copy
    std::vector<Holder> m_holders;         // on other file systems than the stage's
    int m_specialCount = 0;
};

} // namespace sefrin
