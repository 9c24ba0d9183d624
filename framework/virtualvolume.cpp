/*
 * Unpacks a tar or zip archive once into a tree of entries and one spool file, from which single
 * files are later copied out. Open checks the file and runs read, which sets the data bound and
 * opens the spool; readEntries then walks the headers, place puts entries into the tree and spool
 * appends the data of files. Folders refer to their items by index into m_entries, with the root
 * at 0, so a reference stays good while the vector grows. A refusal travels up as a non-empty
 * text, and Open then drops the half-filled volume.
 */
#include "virtualvolume.h"

#include "folderitem.h"
#include "specialfolder.h"
#include "textinputstream.h"

#include <QDir>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

// A reader of tar (ustar, pax, GNU) and zip archives and of nothing else: no compression
// filter, so no outside program is ever started for an archive.
class ArchiveReader
{
public:
    ArchiveReader()
        : m_archive(archive_read_new())
    {
        archive_read_support_format_tar(m_archive);
        archive_read_support_format_zip(m_archive);
    }
    ~ArchiveReader() { archive_read_free(m_archive); }
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    archive *get() const { return m_archive; }

private:
    archive *m_archive;
};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString unreadable(const QString &shownName, archive *reader)
{
    const char *why = archive_error_string(reader);
    return QStringLiteral("\"%1\" cannot be read as a tar or zip archive: %2.")
        .arg(shownName, QString::fromUtf8(why ? why : "unknown error"));
}

// The names of an entry's path, "." and empty names left out; none when the path leaves the
// folder it is unpacked into (absolute, or climbing with "..").
std::optional<QList<QByteArray>> namesOf(const QByteArray &path)
{
    if (path.startsWith('/'))
        return std::nullopt;
    QList<QByteArray> names;
    // "./a//b/" gives the names a and b, "a/../b" gives none, and "./" gives an empty list, which
    // place takes as the root.
    for (const QByteArray &name : path.split('/')) {
        if (name == "..")
            return std::nullopt;
        if (!name.isEmpty() && name != ".")
            names << name;
    }
    return names;
}

VolumeItem::Kind kindOf(archive_entry *entry)
{
    // A hard link can report the type of a regular file, so it is sorted out before the type is
    // looked at.
    if (archive_entry_hardlink(entry))
        return VolumeItem::Kind::Unpackable;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return VolumeItem::Kind::File;
    case AE_IFDIR:
        return VolumeItem::Kind::Folder;
    default:
        return VolumeItem::Kind::Unpackable;
    }
}

QByteArray pathOf(archive_entry *entry)
{
    // The UTF-8 form is null when the name cannot be converted; the raw bytes then stand in, and
    // an entry with neither gets an empty path.
    const char *path = archive_entry_pathname_utf8(entry);
    if (!path)
        path = archive_entry_pathname(entry);
    return QByteArray(path ? path : "");
}

// write may take fewer bytes than it was given, so the loop goes on from where it stopped. An
// interrupted call is repeated; a write of nothing counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool copyRange(int from, qint64 offset, qint64 size, int to)
{
    std::vector<char> buffer(blockBytes);
    while (size > 0) {
        // pread leaves the descriptor's position alone, so files can be copied in any order. With
        // full reads, 150000 bytes go as 65536, 65536 and 18928.
        const ssize_t got = ::pread(from, buffer.data(), std::size_t(std::min<qint64>(size, qint64(blockBytes))), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !writeAll(to, buffer.data(), got))
            return false;
        offset += got;
        size -= got;
    }
    return true;
}

} // namespace

