/*
 * Digests, classifies, copies, moves and removes files, treating an entry and its side file (which
 * carries the resource fork and creation date) as one. A copy that may replace something is first
 * built under temporary names beside its destination; commit then renames entry and side file into
 * place, undoing the first rename if the second fails, and discard removes what was not used.
 * cloneTree instead writes straight to a target that must not exist yet. Digests of unprebound
 * files are taken from a throwaway copy in the run folder.
 */
#include "ourfilemanager.h"

#include "digest.h"
#include "filesystem.h"
#include "filetree.h"
#include "forkpath.h"
#include "packagepath.h"
#include "plistvalues.h"
#include "propertylist.h"
#include "runfolder.h"

namespace sefrin {

// A replacement built beside its destination: the entry and, when it has one, its side file.
struct OurFileManager::Staged {
    QString entry;
    QString side; // empty: the new entry has no side file
};

namespace {

constexpr quint32 kNewFolderMode = 0755;
constexpr quint32 kNewSideFileMode = 0644;

// The Info dictionary of a bundle: Contents/Info.plist, else Info.plist.
std::optional<QVariantMap> infoDictionary(const FileSystem &fileSystem, const QString &bundle)
{
    // The first of the two files that can be read decides: if Contents/Info.plist reads but does
    // not parse, the second is not tried.
    for (const char *name : {"/Contents/Info.plist", "/Info.plist"}) {
        if (const std::optional<QByteArray> bytes =
                fileSystem.readFile(bundle + QLatin1String(name), kMaxPropertyListBytes))
            return readPropertyList(*bytes);
    }
    return std::nullopt;
}

bool isJavaBundle(const QVariantMap &info)
{
    const auto nonEmpty = [&](const char *key) {
        return !plistText(info, QLatin1String(key)).value_or(QString()).isEmpty();
    };
    // A missing NSJavaNeeded compares unequal, as does text other than exactly YES.
    return nonEmpty("NSPrincipalClass") && nonEmpty("NSMainNibFile")
        && plistText(info, QStringLiteral("NSJavaNeeded")) == QStringLiteral("YES");
}

} // namespace

OurFileManager::OurFileManager(const PlatformServices &services)
    : m_services(services),
      m_forks(services.fileSystem),
      m_compress(services.console, services.prompter, services.strings),
      m_prebinding(services)
{
}

QString OurFileManager::md5ForFile(const QString &path, bool prebinding, bool withRsrc)
{
    // Asking for the resource fork switches unprebinding off. A file without a digest gives an
    // empty string.
    const std::optional<QByteArray> digest = forkDigest(DigestAlgorithm::Md5, path, prebinding && !withRsrc);
    return digest ? lowerHex(*digest) : QString();
}

QString OurFileManager::sha1ForFile(const QString &path, bool unprebind)
{
    const QString expanded = expandTilde(path, m_services.home);
    // An unreadable file yields the digest of no bytes, so the result always has 40 hex digits and
    // looks the same as that of an empty file.
    return lowerHex(forkDigest(DigestAlgorithm::Sha1, expanded, unprebind).value_or(sha1Digest(QByteArray())));
}

std::optional<QByteArray> OurFileManager::forkDigest(DigestAlgorithm algorithm, const QString &path,
                                                     bool unprebind)
{
    // A path that names a resource fork is digested from that fork's bytes, and unprebind has no
    // effect on it.
    const ForkPath fork = parseForkPath(path);
    if (fork.fork == Fork::Resource) {
        const std::optional<QByteArray> bytes = m_forks.readResourceFork(fork.file);
        return bytes ? std::optional(digestOf(algorithm, *bytes)) : std::nullopt;
    }
    FileSystem &fileSystem = m_services.fileSystem;
    if (!unprebind)
        return digestOfFile(algorithm, fileSystem, path);
    // Unprebinding rewrites the file, so it is done on a working copy and the file at path is only
    // read.
    const std::optional<QString> copy = m_services.runFolder.newPath(lastPathComponent(path));
    if (!copy || !fileSystem.createFileCopy(path, *copy, kWorkingCopyMode))
        return std::nullopt;
    m_prebinding.unprebindFile(*copy);
    const std::optional<QByteArray> digest = digestOfFile(algorithm, fileSystem, *copy);
    // The copy goes whether or not it could be digested, so repeated digests do not pile up in the
    // run folder.
    fileSystem.removeEntry(*copy);
    return digest;
}

FileKind OurFileManager::typeOfFile(const QString &path) const
{
    const FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo info = fileSystem.info(path, Follow::Yes);
    if (!info.exists())
        return FileKindMissing;
    if (info.kind == EntryKind::Folder) {
        // Only a folder that cannot be listed counts as no bundle; one that can be listed is a
        // bundle even without an Info dictionary.
        if (!fileSystem.listFolder(path, Follow::Yes))
            return FileKindNoBundle;
        const std::optional<QVariantMap> dictionary = infoDictionary(fileSystem, path);
        return dictionary && isJavaBundle(*dictionary) ? FileKindJavaBundle : FileKindBundle;
    }
    const std::optional<QByteArray> fork = m_forks.readResourceFork(path);
    // A resource fork that cannot be read counts as present: FileKindDataOnly needs a fork that
    // was read and found empty.
    return fork && fork->isEmpty() ? FileKindDataOnly : FileKindWithResourceFork;
}

bool OurFileManager::createDirectory(const QString &path)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // A path of slashes alone names the root, which needs no making; an empty path fails.
    if (parts.isEmpty())
        return !path.isEmpty();
    // A relative path is built from the current folder: "a/b" is tried as "./a", then "./a/b",
    // while "/a/b" is tried as "/a", then "/a/b".
    QString folder = path.startsWith(u'/') ? QString() : QStringLiteral(".");
    for (const QString &part : parts) {
        folder += u'/' + part;
        // Links are followed, so a link to a folder serves as a part of the path.
        if (fileSystem.info(folder, Follow::Yes).kind == EntryKind::Folder)
            continue;
        // Made by someone else in the meantime counts as made.
        if (!fileSystem.createFolder(folder, kNewFolderMode)
            && fileSystem.info(folder, Follow::Yes).kind != EntryKind::Folder)
            return false;
    }
    return true;
}

