#include "runrecord.h"

#include "console.h"
#include "filesystem.h"
#include "filetree.h"
#include "packagepath.h"
#include "useraccounts.h"

#include <QFile>
#include <QRandomGenerator>

namespace sefrin {

namespace {

constexpr quint32 kStateFolderMode = 0700;
// New names tried for a record before it is given up: each is taken only by a very unlikely
// chance.
constexpr int kNamesTried = 16;
// A record holds a few lines for each folder and each step of a commit.
constexpr qint64 kMostRecordBytes = qint64(64) * 1024 * 1024;

constexpr char kRecordPrefix[] = "run-";
constexpr char kPlace[] = "place ";
constexpr char kCommit[] = "commit";
constexpr char kSettled[] = "settled";

// What a record holds.
struct Contents {
    QStringList places;
    bool committing = false;               // a commit has begun
    std::optional<CommitJournal> journal; // its steps, when they can be read
    bool settled = false;
};

Contents contentsOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // what follows the last line end: nothing, or a line cut short
    Contents contents;
    QList<QByteArray> journal;
    for (const QByteArray &line : std::as_const(lines)) {
        if (line.startsWith(kPlace)) {
            contents.places << QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(int(sizeof kPlace) - 1)));
        } else if (line == kCommit) {
            contents.committing = true;
            contents.journal = CommitJournal::fromLines(journal);
        } else if (line == kSettled) {
            contents.settled = true;
        } else {
            journal << line;
        }
    }
    return contents;
}

bool isOwnedByUser(const FileInfo &info)
{
    return info.uid == currentUser().uid;
}

// Only the user may have written what the state folder holds: it is theirs, reached without a
// link, and nobody else may write in it.
bool isTrustedFolder(const FileInfo &info)
{
    return info.kind == EntryKind::Folder && isOwnedByUser(info) && (info.mode & 022) == 0;
}

bool isTrustedRecord(const FileSystem &fileSystem, const QString &path)
{
    const FileInfo info = fileSystem.info(path, Follow::No);
    return info.kind == EntryKind::File && isOwnedByUser(info) && info.links == 1;
}

// Whether a recorded place is still the folder a run made: a folder of the user's, by one of
// the names runs give their folders.
bool isRunsOwnFolder(const FileSystem &fileSystem, const QString &place)
{
    const QString name = lastPathComponent(place);
    const FileInfo info = fileSystem.info(place, Follow::No);
    return info.kind == EntryKind::Folder && isOwnedByUser(info)
        && (name.startsWith(QStringLiteral(".sefrin-")) || name.startsWith(QStringLiteral("sefrin-run-")));
}

// Makes the state folder and those above it that are missing, for the user alone.
bool makeStateFolder(FileSystem &fileSystem, const QString &folder)
{
    const FileInfo info = fileSystem.info(folder, Follow::No);
    if (info.exists())
        return isTrustedFolder(info);
    const QString above = deletingLastPathComponent(folder);
    if (above.isEmpty() || above == folder
        || (!fileSystem.info(above, Follow::Yes).exists() && !makeStateFolder(fileSystem, above)))
        return false;
    return fileSystem.createFolder(folder, kStateFolderMode) && fileSystem.sync(above);
}

// Appends lines to the record at path and waits until they are on the disk.
bool appendToRecord(FileSystem &fileSystem, const QString &path, const QByteArray &lines)
{
    return fileSystem.appendToFile(path, lines) && fileSystem.sync(path);
}

// Removes the places that are still there; those that cannot be removed are kept.
void removePlaces(FileSystem &fileSystem, const QStringList &places, QStringList &removed, QStringList &kept)
{
    for (const QString &place : places) {
        if (!isRunsOwnFolder(fileSystem, place))
            continue;
        (removeTree(fileSystem, place) ? removed : kept) << place;
    }
}

} // namespace

RunRecord::RunRecord(const PlatformServices &services) : m_services(services) {}

RunRecord::~RunRecord()
{
    end();
}

bool RunRecord::begin()
{
    end();
    FileSystem &fileSystem = m_services.fileSystem;
    const QString folder = m_services.stateFolder;
    if (folder.isEmpty() || !makeStateFolder(fileSystem, folder))
        return false;
    for (int tried = 0; !m_lock && tried < kNamesTried; ++tried) {
        const QString path = folder + u'/' + QLatin1String(kRecordPrefix)
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        if (fileSystem.info(path, Follow::No).exists())
            continue;
        m_lock = fileSystem.lockFile(path, LockMode::New);
        m_path = path;
    }
    if (!m_lock)
        return false;
    if (fileSystem.sync(folder))
        return true;
    m_lock.reset();
    fileSystem.removeEntry(m_path);
    return false;
}

