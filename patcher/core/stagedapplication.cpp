/*
 * Prepares a new version of an application in a folder beside it and swaps it in by renames.
 * open() comes first: it sets m_folder, m_stage and m_names, from which the path questions are
 * answered, and an empty m_stage means closed. Until the commit, adopt() widens the set of names
 * and stageSpecial() gathers files for other places. commit() plans both groups as one journal
 * before it changes anything installed, then syncs, records and runs it. The outcome decides
 * whether the stage is removed at once, left to discard() or left on the disk for the next start.
 */
#include "stagedapplication.h"

#include "commitjournal.h"
#include "console.h"
#include "filetree.h"
#include "forkpath.h"
#include "packagepath.h"
#include "runrecord.h"

#include <algorithm>

namespace sefrin {

namespace {

constexpr quint32 kStageMode = 0700;

bool sameEntry(const FileInfo &a, const FileInfo &b)
{
    // Device and inode together identify an entry whatever its name. Two entries that do not exist
    // are not the same one, whatever numbers they carry.
    return a.exists() && b.exists() && a.device == b.device && a.inode == b.inode;
}

// The folders above destination that do not exist yet, the outermost first.
QStringList missingFoldersAbove(const FileSystem &fileSystem, const QString &destination)
{
    QStringList missing;
    // With destination /a/b/c/f and only /a on the disk, this gives /a/b and then /a/b/c, an order
    // in which each folder can be made inside the one before. Links are followed, so a link to a
    // folder counts as a folder that is there.
    for (QString folder = deletingLastPathComponent(destination);
         !folder.isEmpty() && !fileSystem.info(folder, Follow::Yes).exists();
         folder = deletingLastPathComponent(folder)) {
        if (folder == u"/")
            break;
        missing.prepend(folder);
    }
    return missing;
}

// What lies beneath folder, each entry before what it holds; a side file goes with its file.
void listBeneath(const FileSystem &fileSystem, const QString &folder,
                 std::vector<StagedApplication::Replaced> &entries)
{
    QStringList names = fileSystem.listFolder(folder, Follow::No).value_or(QStringList());
    names.sort();
    for (const QString &name : std::as_const(names)) {
        // "._x" is left out when "x" is listed too; a side file without its file is an entry in
        // its own right.
        if (isSideFileName(name) && names.contains(name.mid(2)))
            continue;
        const QString path = folder + u'/' + name;
        // Links are not followed: a link to a folder is listed as a plain entry, and what it
        // points to, which is not being replaced, is not.
        const bool isFolder = fileSystem.info(path, Follow::No).kind == EntryKind::Folder;
        entries.push_back({path, isFolder, true});
        if (isFolder)
            listBeneath(fileSystem, path, entries);
    }
}

} // namespace

StagedApplication::StagedApplication(const PlatformServices &services, OurFileManager &files,
                                     RunRecord &record)
    : m_services(services), m_files(files), m_record(record)
{
}

StagedApplication::~StagedApplication()
{
    // Catches a run given up early and a commit that was undone. After Applied or Unsettled the
    // stage is already closed, so nothing is removed here.
    if (isOpen())
        discard();
}

bool StagedApplication::open(const QString &application)
{
    FileSystem &fileSystem = m_services.fileSystem;
    m_originalInfo = fileSystem.info(application, Follow::No);
    m_folder = deletingLastPathComponent(application);
    // The slash makes the later prefix tests stop at a whole folder name: "/Apps/" does not match
    // "/Apps2/x", as "/Apps" would. An application in "/" already has it.
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
    const QString stage = temporarySiblingPath(m_folder + QStringLiteral("stage"));
    if (!m_record.willMake(stage) || !fileSystem.createFolder(stage, kStageMode)) {
        reset();
        return false;
    }
    // Set only once the folder is made, and before the clone begins, so that discard() can remove
    // a clone that stopped halfway.
    m_stage = stage;
    const QString name = lastPathComponent(application);
    if (!fileSystem.createFolder(m_stage + QStringLiteral("/new"), kStageMode)
        || !m_files.cloneTree(application, m_stage + QStringLiteral("/new/") + name)) {
        discard();
        return false;
    }
    m_names = {name};
    return true;
}

// For m_folder "/Apps/" and the name "Foo.app", "/Apps/Foo.app/Contents/x" gives
// "Foo.app/Contents/x". The first component is compared whole, so "/Apps/Foo.app2/x" gives an
// empty string, which is the answer for every path outside the stage.
QString StagedApplication::relativeInStage(const QString &logical) const
{
    if (!isOpen() || !logical.startsWith(m_folder))
        return QString();
    const QString relative = logical.mid(m_folder.size());
    return standsFor(relative.section(u'/', 0, 0)) ? relative : QString();
}

bool StagedApplication::contains(const QString &logical) const
{
    return !relativeInStage(logical).isEmpty();
}

QString StagedApplication::physical(const QString &logical) const
{
    const QString relative = relativeInStage(logical);
    return relative.isEmpty() ? logical : m_stage + QStringLiteral("/new/") + relative;
}

void StagedApplication::adopt(const QString &logical)
{
    if (!isOpen() || !logical.startsWith(m_folder))
        return;
    // Only the first component counts: "/Apps/Bar.app/Contents" adopts "Bar.app". A name adopted
    // for which nothing is staged by the time of the commit has its installed entry moved away.
    const QString name = logical.mid(m_folder.size()).section(u'/', 0, 0);
    if (isSafeName(name))
        m_names.insert(name);
}

bool StagedApplication::existsForRun(const QString &logical) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    if (contains(logical))
        return fileSystem.info(physical(logical), Follow::No).exists();
    const FileInfo found = fileSystem.info(logical, Follow::No);
    // Matters for a new name that differs only in case, on a file system that ignores case: the
    // lookup finds the application itself, and the name must still count as free.
    return found.exists() && !sameEntry(found, m_originalInfo);
}