// Returns 1 when something is already at path, 2 when nothing is and its parent folder is ready,
// and 0 when that folder could not be made. A dangling link counts as nothing there, because links
// are followed.
int OurFileManager::createDirectoryFromFile(const QString &path)
{
    if (m_services.fileSystem.info(path, Follow::Yes).exists())
        return 1;
    return createDirectory(deletingLastPathComponent(path)) ? 2 : 0;
}

bool OurFileManager::copyFile(const QString &source, const QString &destination)
{
    return copyInto(source, destination, false, std::nullopt);
}

bool OurFileManager::copyFile555(const QString &source, const QString &destination)
{
    // The given mode overrides the source's, so the copy's rights do not depend on those of the
    // file it came from.
    return copyInto(source, destination, false, kWorkingCopyMode);
}

bool OurFileManager::cloneTree(const QString &source, const QString &target)
{
    FileSystem &fileSystem = m_services.fileSystem;
    // Only 2 will do: an existing target is refused rather than merged into. Cloned files may
    // share their data with the source through hard links, so a later change must replace a file,
    // as commit does, and not write into it. After a failure the part already cloned stays for the
    // caller to remove.
    if (!fileSystem.info(source, Follow::No).exists() || createDirectoryFromFile(target) != 2
        || !copyEntry(source, target, Sharing::HardLinks))
        return false;
    // The copy of the tree starts at source itself, so the side file belonging to source needs a
    // step of its own. Having none is a success.
    const QString side = sideFilePath(source);
    return side.isEmpty() || fileSystem.info(side, Follow::No).kind != EntryKind::File
        || copyEntry(side, sideFilePath(target), Sharing::HardLinks);
}