std::shared_ptr<const VirtualVolume> VirtualVolume::Open(const FolderItem &file, QString &refusal)
{
    const QString shownName = file.Name();
    // Never waits: a named pipe opens at once and is refused as no file.
    const int fd = file.isNull() ? -1 : ::open(file.NativePath().constData(), O_RDONLY | TextInputStream::openFlags());
    if (fd < 0) {
        // A null item never reached open, so errno would be left over from some earlier call;
        // ENOENT takes its place.
        refusal = QStringLiteral("\"%1\" cannot be opened: %2.").arg(shownName, systemError(file.isNull() ? ENOENT : errno));
        return {};
    }
    struct stat info;
    // Asked of the open descriptor and not of the path, so the file judged is the file that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refusal = QStringLiteral("\"%1\" is not a file.").arg(shownName);
        return {};
    }
    // The constructor is private, which rules out make_shared. Root needs the volume to be owned
    // by a shared_ptr, or shared_from_this would fail.
    std::shared_ptr<VirtualVolume> volume(new VirtualVolume);
    refusal = volume->read(fd, info.st_size, shownName);
    ::close(fd);
    // Leaving without the volume destroys it, and QTemporaryFile removes the spool file with it.
    if (!refusal.isEmpty())
        return {};
    return volume;
}

VolumeItem VirtualVolume::Root() const
{
    return VolumeItem(shared_from_this(), 0);
}

QString VirtualVolume::read(int fd, qint64 archiveBytes, const QString &shownName)
{
    const FolderItem temporary = SpecialFolder::Temporary();
    if (temporary.isNull())
        return notHeld(shownName, QStringLiteral("there is no temporary folder"));
    m_spool.setFileTemplate(QDir(temporary.AbsolutePath()).filePath(QStringLiteral("volume-XXXXXX")));
    if (!m_spool.open())
        return notHeld(shownName, m_spool.errorString());
    // Dividing first keeps the product from overflowing. 268435456 / 1032 is 260111, so an archive
    // of 100000 bytes may unpack to 103200000 bytes, and one of 260112 bytes or more gets the full
    // 256 MiB.
    const qint64 dataBound = archiveBytes > maximumBytes / maximumExpansion ? maximumBytes : archiveBytes * maximumExpansion;
    const ArchiveReader reader;
    if (archive_read_open_fd(reader.get(), fd, blockBytes) != ARCHIVE_OK)
        return unreadable(shownName, reader.get());
    const QString refusal = readEntries(reader.get(), dataBound, shownName);
    // copyOut reads through the descriptor, past QFile's own buffer, so data still in that buffer
    // has to be written out here.
    if (refusal.isEmpty() && !m_spool.flush())
        return notHeld(shownName, m_spool.errorString());
    return refusal;
}

QString VirtualVolume::readEntries(archive *reader, qint64 dataBound, const QString &shownName)
{
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            return {};
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) // a damaged header asks for a retry
            return unreadable(shownName, reader);
        const QByteArray path = pathOf(entry);
        // Measured before the path is split, which bounds the work of namesOf as well.
        if (path.size() > maximumNameBytes)
            return QStringLiteral("\"%1\" holds a name longer than %2 bytes.").arg(shownName).arg(maximumNameBytes);
        const std::optional<QList<QByteArray>> names = namesOf(path);
        if (names && names->size() > maximumDepth)
            return QStringLiteral("\"%1\" holds a name nested more than %2 levels deep.").arg(shownName).arg(maximumDepth);
        const int item = names ? place(*names, path, kindOf(entry)) : addItem(0, path, VolumeItem::Kind::Unpackable);
        if (item < 0)
            return QStringLiteral("\"%1\" holds more than %2 items.").arg(shownName).arg(maximumItems);
        // The kind in the tree counts, not the entry's own: a file that clashed has become an
        // unpackable item, and libarchive skips its unread data at the next header.
        if (m_entries[item].kind == VolumeItem::Kind::File) {
            const QString refusal = spool(reader, entry, item, dataBound, shownName);
            if (!refusal.isEmpty())
                return refusal;
        }
    }
}

