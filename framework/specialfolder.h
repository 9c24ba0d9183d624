#pragma once

class FolderItem;

// The folders that the desktop reserves for a program.
namespace SpecialFolder {

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
FolderItem Preferences();
// The folder that holds the running executable.
FolderItem ApplicationFolder();
// The program's resources: the folder "Resources" beside the executable's folder (bin/), as
// the build tree and an installed copy lay it out. It need not exist.
FolderItem Resources();
// The system's temporary folder ($TMPDIR, else /tmp); null when that names no folder.
FolderItem Temporary();

} // namespace SpecialFolder
