#pragma once

// The resource fork, Finder information and creation date of a file, kept in its AppleDouble
// side file ("._NAME" beside it) through the file system's primitives. A file without a side
// file has an empty resource fork and no Finder information. A side file is always replaced
// whole: the new one is written beside it and renamed over it.

#include "appledouble.h"

#include <QString>

#include <optional>

namespace sefrin {

class FileSystem;

// The most bytes the applier reads from one file or fork: the whole content is held in memory
// (the compressed container's length field has the same range).
inline constexpr qint64 kMaxFileBytes = qint64(0xFFFFFFFF);

// A path beside target that nothing uses yet, for building a replacement of target before it
// is renamed into place.
QString temporarySiblingPath(const QString &target);

class Forks {
public:
    explicit Forks(FileSystem &fileSystem);

    // The side file of file: empty when there is none, nullopt when it exists but cannot be
    // read or is not a well-formed side file.
    std::optional<AppleDouble> sideFile(const QString &file) const;
    // Replaces the side file of file by sides (removes it when sides carries nothing).
    bool setSideFile(const QString &file, const AppleDouble &sides);

    // The resource fork of file; empty when it has none, nullopt when it cannot be read.
    std::optional<QByteArray> readResourceFork(const QString &file) const;
    bool writeResourceFork(const QString &file, const QByteArray &fork);

    // The fork that path names (see forkpath.h): the data of a regular file, or a resource
    // fork.
    std::optional<QByteArray> readFork(const QString &path) const;
    bool writeFork(const QString &path, const QByteArray &bytes);

    FinderInfo finderInfo(const QString &file) const;
    bool setFinderInfo(const QString &file, const FinderInfo &info);

    // Seconds since 1970: the recorded creation date, else the file's birth time, else its
    // modification time; nullopt when nothing exists at file.
    std::optional<qint64> creationDate(const QString &file) const;
    bool setCreationDate(const QString &file, qint64 secondsSince1970);

private:
    template <typename Change>
    bool changeSideFile(const QString &file, Change change);

    FileSystem &m_fileSystem;
};

} // namespace sefrin
