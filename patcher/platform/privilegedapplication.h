#pragma once

// The application a privileged request is about, opened as root may act on it: from "/", one
// component at a time, with O_NOFOLLOW, so no symbolic link on the way is followed. It is
// refused when it is "/" or one of the system's own folders (every folder directly beneath
// "/", and those directly beneath /usr, /usr/local and /var), when it is neither a folder nor
// a file, when its path holds a control character (the administrator reads it in the password
// dialog), and when the user who asked could not reach it without administrator rights: the
// walk is checked by a process of its own that has become that user.

#include "privilegedcaller.h"
#include "privilegedentry.h"

#include <optional>
#include <string>

namespace sefrin {

// Why an application is refused, where a test or the applier tells them apart.
namespace PrivilegedRefusal {
inline constexpr char kNotPlain[] =
    "the application's path is not absolute or holds empty, \".\" or \"..\" components";
inline constexpr char kSystemFolder[] = "the application is one of the system's own folders";
inline constexpr char kIsLink[] = "the application is a symbolic link";
inline constexpr char kNotFolderOrFile[] = "the application is neither a folder nor a file";
inline constexpr char kControlCharacter[] = "the application's path holds a control character";
inline constexpr char kUnreachable[] =
    "the user who asked cannot reach the application without administrator rights";
} // namespace PrivilegedRefusal

// The application at path, for caller; nullopt, with the reason, when it is refused.
std::optional<PrivilegedEntry> openApplication(const std::string &path, const PrivilegedCaller &caller,
                                               std::string &reason);

} // namespace sefrin
