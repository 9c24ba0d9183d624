#pragma once

// Reading and writing the model window's files: a file is read line by line, and written whole
// and atomically; a failure is told to the user.

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class FolderItem;

namespace WindowFile {

// What the user is told when a chosen file cannot be read.
inline const QString readError = QStringLiteral("Error reading this file.  Sorry.");

// Shows one message of a reader and returns when the user has answered it.
void showMessage(const std::string &text);
// Hands every line of f to readLine; when f cannot be read, shows readError and returns false.
bool read(const FolderItem &f, const std::function<void(std::string_view line)> &readLine);
// Writes text as the whole new content of f. A failed write shows a message that names the
// file and gives the system's reason, leaves the old file as it was and returns false.
bool save(const FolderItem &f, const std::string &text);

} // namespace WindowFile