bool OurFileManager::moveFile(const QString &source, const QString &destination)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo moved = fileSystem.info(source, Follow::No);
    if (!moved.exists() || createDirectoryFromFile(destination) == 0)
        return false;
    const FileInfo folder = fileSystem.info(deletingLastPathComponent(destination), Follow::Yes);
    // A rename cannot cross file systems, so there the move is a copy followed by a removal. If
    // the removal fails, the result is false although the destination is already in place.
    if (folder.device != moved.device)
        return copyInto(source, destination, true, std::nullopt) && removeFile(source);
    const QString side = sideFilePath(source);
    const bool hasSide = !side.isEmpty() && fileSystem.info(side, Follow::No).exists();
    // The source itself plays the staged entry. When commit fails, discard must not follow, as it
    // would delete the source; commit has put the entry back under its old name.
    return commit(Staged{source, hasSide ? side : QString()}, destination, true);
}

bool OurFileManager::copyFileDecompress(const QString &source, const QString &destination,
                                        bool decompress)
{
    if (!decompress)
        return copyInto(source, destination, true, std::nullopt);
    FileSystem &fileSystem = m_services.fileSystem;
    const std::optional<QByteArray> data = fileSystem.readFile(source, kMaxFileBytes);
    if (!data)
        return false;
    // An empty file holds nothing to expand and is copied as it is.
    if (data->isEmpty())
        return copyInto(source, destination, true, std::nullopt);
    if (createDirectoryFromFile(destination) == 0)
        return false;

    const std::optional<QByteArray> expanded = m_compress.decompress(data);
    if (!expanded)
        return false;
    // The packed resource fork travels in a companion file next to the source. If it exists but
    // cannot be expanded, the whole copy fails, so a file is not installed without its fork.
    const QString companion = source + QLatin1String(PatchPackage::kCompanionSuffix);
    AppleDouble sides;
    if (fileSystem.info(companion, Follow::No).exists()) {
        const std::optional<QByteArray> fork =
            m_compress.decompress(fileSystem.readFile(companion, kMaxFileBytes));
        if (!fork)
            return false;
        sides.setResourceFork(*fork);
    }

    // The mode a plain copy of the source would have: an executable stays executable.
    const quint32 mode = fileSystem.info(source, Follow::Yes).mode;
    Staged staged{temporarySiblingPath(destination), QString()};
    if (!fileSystem.createFile(staged.entry, *expanded, mode))
        return false;
    if (!sides.isEmpty()) {
        staged.side = temporarySiblingPath(sideFilePath(destination));
        if (!fileSystem.createFile(staged.side, sides.serialize(), kNewSideFileMode)) {
            // The side file was not made, so its name is cleared and discard removes the entry
            // alone.
            staged.side.clear();
            discard(staged);
            return false;
        }
    }
    // Without a companion the staged side stays empty, which makes commit remove the side file of
    // the replaced entry too.
    return commitOrDiscard(staged, destination, true);
}

bool OurFileManager::removeFile(const QString &path)
{
    FileSystem &fileSystem = m_services.fileSystem;
    if (!fileSystem.info(path, Follow::No).exists())
        return false;
    const QString side = sideFilePath(path);
    const bool sideRemoved = side.isEmpty() || removeTree(fileSystem, side);
    // removeTree stands first so that the entry is removed even when its side file could not be;
    // the result still reports that failure.
    return removeTree(fileSystem, path) && sideRemoved;
}

bool OurFileManager::fileExistsAtPath(const QString &path) const
{
    return m_services.fileSystem.info(path, Follow::No).exists();
}

std::optional<FileAttributes> OurFileManager::attributesOfItem(const QString &path) const
{
    const FileInfo info = m_services.fileSystem.info(path, Follow::No);
    if (!info.exists())
        return std::nullopt;
    FileAttributes attributes;
    attributes.posixPermissions = info.mode;
    attributes.ownerId = info.uid;
    attributes.groupId = info.gid;
    attributes.accessedNs = info.accessedNs;
    attributes.modifiedNs = info.modifiedNs;
    // The creation date is kept in the side file, so an entry without one has no creation date
    // here.
    if (const std::optional<AppleDouble> sides = m_forks.sideFile(path))
        attributes.creationDate = sides->creationDate();
    attributes.immutable = m_services.fileSystem.isImmutable(path);
    return attributes;
}

