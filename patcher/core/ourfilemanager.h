#pragma once

// The applier's file toolbox: tells what a path holds, takes MD5 and SHA1 digests of files (of
// an unprebound private copy when asked), makes folders, copies files and folders with their
// side files (plain, replacing with expansion of compressed containers, or as a private
// working copy), removes them, and reads and applies their attributes.
//
// Every copy is checked and built beside its destination under a temporary name, then renamed
// into place: a destination is never removed before its replacement exists, and a failed copy
// leaves it as it was. A folder is replaced by exchanging it with its new copy atomically.

#include "compress.h"
#include "digest.h"
#include "filekind.h"
#include "forks.h"
#include "platformservices.h"
#include "prebindingmanager.h"

#include <QString>

#include <optional>

namespace sefrin {

struct FileInfo;

// The attributes of an entry that the applier reads and restores.
struct FileAttributes {
    quint32 posixPermissions = 0; // with the set-id and sticky bits
    quint32 ownerId = 0;
    quint32 groupId = 0;
    qint64 accessedNs = 0;
    qint64 modifiedNs = 0;
    std::optional<qint64> creationDate; // seconds since 1970, as recorded in the side file
    bool immutable = false;             // the locked flag

    friend bool operator==(const FileAttributes &, const FileAttributes &) = default;
};

class OurFileManager {
public:
    // The mode of a working copy that the owner must be able to change: owner only, all rights.
    static constexpr quint32 kWorkingCopyMode = 0700;

    explicit OurFileManager(const PlatformServices &services);

    // MD5 of the fork at path as 32 lower-case hexadecimal digits, of an unprebound copy when
    // prebinding is on and withRsrc off; the empty text when the fork cannot be read.
    QString md5ForFile(const QString &path, bool prebinding, bool withRsrc);
    // SHA1 of the fork at path (a leading "~" expanded) as 40 lower-case hexadecimal digits, of
    // an unprebound copy when unprebind is on; a fork that cannot be read counts as no bytes.
    QString sha1ForFile(const QString &path, bool unprebind);

    FileKind typeOfFile(const QString &path) const;

    // Makes the folder and every missing folder above it; true when they all exist.
    bool createDirectory(const QString &path);
    // 1 when something exists at path, 2 when the folder that is to hold it exists (made now or
    // before), 0 when it could not be made.
    int createDirectoryFromFile(const QString &path);

    // Copies source (a file with its side file, a link, or a folder with everything in it) to a
    // destination where nothing exists yet; false, changing nothing, when something does.
    bool copyFile(const QString &source, const QString &destination);
    // Replaces whatever is at destination by a copy of source. With decompress, a non-empty
    // source is a container whose content becomes the data, with the source's mode, and source
    // followed by "__Sefrin", when present, a container whose content becomes the resource fork.
    bool copyFileDecompress(const QString &source, const QString &destination, bool decompress);
    // Like copyFile, with a working copy's mode (kWorkingCopyMode) on the copy.
    bool copyFile555(const QString &source, const QString &destination);
    // Like copyFile into a place where nothing exists yet, but the copy's regular files are
    // second names (hard links) of the source's where the file system allows, so a whole
    // application is cloned in moments. Whoever changes a file of the clone must replace it,
    // never write it in place: the change would reach the source too.
    bool cloneTree(const QString &source, const QString &target);
    // Moves source with its side file to destination, replacing what is there (folders above
    // it are made). On one file system by renames, so destination is at every moment either
    // the old or the new entry, and a failure leaves both where they were; across file
    // systems by a copy, after which source is removed.
    bool moveFile(const QString &source, const QString &destination);

    // Removes the entry at path (a folder with everything in it) and its side file.
    bool removeFile(const QString &path);
    // Whether anything (a dangling link included) exists at path.
    bool fileExistsAtPath(const QString &path) const;

    std::optional<FileAttributes> attributesOfItem(const QString &path) const;
    // Owner first (only where it differs), then mode, times, creation date, locked flag last.
    bool changeFileAttributes(const QString &path, const FileAttributes &attributes);

    Forks &forks() { return m_forks; }

private:
    struct Staged;
    enum class Sharing {
        None,      // every file is copied
        HardLinks, // regular files are shared where the file system allows, copied elsewhere
    };

    // The raw digest of the fork at path, a data fork read a piece at a time (of an unprebound
    // private copy when asked); nullopt when it cannot be read.
    std::optional<QByteArray> forkDigest(DigestAlgorithm algorithm, const QString &path, bool unprebind);
    bool copyInto(const QString &source, const QString &destination, bool replace,
                  std::optional<quint32> mode);
    bool copyEntry(const QString &source, const QString &target, Sharing sharing);
    bool copyMetadata(const FileInfo &source, const QString &target);
    bool stageSideFile(const QString &source, const QString &destination, Staged &staged);
    // Renames the staged entry and its side file into place; false, with the staged entry
    // where it was and destination as it was, when that cannot be done.
    bool commit(const Staged &staged, const QString &destination, bool replace);
    bool commitOrDiscard(const Staged &staged, const QString &destination, bool replace);
    void discard(const Staged &staged);

    PlatformServices m_services;
    Forks m_forks;
    Compress m_compress;
    PrebindingManager m_prebinding;
};

} // namespace sefrin