// In an empty tree "x/y/z" makes the folders x and y before it adds z. When "a" is a file, "a/b"
// stops there and becomes an item of the root named "a/b".
int VirtualVolume::place(const QList<QByteArray> &names, const QByteArray &path, VolumeItem::Kind kind)
{
    const auto clash = [&] { return addItem(0, path, VolumeItem::Kind::Unpackable); };
    if (names.isEmpty()) // the root itself
        return kind == VolumeItem::Kind::Folder ? 0 : clash();
    int folder = 0;
    qsizetype depth = 0;
    // The folders on the way that the tree holds already, then those the path implies.
    for (; depth + 1 < names.size(); ++depth) {
        const int next = itemNamed(folder, names[depth]);
        if (next < 0)
            break;
        if (m_entries[next].kind != VolumeItem::Kind::Folder)
            return clash();
        folder = next;
    }
    // depth goes on from the first missing name, as nothing below a missing folder can exist.
    // Clashes on the way were found before this loop, so a clashing path leaves no implied folders
    // behind.
    for (; depth + 1 < names.size(); ++depth) {
        folder = addItem(folder, names[depth], VolumeItem::Kind::Folder);
        if (folder < 0)
            return -1;
    }
    const int existing = itemNamed(folder, names.last());
    if (existing < 0)
        return addItem(folder, names.last(), kind);
    // A folder named again is the same folder; a file written again takes its later data.
    if (kind != VolumeItem::Kind::Unpackable && m_entries[existing].kind == kind)
        return existing;
    return clash();
}

int VirtualVolume::addItem(int folder, const QByteArray &name, VolumeItem::Kind kind)
{
    const int item = int(m_entries.size()); // the root is no item
    // The root holds index 0, so items count from 1: number 20000 is still taken, the next gives
    // -1.
    if (item > maximumItems)
        return -1;
    // This may move the whole vector, so a reference to an Entry must not be kept across a call of
    // addItem.
    m_entries.push_back(Entry{name, kind});
    m_entries[folder].items.push_back(item);
    m_itemByName.emplace(std::pair(folder, name), item); // the first of a name stays the one found
    return item;
}

int VirtualVolume::itemNamed(int folder, const QByteArray &name) const
{
    const auto found = m_itemByName.find(std::pair(folder, name));
    return found == m_itemByName.end() ? -1 : found->second;
}

QString VirtualVolume::spool(archive *reader, archive_entry *entry, int item, qint64 dataBound, const QString &shownName)
{
    const QString tooMuch = dataBound < maximumBytes
        ? QStringLiteral("\"%1\" unpacks to more than %2 times its own size.").arg(shownName).arg(maximumExpansion)
        : QStringLiteral("\"%1\" unpacks to more than %2 MiB.").arg(shownName).arg(maximumBytes >> 20);
    // The size in the header is only a claim. It serves to refuse early; the data itself is
    // counted again as it arrives.
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > dataBound - m_spooled)
        return tooMuch;
    Entry &file = m_entries[item];
    // A file named again starts over at the end of the spool. Its earlier data stays there unread
    // and still counts toward the bound.
    file.offset = m_spooled;
    file.size = 0;
    std::vector<char> buffer(blockBytes);
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
        if (got == 0)
            return {};
        if (got < 0)
            return unreadable(shownName, reader);
        // m_spooled stays at or below dataBound because of this test, so the difference is never
        // negative and nothing overflows.
        if (got > dataBound - m_spooled)
            return tooMuch;
        if (m_spool.write(buffer.data(), got) != got)
            return notHeld(shownName, m_spool.errorString());
        m_spooled += got;
        file.size += got;
    }
}

QString VirtualVolume::notHeld(const QString &shownName, const QString &why)
{
    return QStringLiteral("The files of \"%1\" cannot be held for unpacking: %2.").arg(shownName, why);
}

bool VirtualVolume::copyOut(int entry, const FolderItem &destination) const
{
    if (m_entries[entry].kind != VolumeItem::Kind::File || destination.isNull())
        return false;
    const QByteArray path = destination.NativePath();
    // With O_EXCL the open fails when anything stands at the path, even a dangling link, so the
    // unlink below is reached only after this call has made the file.
    const int out = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (out < 0)
        return false;
    const bool written = copyRange(m_spool.handle(), m_entries[entry].offset, m_entries[entry].size, out);
    // close runs whether or not the copy worked, and its result counts too, since a delayed write
    // error may show only there.
    if (::close(out) == 0 && written)
        return true;
    ::unlink(path.constData());
    return false;
}
