#pragma once

// What a path holds, as the applier tells files apart. Callers read FileKindWithResourceFork
// or less as a single file, and more than it as a folder or bundle. 5 is never used.

namespace sefrin {

enum FileKind : int {
    FileKindMissing = 0,          // nothing exists at the path
    FileKindDataOnly = 1,         // a file whose resource fork reads as empty
    FileKindWithResourceFork = 2, // any other file: a non-empty resource fork, or one that cannot be read
    FileKindBundle = 3,           // a folder that can be listed, not a Java bundle
    FileKindJavaBundle = 4,       // a bundle whose Info dictionary asks for Java
    FileKindNoBundle = 6,         // a folder that cannot be listed
};

inline bool isSingleFile(FileKind kind)
{
    return kind <= FileKindWithResourceFork;
}

} // namespace sefrin
