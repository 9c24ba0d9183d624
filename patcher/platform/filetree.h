#pragma once

// Whole trees on top of the file system's primitives.

#include <QString>

namespace sefrin {

class FileSystem;

// Removes the entry at path and, for a folder, everything in it; never follows a symbolic
// link (a link is removed, not what it points to). Goes on past an entry it cannot remove and
// answers whether everything went; true when nothing was there.
bool removeTree(FileSystem &fileSystem, const QString &path);

} // namespace sefrin

namespace sefrin {

// Whether relative (components separated by "/") names an existing entry beneath folder that
// is reached without any symbolic link: no component below folder is a link.
bool liesBeneathWithoutLinks(const FileSystem &fileSystem, const QString &folder,
                             const QString &relative);

// Whether the folders on the way from folder to the last component of relative are folders
// reached without any symbolic link; those that do not exist yet count as such (they are made
// when needed). The last component itself may be anything, or nothing yet.
bool parentsLieBeneathWithoutLinks(const FileSystem &fileSystem, const QString &folder,
                                   const QString &relative);

} // namespace sefrin
