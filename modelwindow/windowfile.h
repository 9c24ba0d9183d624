#pragma once

// Writing the model window's files: the model file and the data file are written whole and
// atomically, and a failure is told to the user with the file's name.

#include <string>

class FolderItem;

namespace WindowFile {

// Writes text as the whole new content of f. A failed write shows a message that names the
// file and gives the system's reason, leaves the old file as it was and returns false.
bool save(const FolderItem &f, const std::string &text);

} // namespace WindowFile
