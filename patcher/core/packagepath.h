#pragma once

// The rules every path taken from a package obeys before it is used: a name is one component,
// and no path has an empty, "." or ".." component (nor a NUL), so that joined to the folder it
// belongs to, it stays beneath that folder. The joining itself keeps the package's forms:
// application paths are appended as plain text, names and relative paths are joined as path
// components with one separator.

#include <QString>

namespace sefrin {

// One path component: not empty, not "." or "..", no "/" and no NUL.
bool isSafeName(const QString &name);

// Components separated by single "/", each a safe name; an optional leading "/" (the form of
// an application path: "/Contents/MacOS/Tool").
bool isSafeRelativePath(const QString &path);

// The path of an entry inside the application: "." (the chosen file itself) or a safe
// relative path with its leading "/".
bool isSafeApplicationPath(const QString &path);

// A special file's destination: an absolute safe path, "~/" and a safe path (the user's home
// folder), or "@/" followed by "@/" components and then at least one safe name.
bool isSafeSpecialPath(const QString &path);

// folder and relative with exactly one "/" between them.
QString joinPath(const QString &folder, const QString &relative);

// path with a leading "~" (alone or before "/") standing for home.
QString expandTilde(const QString &path, const QString &home);

// The last component of path ("Fake.app" of "/Applications/Fake.app").
QString lastPathComponent(const QString &path);
// path without its last component ("/Applications" of "/Applications/Fake.app").
QString deletingLastPathComponent(const QString &path);

} // namespace sefrin
