/*
 * A light handle, made of a volume and an entry number, that looks everything up in the volume.
 * Without a volume it answers as an empty, unpackable item.
 */
#include "volumeitem.h"

#include "virtualvolume.h"

VolumeItem::VolumeItem(std::shared_ptr<const VirtualVolume> volume, int entry)
    : m_volume(std::move(volume))
    , m_entry(entry)
{
}

QString VolumeItem::Name() const
{
    return m_volume ? QString::fromUtf8(m_volume->m_entries[m_entry].name) : QString();
}

VolumeItem::Kind VolumeItem::kind() const
{
    return m_volume ? m_volume->m_entries[m_entry].kind : Kind::Unpackable;
}

int VolumeItem::Count() const
{
    return m_volume ? int(m_volume->m_entries[m_entry].items.size()) : 0;
}

VolumeItem VolumeItem::Item(int index) const
{
    // Count is 0 for a null item, so no index passes and m_volume is not touched.
    if (index < 1 || index > Count())
        return {};
    return VolumeItem(m_volume, m_volume->m_entries[m_entry].items[index - 1]);
}

bool VolumeItem::CopyFileTo(const FolderItem &destination) const
{
    return m_volume && m_volume->copyOut(m_entry, destination);
}