bool StagedApplication::mayWrite(const QString &logical) const
{
    const QString relative = relativeInStage(logical);
    // The clone may hold links that lead out of the stage, and writing through one would change
    // files that no undo covers.
    return !relative.isEmpty()
        && parentsLieBeneathWithoutLinks(m_services.fileSystem, m_stage + QStringLiteral("/new"),
                                         relative);
}

bool StagedApplication::detach(const QString &path)
{
    const FileInfo found = m_services.fileSystem.info(path, Follow::No);
    // More than one link means the content may be shared with the installed file. Where the clone
    // had to copy, the count is 1 and there is nothing to do; folders and symbolic links are left
    // as they are.
    if (found.kind != EntryKind::File || found.links <= 1)
        return true;
    return m_files.copyFileDecompress(path, path, false);
}

bool StagedApplication::stageSpecial(const QString &source, const QString &destination)
{
    // A destination inside the application is written straight into the clone and goes in with it,
    // so it gets no entry in m_specials and no step of its own.
    if (contains(destination))
        return mayWrite(destination) && m_files.copyFileDecompress(source, physical(destination), false);
    const QString holder = holderFor(destination);
    if (holder.isEmpty())
        return false;
    // Numbers are not reused within a stage, so a second copy for the same destination lands
    // beside the first. The first is removed only after the new copy has succeeded, and a failed
    // copy leaves it in force.
    const QString staged = holder + QStringLiteral("/%1").arg(++m_specialCount);
    if (!m_files.copyFile(source, staged))
        return false;
    const auto earlier = m_specials.find(destination);
    if (earlier != m_specials.end()) {
        m_files.removeFile(earlier->second);
        earlier->second = staged;
    } else {
        m_specials.emplace(destination, staged);
    }
    return true;
}

// A rename cannot cross file systems, so the copy has to wait on the one its destination is on.
// The nearest folder that exists tells which that is, since the folders still missing will be made
// inside it.
QString StagedApplication::holderFor(const QString &destination)
{
    FileSystem &fileSystem = m_services.fileSystem;
    QString nearest = deletingLastPathComponent(destination);
    while (!nearest.isEmpty() && nearest != u"/" && !fileSystem.info(nearest, Follow::Yes).exists())
        nearest = deletingLastPathComponent(nearest);
    const quint64 device = fileSystem.info(nearest, Follow::Yes).device;
    if (device == fileSystem.info(m_stage, Follow::No).device) {
        // Lies inside the stage, so the stage's own record covers it and it goes when the stage
        // goes.
        const QString specials = m_stage + QStringLiteral("/specials");
        if (!fileSystem.info(specials, Follow::No).exists() && !fileSystem.createFolder(specials, kStageMode))
            return QString();
        return specials;
    }
    // One folder serves each other file system, however many special files go there.
    const auto holder = std::find_if(m_holders.begin(), m_holders.end(),
                                     [&](const Holder &h) { return h.device == device; });
    if (holder != m_holders.end())
        return holder->folder;
    const QString folder = temporarySiblingPath(joinPath(nearest, QStringLiteral("stage")));
    if (!m_record.willMake(folder) || !fileSystem.createFolder(folder, kStageMode))
        return QString();
    // Listed only once made, because places() decides what is synced before the commit and removed
    // after it.
    m_holders.push_back({device, folder});
    return folder;
}

