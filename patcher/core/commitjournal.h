#pragma once

// The steps that put a run's result in place, written down (RunRecord) before the first of
// them is taken, so that a run interrupted half-way is completed or undone when Sefrin next
// starts, and never left half-done.
//
// A step makes a folder, or moves an entry by one rename on one file system: from the stage
// to its place (the new version, a special file) or from its place into the stage (what the
// new version leaves behind). A move knows the entry it moves by its identity (device and
// inode), so whether it has happened is told afterwards by where that entry is. A move onto an
// existing entry exchanges the two atomically; the entry it replaces then waits at the move's
// source, in the stage, until the stage goes.
//
// complete() takes the steps that have not happened, in order; when one cannot be taken, it
// undoes those that have, last first. Either may be repeated after an interruption: a step
// that has happened, or has been undone, is passed over.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sefrin {

class Console;
class FileSystem;
struct FileInfo;

struct CommitStep {
    enum class Kind {
        MakeFolder, // `to` is made
        Move,       // the entry at `from` goes to `to`
    };
    Kind kind = Kind::Move;
    QString from;
    QString to;
    quint64 device = 0; // a move: the identity of the entry it moves
    quint64 inode = 0;
    bool replaces = false; // a move onto an existing entry: the two are exchanged

    friend bool operator==(const CommitStep &, const CommitStep &) = default;
};

class CommitJournal {
public:
    enum class Outcome {
        Completed, // every step has happened
        Undone,    // a step could not be taken, and every step is undone
        Neither,   // a step could not be taken, nor could one that had happened be undone
    };

    // The application the run was started on, named when the user is told what became of it.
    QString application;
    std::vector<CommitStep> steps;

    void makeFolder(const QString &folder);
    void move(const QString &from, const QString &to, const FileInfo &moved, bool replaces);

    struct Completion {
        Outcome outcome = Outcome::Completed;
        QString failedAt; // the `to` of the step that could not be taken
    };
    Completion complete(FileSystem &fileSystem) const;

    // Where the application may lie once the steps have been taken or undone: where it was,
    // and the places in its folder that the steps move entries to (its new name among them).
    QStringList placesOfApplication() const;

    // Syncs the folders whose entries the steps change (those still there), each once; a
    // folder that cannot be synced is a console line.
    void syncChangedFolders(FileSystem &fileSystem, Console &console) const;

    // The journal as lines of text, each ending in a line end, and back; nullopt for lines that
    // are not a journal.
    QByteArray lines() const;
    static std::optional<CommitJournal> fromLines(const QList<QByteArray> &lines);

    friend bool operator==(const CommitJournal &, const CommitJournal &) = default;

private:
    QStringList changedFolders() const;
    bool hasHappened(const FileSystem &fileSystem, const CommitStep &step) const;
    bool take(FileSystem &fileSystem, const CommitStep &step) const;
    bool undo(FileSystem &fileSystem, const CommitStep &step) const;
};

} // namespace sefrin
