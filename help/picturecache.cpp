/*
 * Looks a name up in the hash first and turns to the folder's PNG file only on a miss.
 */
#include "picturecache.h"

#include "picture.h"

PictureCache::PictureCache(std::function<FolderItem()> folder) : m_folder(std::move(folder)) {}

PictureCache::~PictureCache() = default;

std::shared_ptr<Picture> PictureCache::picture(const QString &name)
{
    if (const auto held = m_pictures.constFind(name); held != m_pictures.constEnd())
        return *held;
    const FolderItem folder = m_folder();
    std::shared_ptr<Picture> read = folder.isNull() ? nullptr : Picture::Open(folder.Child(name + QStringLiteral(".png")));
    // A stored null would satisfy the lookup above and block later attempts.
    if (read)
        m_pictures.insert(name, read);
    return read;
}