bool RunRecord::willMake(const QString &place)
{
    if (!append(kPlace + QFile::encodeName(place).toPercentEncoding() + '\n'))
        return false;
    m_places << place;
    return true;
}

bool RunRecord::beginCommit(const CommitJournal &journal)
{
    m_committing = append(journal.lines() + kCommit + '\n');
    return m_committing;
}

bool RunRecord::settle()
{
    if (!append(QByteArray(kSettled) + '\n'))
        return false;
    m_committing = false;
    return true;
}

void RunRecord::end()
{
    if (!isOpen())
        return;
    QStringList removed;
    QStringList kept;
    if (!m_committing)
        removePlaces(m_services.fileSystem, m_places, removed, kept);
    for (const QString &place : std::as_const(kept))
        m_services.console.line(QStringLiteral("Error: %1 could not be removed").arg(place));
    if (!m_committing && kept.isEmpty() && !m_services.fileSystem.removeEntry(m_path))
        m_services.console.line(QStringLiteral("Error: %1 could not be removed").arg(m_path));
    m_lock.reset();
    m_path.clear();
    m_places.clear();
    m_committing = false;
}

bool RunRecord::append(const QByteArray &lines)
{
    return isOpen() && appendToRecord(m_services.fileSystem, m_path, lines);
}

// A record of a run whose process has gone, held, as far as the start has finished it.
struct RunRecord::Finished {
    QString path;
    std::unique_ptr<FileLock> lock;
    std::optional<Interrupted> told; // nullopt when there is nothing to tell
    bool mayGo = false;              // its commit is settled (or it had none) and its places are gone
    QStringList placesOfApplication; // where its application may lie now, from its journal
};

std::vector<RunRecord::Interrupted> RunRecord::finishInterruptedRuns(const PlatformServices &services,
                                                                     const GiveBack &giveBack)
{
    FileSystem &fileSystem = services.fileSystem;
    const QString folder = services.stateFolder;
    const std::optional<QStringList> names =
        isTrustedFolder(fileSystem.info(folder, Follow::No)) ? fileSystem.listFolder(folder, Follow::No) : std::nullopt;
    std::vector<Finished> finished;
    for (const QString &name : names.value_or(QStringList())) {
        const QString path = folder + u'/' + name;
        if (!name.startsWith(QLatin1String(kRecordPrefix)) || !isTrustedRecord(fileSystem, path))
            continue;
        std::unique_ptr<FileLock> lock = fileSystem.lockFile(path, LockMode::Existing);
        if (!lock)
            continue; // its run is in progress
        finished.push_back(finishRecordedRun(services, path));
        finished.back().lock = std::move(lock);
    }
    QStringList places;
    for (const Finished &run : finished)
        places << run.placesOfApplication;
    places.removeDuplicates();
    const bool givenBack = giveBack(places);

    std::vector<Interrupted> found;
    for (const Finished &run : finished) {
        if (givenBack && run.mayGo && !fileSystem.removeEntry(run.path))
            services.console.line(QStringLiteral("Error: %1 could not be removed").arg(run.path));
        if (run.told)
            found.push_back(*run.told);
    }
    return found;
}

RunRecord::Finished RunRecord::finishRecordedRun(const PlatformServices &services, const QString &path)
{
    FileSystem &fileSystem = services.fileSystem;
    Finished finished;
    finished.path = path;
    const std::optional<QByteArray> bytes = fileSystem.readFile(path, kMostRecordBytes);
    if (!bytes)
        return finished; // it stays as it is
    const Contents contents = contentsOf(*bytes);
    Interrupted run;
    if (contents.committing && !contents.settled) {
        if (!contents.journal) {
            // A journal that cannot be read is neither completed nor undone: the stage stays.
            run.commit = CommitJournal::Outcome::Neither;
            finished.told = run;
            return finished;
        }
        run.commit = contents.journal->complete(fileSystem).outcome;
        contents.journal->syncChangedFolders(fileSystem, services.console);
        run.application = contents.journal->application;
        if (run.commit == CommitJournal::Outcome::Neither
            || !appendToRecord(fileSystem, path, QByteArray(kSettled) + '\n')) {
            finished.told = run;
            return finished;
        }
    }
    if (contents.journal)
        finished.placesOfApplication = contents.journal->placesOfApplication();
    removePlaces(fileSystem, contents.places, run.removed, run.kept);
    finished.mayGo = run.kept.isEmpty();
    if (run.commit || !run.removed.isEmpty() || !run.kept.isEmpty())
        finished.told = run;
    return finished;
}

} // namespace sefrin
