#pragma once

// The record of a run in progress, kept in Sefrin's state folder (PlatformServices::stateFolder)
// so that what a run leaves when it is killed, or the power goes, is found at the next start
// without a search of the disk: the folders the run works in (its stage beside the
// application, its private run folder), each recorded before it is made, and the journal of
// its commit, recorded and synced before the first of the commit's renames. The run holds the
// record's lock for as long as it lives; a record whose lock is free is a run whose process is
// gone.
//
// finishInterruptedRuns(), at start-up, completes (or, when that cannot be done, undoes) the
// commit such a run had begun, removes the folders it worked in, has what the run had been
// handed given back wherever its application may now lie, and then removes its record. A
// commit that can be neither completed nor undone stays recorded, with its folders, for the
// next start; so does a run whose give-back failed, so that the next start knows where to
// look again.
//
// The record is a file of lines, each appended and synced in turn: "place PATH" for a folder,
// the journal's lines followed by "commit" once they are all there, and "settled" once every
// step of the commit has happened or been undone. A last line that the power cut short is
// not read.

#include "commitjournal.h"
#include "platformservices.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sefrin {

class FileLock;

class RunRecord {
public:
    explicit RunRecord(const PlatformServices &services);
    ~RunRecord();
    RunRecord(const RunRecord &) = delete;
    RunRecord &operator=(const RunRecord &) = delete;

    // Makes a new record and holds it (the state folder is made, mode 0700, when it is
    // missing); false when the record cannot be kept.
    bool begin();
    bool isOpen() const { return m_lock != nullptr; }

    // Records place, a folder the run is about to make, that holds nothing but the run's own.
    bool willMake(const QString &place);
    // Records the commit's journal: its steps may be taken once this answers true.
    bool beginCommit(const CommitJournal &journal);
    // Records that every step of the commit has happened or been undone: its places may go.
    bool settle();
    // Removes what is left of the places, then the record, and lets go of it. A commit that
    // has begun and is not settled keeps both, for the next start.
    void end();

    // What the next start found of a run whose process had gone, and did.
    struct Interrupted {
        std::optional<CommitJournal::Outcome> commit; // what became of a commit under way
        QString application; // the application that run was started on, when it had one
        QStringList removed; // the folders it left, removed now
        QStringList kept;    // the folders it left that could not be removed
    };
    // Gives back what runs that have ended were handed, looking at places among others (where
    // their applications may lie now); false when something could not be given back.
    using GiveBack = std::function<bool(const QStringList &places)>;

    // Finishes what every run whose process has gone left recorded, and calls giveBack once
    // (even when there is no such run) with the places of the applications of those whose
    // commit is settled; the runs in progress are left alone.
    static std::vector<Interrupted> finishInterruptedRuns(const PlatformServices &services,
                                                          const GiveBack &giveBack);

private:
    struct Finished;
    // What the start does with the record at path, held, of a run whose process has gone,
    // before the give-back.
    static Finished finishRecordedRun(const PlatformServices &services, const QString &path);
    bool append(const QByteArray &lines);

    PlatformServices m_services;
    QString m_path;
    std::unique_ptr<FileLock> m_lock;
    QStringList m_places;
    bool m_committing = false; // a commit has begun and is not settled
};

} // namespace sefrin
