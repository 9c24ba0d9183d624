#pragma once

#include "folderitem.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class Picture;

// Pictures read by name from a folder, each once: the first time a name is asked for its PNG
// file is read, and a picture once read is kept and never read again. A picture that cannot
// be read (no folder, no file, not a picture) is not kept, so the next request tries again.
// The folder is asked for anew on every read.
class PictureCache
{
public:
    explicit PictureCache(std::function<FolderItem()> folder);
    ~PictureCache();

    // The picture of that name (the file name without ".png"); none when it cannot be read.
    std::shared_ptr<Picture> picture(const QString &name);

private:
    const std::function<FolderItem()> m_folder;
    QHash<QString, std::shared_ptr<Picture>> m_pictures;
};