bool StagedApplication::isApplicationsPlace(const QString &path) const
{
    if (path.startsWith(m_stage + u'/'))
        return true;
    const QString name = lastPathComponent(path);
    // The comparison with m_folder + name admits direct entries of the folder only. With "Foo.app"
    // stood for, "/Apps/Foo.app" and "/Apps/._Foo.app" belong to the application, while
    // "/Apps/Sub/Foo.app" does not.
    return path == m_folder + name && (standsFor(name) || (isSideFileName(name) && standsFor(name.mid(2))));
}

QStringList StagedApplication::places() const
{
    QStringList folders{m_stage};
    for (const Holder &holder : m_holders)
        folders << holder.folder;
    return folders;
}

StagedApplication::Committed StagedApplication::commit(const QString &application)
{
    Committed committed;
    CommitJournal journal;
    journal.application = application;
    // Planning only reads the disk and fills the journal, so a return before complete() leaves the
    // installed files untouched and the stage open for discard().
    planApplication(journal);
    planSpecials(journal, committed.replaced);
    if (!readyToCommit()) {
        m_services.console.line(QStringLiteral("Error: the new version cannot be written to the disk"));
        return committed;
    }
    if (!m_record.beginCommit(journal)) {
        m_services.console.line(QStringLiteral("Error: the record of the run cannot be written"));
        return committed;
    }
    const CommitJournal::Completion completion = journal.complete(m_services.fileSystem);
    // Comes before settle() whatever the outcome: were the record settled first, a power cut could
    // lose renames that the next start would no longer look for.
    journal.syncChangedFolders(m_services.fileSystem, m_services.console);
    committed.failedAt = completion.failedAt;
    // Asked before settle(), whose reset() clears the folder, stage and names that
    // isApplicationsPlace() compares with.
    committed.failedAtSpecial = !completion.failedAt.isEmpty() && !isApplicationsPlace(completion.failedAt);
    committed.outcome = settle(completion.outcome);
    if (committed.outcome != Outcome::Applied)
        committed.replaced.clear();
    return committed;
}

bool StagedApplication::readyToCommit()
{
    // Made before the syncing, so that it is on the disk with the rest of the stage when the
    // journal's steps move entries into it.
    bool ready = m_services.fileSystem.createFolder(m_stage + QStringLiteral("/old"), kStageMode);
    for (const QString &place : places())
        ready = ready && syncWritten(place);
    return ready;
}

StagedApplication::Outcome StagedApplication::settle(CommitJournal::Outcome outcome)
{
    switch (outcome) {
    case CommitJournal::Outcome::Completed:
        // Unsettled, the stage stays for the next start, which finds every step taken.
        if (m_record.settle())
            removePlaces();
        else
            m_services.console.line(QStringLiteral("Error: the record of the run cannot be written"));
        // Closing forgets the stage without touching the disk, which keeps the destructor from
        // removing one that is still recorded.
        reset();
        return Outcome::Applied;
    case CommitJournal::Outcome::Undone:
        // No reset() here: m_stage and m_holders must survive for discard() to know what to
        // remove.
        m_record.settle(); // the stage goes with discard()
        return Outcome::Undone;
    case CommitJournal::Outcome::Neither:
        break;
    }
    reset(); // the stage stays for the next start
    return Outcome::Unsettled;
}

void StagedApplication::planApplication(CommitJournal &journal) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    QStringList names = m_names.values();
    // A QSet has no fixed order; sorting makes the steps come out the same for the same names.
    names.sort();
    QStringList leftBehind;
    for (const QString &name : std::as_const(names)) {
        const QString staged = m_stage + QStringLiteral("/new/") + name;
        if (fileSystem.info(staged, Follow::No).exists())
            planPlacing(journal, staged, m_folder + name);
        else
            leftBehind << name;
    }
    // Planned after every placing. When Foo.app has become Bar.app, new/Bar.app takes its place
    // first and only then does the installed Foo.app move to old/Foo.app, so a run cut off between
    // the two leaves both rather than neither.
    for (const QString &name : std::as_const(leftBehind))
        planLeavingBehind(journal, m_folder + name, m_stage + QStringLiteral("/old/") + name);
}

