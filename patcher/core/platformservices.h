#pragma once

// The platform services one applier works with, handed to every core object that reaches the
// disk, a child process, the console, an alert, the strings table or the clock. The program
// fills it with the real Linux ones; tests with fakes and a private resources folder.

#include <QString>

namespace sefrin {

class Console;
class FileSystem;
class ProcessRunner;
class Prompter;
class RunFolder;
class Sleeper;
class StringsTable;

struct PlatformServices {
    FileSystem &fileSystem;
    ProcessRunner &processes;
    Console &console;
    Prompter &prompter;
    const StringsTable &strings;
    RunFolder &runFolder; // the private folder of the run in progress
    Sleeper &sleeper;     // the pauses
    QString resources;    // Sefrin's resources folder: the package and its tools
    QString home;         // the user's home folder, for paths that begin with "~"
    QString stateFolder;  // where the records of the runs in progress are kept (RunRecord)
};

} // namespace sefrin
