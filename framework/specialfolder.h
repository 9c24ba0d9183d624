#pragma once

class FolderItem;

// The folders that the desktop reserves for a program.
namespace SpecialFolder {

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
FolderItem Preferences();
// The folder that holds the running executable.
FolderItem ApplicationFolder();

} // namespace SpecialFolder