void StagedApplication::planSpecials(CommitJournal &journal, std::vector<Replaced> &replaced) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    for (const auto &[destination, staged] : m_specials) {
        for (const QString &folder : missingFoldersAbove(fileSystem, destination))
            journal.makeFolder(folder);
        const FileInfo there = fileSystem.info(destination, Follow::No);
        // Listed now because after the commit the destination holds the new entry. The destination
        // itself comes first, then what lies beneath it if it is a folder.
        if (there.exists()) {
            replaced.push_back({destination, there.kind == EntryKind::Folder, false});
            if (there.kind == EntryKind::Folder)
                listBeneath(fileSystem, destination, replaced);
        }
        planPlacing(journal, staged, destination);
    }
}

void StagedApplication::planPlacing(CommitJournal &journal, const QString &staged,
                                    const QString &destination) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo there = fileSystem.info(destination, Follow::No);
    // When something is at the destination the two entries change places, so the old one ends up
    // at the staged path, where an undo can fetch it back and removePlaces() clears it away.
    journal.move(staged, destination, fileSystem.info(staged, Follow::No), there.exists());
    // The side file follows, or the one there goes where the new one would have been.
    const QString stagedSide = sideFilePath(staged);
    const QString side = sideFilePath(destination);
    const FileInfo newSide = fileSystem.info(stagedSide, Follow::No);
    const FileInfo oldSide = fileSystem.info(side, Follow::No);
    // An old side file left behind would attach its attributes to the new entry. Replacing
    // /Apps/Foo.app, which has a side file, with a version that has none sends /Apps/._Foo.app to
    // new/._Foo.app, beside the old application that the exchange put there. With no side file on
    // either part, no step is added.
    if (newSide.exists())
        journal.move(stagedSide, side, newSide, oldSide.exists());
    else if (oldSide.exists())
        journal.move(side, stagedSide, oldSide, false);
}

void StagedApplication::planLeavingBehind(CommitJournal &journal, const QString &installed,
                                          const QString &place) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo entry = fileSystem.info(installed, Follow::No);
    // An adopted name may have nothing installed, and then needs no step. The side file is looked
    // up separately, since it can be there without its file. The places under old are empty, so
    // these are plain moves.
    if (entry.exists())
        journal.move(installed, place, entry, false);
    const FileInfo side = fileSystem.info(sideFilePath(installed), Follow::No);
    if (side.exists())
        journal.move(sideFilePath(installed), sideFilePath(place), side, false);
}

bool StagedApplication::syncWritten(const QString &path)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo info = fileSystem.info(path, Follow::No);
    switch (info.kind) {
    case EntryKind::File:
        // A file with other names is the installed application's own, on the disk already.
        return info.links > 1 || fileSystem.sync(path);
    case EntryKind::Folder: {
        // A folder that cannot be listed stops the commit: what it holds could not be shown to be
        // on the disk.
        const std::optional<QStringList> names = fileSystem.listFolder(path, Follow::No);
        if (!names)
            return false;
        for (const QString &name : *names) {
            if (!syncWritten(path + u'/' + name))
                return false;
        }
        // Last, after everything in it, so that the folder's entries do not reach the disk ahead
        // of this sync's guarantee for their contents.
        return fileSystem.sync(path);
    }
    default:
        return true; // a link is written with its folder
    }
}

void StagedApplication::discard()
{
    if (isOpen())
        removePlaces();
    reset();
}

void StagedApplication::removePlaces()
{
    // Removing a hard-linked file takes away one of its names, so the installed application keeps
    // its content. A folder that cannot be removed is reported and the others are still tried. The
    // list comes from m_stage and m_holders, so this has to run before reset().
    for (const QString &place : places()) {
        if (!removeTree(m_services.fileSystem, place))
            m_services.console.line(QStringLiteral("Error: %1 could not be removed").arg(place));
    }
}

// Forgets the stage without removing anything, and leaves the object ready for another open(). The
// count can start again at 0 because the next stage has folders of its own.
void StagedApplication::reset()
{
    m_originalInfo = FileInfo();
    m_folder.clear();
    m_stage.clear();
    m_names.clear();
    m_specials.clear();
    m_holders.clear();
    m_specialCount = 0;
}

} // namespace sefrin
