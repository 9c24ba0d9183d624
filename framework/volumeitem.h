#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class FolderItem;
class VirtualVolume;

// A folder or file inside a virtual volume, found from the volume's root. A default-constructed
// item is null (no such item). An item keeps its volume open: copying out works for as long
// as any item of the volume lives.
class VolumeItem
{
public:
    // What an item is.
    enum class Kind {
        Folder,
        File,
        Unpackable, // a link, a device or another special file, or an entry whose name leaves
                    // the volume or runs through a file: it stands in the volume but is never
                    // copied out
    };

    VolumeItem() = default;

    bool isNull() const { return !m_volume; }
    QString Name() const;
    Kind kind() const;

    // The items inside this folder, counted from 1, in the volume's own order.
    int Count() const;
    VolumeItem Item(int index) const;

    // Writes this file's data to a new file at destination. False when this is no file, when
    // anything already stands at destination (nothing there is changed or followed), or when
    // the file cannot be written (nothing is left of it).
    bool CopyFileTo(const FolderItem &destination) const;

private:
    friend class VirtualVolume;
    VolumeItem(std::shared_ptr<const VirtualVolume> volume, int entry);

    std::shared_ptr<const VirtualVolume> m_volume;
    int m_entry = 0;
};
