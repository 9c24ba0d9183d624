#pragma once

#include <QByteArray>
#include <QString>

class FolderItem;

// Writes bytes as the whole new content of file, atomically: the bytes go to a new temporary
// file beside it, which is flushed to the disk and closed and only then renamed over the old
// file. A symbolic link is followed, so the file it names is replaced and the link stays. A
// failed step (no folder, no permission, a read-only place, a full disk, a failing device, a
// target that is read-only, a folder or no regular file) leaves the old file as it was and no temporary
// file behind, returns false and, when error is given, puts the system's reason there.
bool saveFile(const FolderItem &file, const QByteArray &bytes, QString *error = nullptr);

// The same, and a failed save is told to the user with couldNotSaveMessage.
bool saveFileOrTell(const FolderItem &file, const QByteArray &bytes);

// "Could not save the file "path": reason", the message of every failed save.
QString couldNotSaveMessage(const FolderItem &file, const QString &reason);
