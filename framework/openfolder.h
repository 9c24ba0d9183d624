#pragma once

#include <QByteArray>

class FolderItem;

// A folder held open, whose text files are read by their paths below it: the folder is found
// once, and each file is opened through the folder's descriptor by the system, which refuses
// every path that would leave the folder, by ".." or by a link, on the way. Reading a file
// below a folder so costs one open, not a walk of every name of its path.
class OpenFolder
{
public:
    explicit OpenFolder(const FolderItem &folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // How reading a file below the folder went.
    enum class Read {
        Done,      // the bytes hold the file
        NoFile,    // nothing of that path lies below the folder, or it is no text file that
                   // can be read (as TextInputStream::Open tells)
        Undecided, // the path goes through a link that names its place from the root, or one
                   // that leaves the folder, or the system cannot open beneath a folder: only
                   // the path itself can tell where the file lies
    };
    // Reads the text file at a path below the folder, names joined by "/", into bytes, which
    // keep their room from one file to the next (TextInputStream::ReadDescriptor).
    Read ReadTextFile(const QByteArray &path, QByteArray &bytes) const;

private:
    int m_descriptor = -1;
};
