/*
 * Looks each folder up anew on every call; the application folder comes from services(), so
 * installed replacement services also decide where Resources lies.
 */
#include "specialfolder.h"

#include "folderitem.h"
#include "services.h"

#include <QDir>
#include <QStandardPaths>

namespace SpecialFolder {

FolderItem Preferences()
{
    return FolderItem(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

FolderItem ApplicationFolder()
{
    return FolderItem(services().applicationFolder());
}

FolderItem Resources()
{
    // An executable in /opt/app/bin gives /opt/app/Resources.
    return ApplicationFolder().Parent().Child(QStringLiteral("Resources"));
}

FolderItem Temporary()
{
    return FolderItem(QDir::tempPath());
}

} // namespace SpecialFolder
