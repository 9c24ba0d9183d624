/*
 * Keeps a file's resource fork, Finder information and creation date in its side file, and
 * replaces data forks by the same write-then-rename step. Reading goes through sideFile; the
 * setters go through changeSideFile, which reads the side file, changes one part and stores the
 * whole again with setSideFile. readFork and writeFork first split the path, then turn to the side
 * file or to the file itself.
 */
#include "forks.h"

#include "filesystem.h"
#include "forkpath.h"

#include <QRandomGenerator>

#include <unistd.h>

namespace sefrin {

namespace {

constexpr qint64 kNanosecondsPerSecond = 1000000000;

// Replaces whatever is at target by a new file with bytes, or fails leaving target as it was.
bool replaceFile(FileSystem &fileSystem, const QString &target, const QByteArray &bytes,
                 quint32 mode)
{
    // The temporary file is in target's own folder, so the rename stays within one folder and a
    // reader finds either the old content or the new.
    const QString temporary = temporarySiblingPath(target);
    if (!fileSystem.createFile(temporary, bytes, mode))
        return false;
    if (fileSystem.rename(temporary, target, RenameMode::Replace))
        return true;
    fileSystem.removeEntry(temporary);
    return false;
}

} // namespace

QString temporarySiblingPath(const QString &target)
{
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString folder = target.left(slash + 1);
    // At most 64 UTF-16 units of the name are kept: at up to 3 bytes each in UTF-8 they take 192,
    // and with the prefix, dashes, a 7-digit process id and 16 hex digits that makes 225, under
    // the usual limit of 255.
    const QString name = target.mid(slash + 1).left(64);
    return folder + QStringLiteral(".sefrin-%1-%2-%3")
                        .arg(name)
                        .arg(::getpid())
                        .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
}

Forks::Forks(FileSystem &fileSystem) : m_fileSystem(fileSystem) {}

std::optional<AppleDouble> Forks::sideFile(const QString &file) const
{
    const QString side = sideFilePath(file);
    if (side.isEmpty() || !m_fileSystem.info(side, Follow::No).exists())
        return AppleDouble();
    const std::optional<QByteArray> bytes = m_fileSystem.readFile(side, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    return AppleDouble::parse(*bytes);
}

bool Forks::setSideFile(const QString &file, const AppleDouble &sides)
{
    const QString side = sideFilePath(file);
    if (side.isEmpty())
        return false;
    if (sides.isEmpty())
        return !m_fileSystem.info(side, Follow::No).exists() || m_fileSystem.removeEntry(side);
    return replaceFile(m_fileSystem, side, sides.serialize(), 0644);
}

template <typename Change>
bool Forks::changeSideFile(const QString &file, Change change)
{
    if (!m_fileSystem.info(file, Follow::No).exists())
        return false;
    std::optional<AppleDouble> sides = sideFile(file);
    // An unreadable side file stops the change: going on from an empty one would throw away the
    // parts that change does not set.
    if (!sides)
        return false;
    change(*sides);
    return setSideFile(file, *sides);
}

std::optional<QByteArray> Forks::readResourceFork(const QString &file) const
{
    // Follow::Yes lets a link to an existing file pass, yet the side file is sought beside the
    // path as given, not beside the link's target.
    if (!m_fileSystem.info(file, Follow::Yes).exists())
        return std::nullopt;
    const std::optional<AppleDouble> sides = sideFile(file);
    if (!sides)
        return std::nullopt;
    return sides->resourceFork();
}

bool Forks::writeResourceFork(const QString &file, const QByteArray &fork)
{
    return changeSideFile(file, [&](AppleDouble &sides) { sides.setResourceFork(fork); });
}

std::optional<QByteArray> Forks::readFork(const QString &path) const
{
    const ForkPath fork = parseForkPath(path);
    if (fork.fork == Fork::Resource)
        return readResourceFork(fork.file);
    return m_fileSystem.readFile(path, kMaxFileBytes);
}

bool Forks::writeFork(const QString &path, const QByteArray &bytes)
{
    const ForkPath fork = parseForkPath(path);
    if (fork.fork == Fork::Resource)
        return writeResourceFork(fork.file, bytes);
    // A link is refused here: the rename would put a file in place of the link and leave its
    // target untouched.
    const FileInfo old = m_fileSystem.info(path, Follow::No);
    if (old.exists() && old.kind != EntryKind::File)
        return false;
    return replaceFile(m_fileSystem, path, bytes, old.exists() ? old.mode : 0644);
}

FinderInfo Forks::finderInfo(const QString &file) const
{
    // An unreadable side file looks like a missing one here; sideFile tells the two apart.
    return sideFile(file).value_or(AppleDouble()).finderInfo();
}

bool Forks::setFinderInfo(const QString &file, const FinderInfo &info)
{
    return changeSideFile(file, [&](AppleDouble &sides) { sides.setFinderInfo(info); });
}

std::optional<qint64> Forks::creationDate(const QString &file) const
{
    const FileInfo info = m_fileSystem.info(file, Follow::No);
    if (!info.exists())
        return std::nullopt;
    if (const std::optional<AppleDouble> sides = sideFile(file)) {
        if (const std::optional<qint64> recorded = sides->creationDate())
            return recorded;
    }
    // A birth time of 0 stands for none. The division drops the fraction: 1999999999 ns gives 1.
    const qint64 ns = info.bornNs != 0 ? info.bornNs : info.modifiedNs;
    return ns / kNanosecondsPerSecond;
}

bool Forks::setCreationDate(const QString &file, qint64 secondsSince1970)
{
    return changeSideFile(file,
                          [&](AppleDouble &sides) { sides.setCreationDate(secondsSince1970); });
}

} // namespace sefrin
