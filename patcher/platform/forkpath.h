#pragma once

// A path names either a file's data fork or, followed by "/..namedfork/rsrc", its resource
// fork. Linux files have one fork; the resource fork and the Finder information of FILE live in
// the side file "._FILE" beside it (AppleDouble, see appledouble.h). These helpers are the one
// place that turns the fork form of a path into the file and the fork it names.

#include <QString>

namespace sefrin {

// The text that follows a file's path to name its resource fork.
inline constexpr char kResourceForkSuffix[] = "/..namedfork/rsrc";

enum class Fork {
    Data,     // the file's own bytes
    Resource, // the resource fork, kept in the side file
};

struct ForkPath {
    QString file;
    Fork fork = Fork::Data;
};

// "X/..namedfork/rsrc" is the resource fork of X; any other path is a data fork.
ForkPath parseForkPath(const QString &path);

// The path of the resource fork of file.
QString resourceForkPath(const QString &file);

// The side file that holds the resource fork and Finder information of file: "._NAME" in the
// same folder. A path that ends in "/" or names no file has no side file (empty text).
QString sideFilePath(const QString &file);

// Whether name is the name of a side file ("._" followed by at least one character).
bool isSideFileName(const QString &name);

} // namespace sefrin