bool OurFileManager::changeFileAttributes(const QString &path, const FileAttributes &attributes)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const std::optional<FileAttributes> current = attributesOfItem(path);
    if (!current)
        return false;
    // A locked entry takes no other change: unlock it first, lock it again last.
    bool ok = !current->immutable || fileSystem.setImmutable(path, false);
    // The current attributes were read before the owner changes. With 04755 both present and
    // wanted, the file drops to 0755 on the change, yet the modes still compare equal; this flag
    // forces the mode to be set again.
    const bool ownerChanges = attributes.ownerId != current->ownerId || attributes.groupId != current->groupId;
    if (ownerChanges)
        ok = fileSystem.setOwner(path, attributes.ownerId, attributes.groupId) && ok;
    // A change of owner clears the set-id bits: the mode is set again after one.
    if ((ownerChanges || attributes.posixPermissions != current->posixPermissions)
        && fileSystem.info(path, Follow::No).kind != EntryKind::Symlink)
        ok = fileSystem.setMode(path, attributes.posixPermissions) && ok;
    if (attributes.accessedNs != current->accessedNs || attributes.modifiedNs != current->modifiedNs)
        ok = fileSystem.setTimes(path, attributes.accessedNs, attributes.modifiedNs) && ok;
    // Attributes without a creation date leave the one the file has.
    if (attributes.creationDate && attributes.creationDate != current->creationDate)
        ok = m_forks.setCreationDate(path, *attributes.creationDate) && ok;
    // When no lock is wanted, the one cleared at the start simply stays off.
    if (attributes.immutable)
        ok = fileSystem.setImmutable(path, true) && ok;
    return ok;
}

bool OurFileManager::copyInto(const QString &source, const QString &destination, bool replace,
                              std::optional<quint32> mode)
{
    FileSystem &fileSystem = m_services.fileSystem;
    if (!fileSystem.info(source, Follow::No).exists() || createDirectoryFromFile(destination) == 0)
        return false;
    // Checked early to spare a useless copy; commit checks again, as the destination may appear
    // meanwhile.
    if (!replace && fileSystem.info(destination, Follow::No).exists())
        return false;
    // The temporary name lies beside the destination, hence on the same file system, so that
    // commit can rename it.
    Staged staged{temporarySiblingPath(destination), QString()};
    // The mode is set after copyEntry, which has already given the copy the source's mode.
    if (!copyEntry(source, staged.entry, Sharing::None) || (mode && !fileSystem.setMode(staged.entry, *mode))
        || !stageSideFile(source, destination, staged)) {
        discard(staged);
        return false;
    }
    return commitOrDiscard(staged, destination, replace);
}

bool OurFileManager::copyEntry(const QString &source, const QString &target, Sharing sharing)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo info = fileSystem.info(source, Follow::No);
    switch (info.kind) {
    case EntryKind::File: {
        // A refused link, for instance across file systems or to a locked file on Linux, falls
        // through to a real copy.
        if (sharing == Sharing::HardLinks && fileSystem.createHardLink(source, target))
            return true;
        const std::optional<QByteArray> data = fileSystem.readFile(source, kMaxFileBytes);
        // The source's mode goes on only once the data is written. A lock is repeated only when
        // cloning, and last, because a locked file takes no other change; a plain copy comes out
        // unlocked.
        return data && fileSystem.createFile(target, *data, kWorkingCopyMode)
            && copyMetadata(info, target)
            && (sharing == Sharing::None || !fileSystem.isImmutable(source)
                || fileSystem.setImmutable(target, true));
    }
    case EntryKind::Folder: {
        const std::optional<QStringList> names = fileSystem.listFolder(source, Follow::No);
        if (!names || !fileSystem.createFolder(target, kWorkingCopyMode))
            return false;
        for (const QString &name : *names) {
            if (!copyEntry(source + u'/' + name, target + u'/' + name, sharing))
                return false;
        }
        // The folder's own mode and times wait until its entries exist: a read-only mode would
        // keep them out, and each new entry would move the modification time.
        return copyMetadata(info, target);
    }
    case EntryKind::Symlink: {
        const std::optional<QString> link = fileSystem.readSymlink(source);
        // The link's text is copied, not what it points to, so a relative link resolves from its
        // new place.
        return link && fileSystem.createSymlink(*link, target) && copyMetadata(info, target);
    }
    default:
        // Sockets, devices and missing entries fail the copy, and with it that of the folder
        // around them.
        return false;
    }
}

