#pragma once

#include "volumeitem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class FolderItem;
struct archive;
struct archive_entry;

// A single-file volume: a tar or zip archive that holds a tree of named folders and files, such
// as a help book packed into one file. Open reads the archive once, whole: the tree of its
// names, and the data of its files into a private spool file that goes with the volume. So a
// damaged archive is refused before anything is copied out, and the files can then be copied
// out in any order.
//
// An archive is outside input. Reading it is bounded in items, in the nesting and length of
// names, and in the data it unpacks to; an archive beyond a bound is refused with the reason.
// An entry that could reach outside a folder it is copied into (a link, a device, a name that
// is absolute, climbs with "..", runs through a file or clashes with an item of another kind)
// is kept as an unpackable item: one whose name is sound stands in its own folder, the others
// in the root under their whole name as the archive writes it.
class VirtualVolume : public std::enable_shared_from_this<VirtualVolume>
{
public:
    // The bounds of what an archive may hold.
    static constexpr int maximumItems = 20000;           // items of the tree, implied folders too
    static constexpr int maximumDepth = 32;              // names in an entry's path
    static constexpr int maximumNameBytes = 4096;        // an entry's whole path
    static constexpr qint64 maximumBytes = qint64(256) << 20; // the files' data, 256 MiB
    // The files' data per byte of the archive: what deflate reaches at most. A sparse entry or
    // another compression would let a small file claim far more.
    static constexpr qint64 maximumExpansion = 1032;

    // The volume of an archive file; none when it cannot be read or is refused, with the
    // reason in words for the user.
    static std::shared_ptr<const VirtualVolume> Open(const FolderItem &file, QString &refusal);

    VolumeItem Root() const;

private:
    friend class VolumeItem;

    struct Entry
    {
        QByteArray name;
        VolumeItem::Kind kind = VolumeItem::Kind::Folder;
        std::vector<int> items; // of a folder, in the volume's order
        qint64 offset = 0;      // of a file's data in the spool
        qint64 size = 0;
    };

    VirtualVolume() = default;
    // Reads the archive open on fd; an empty text, or the reason for refusing it.
    QString read(int fd, qint64 archiveBytes, const QString &shownName);
    QString readEntries(archive *reader, qint64 dataBound, const QString &shownName);
    // Places an entry in the tree by the names of its path and its kind; the item it became,
    // or -1 when the tree would grow beyond its bound.
    int place(const QList<QByteArray> &names, const QByteArray &path, VolumeItem::Kind kind);
    int addItem(int folder, const QByteArray &name, VolumeItem::Kind kind);
    int itemNamed(int folder, const QByteArray &name) const;
    // Appends an entry's data to the spool; an empty text, or the reason for refusing it.
    QString spool(archive *reader, archive_entry *entry, int item, qint64 dataBound, const QString &shownName);
    static QString notHeld(const QString &shownName, const QString &why);
    bool copyOut(int entry, const FolderItem &destination) const;

    std::vector<Entry> m_entries{Entry{}}; // the root first
    std::map<std::pair<int, QByteArray>, int> m_itemByName; // (folder, name) -> item
    qint64 m_spooled = 0;
    QTemporaryFile m_spool;
};