bool OurFileManager::copyMetadata(const FileInfo &source, const QString &target)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const FileInfo made = fileSystem.info(target, Follow::No);
    // Only an administrator can give a file away; anyone else's copy stays their own.
    if (source.uid != made.uid || source.gid != made.gid)
        fileSystem.setOwner(target, source.uid, source.gid);
    if (source.kind != EntryKind::Symlink && !fileSystem.setMode(target, source.mode))
        return false;
    return fileSystem.setTimes(target, source.accessedNs, source.modifiedNs);
}

bool OurFileManager::stageSideFile(const QString &source, const QString &destination,
                                   Staged &staged)
{
    FileSystem &fileSystem = m_services.fileSystem;
    const QString side = sideFilePath(source);
    // Succeeding with staged.side left empty tells commit that the new entry has no side file.
    if (side.isEmpty() || fileSystem.info(side, Follow::No).kind != EntryKind::File)
        return true;
    const std::optional<QByteArray> bytes = fileSystem.readFile(side, kMaxFileBytes);
    if (!bytes)
        return false;
    const QString target = temporarySiblingPath(sideFilePath(destination));
    if (!fileSystem.createFile(target, *bytes, fileSystem.info(side, Follow::No).mode))
        return false;
    staged.side = target;
    return true;
}

bool OurFileManager::commit(const Staged &staged, const QString &destination, bool replace)
{
    FileSystem &fileSystem = m_services.fileSystem;
    // An existing destination is swapped with the staged entry in one step, so its name is never
    // vacant. Otherwise NoReplace makes the rename fail if something has appeared there since this
    // check.
    const bool existed = fileSystem.info(destination, Follow::No).exists();
    if ((existed && !replace)
        || !fileSystem.rename(staged.entry, destination,
                              existed ? RenameMode::Exchange : RenameMode::NoReplace))
        return false;
    // From here the old entry, if any, waits under the staged name until the side file has
    // followed; if the side file cannot follow, the old entry goes back.
    const QString side = sideFilePath(destination);
    const bool oldSide = fileSystem.info(side, Follow::No).exists();
    // An old side file with no successor is moved aside under a temporary name instead of being
    // deleted at once, so that it still exists should its rename fail.
    const QString parked = oldSide && staged.side.isEmpty() ? temporarySiblingPath(side) : QString();
    bool sideFollowed = true;
    if (!staged.side.isEmpty())
        sideFollowed = fileSystem.rename(staged.side, side, oldSide ? RenameMode::Exchange
                                                                    : RenameMode::NoReplace);
    else if (oldSide)
        sideFollowed = fileSystem.rename(side, parked, RenameMode::NoReplace);
    if (!sideFollowed) {
        // Undoing the first rename puts the new entry back under its staged name, where discard,
        // or the caller of a move, expects it.
        if (existed)
            fileSystem.rename(staged.entry, destination, RenameMode::Exchange);
        else
            fileSystem.rename(destination, staged.entry, RenameMode::NoReplace);
        return false;
    }
    // Both renames have succeeded, and after an exchange the staged names hold the old entry and
    // old side file. A failure to remove these leftovers does not change the result.
    if (existed)
        removeTree(fileSystem, staged.entry);
    if (!staged.side.isEmpty() && oldSide)
        removeTree(fileSystem, staged.side);
    if (!parked.isEmpty())
        removeTree(fileSystem, parked);
    return true;
}

bool OurFileManager::commitOrDiscard(const Staged &staged, const QString &destination, bool replace)
{
    if (commit(staged, destination, replace))
        return true;
    discard(staged);
    return false;
}

void OurFileManager::discard(const Staged &staged)
{
    removeTree(m_services.fileSystem, staged.entry);
    if (!staged.side.isEmpty())
        removeTree(m_services.fileSystem, staged.side);
}

} // namespace sefrin
