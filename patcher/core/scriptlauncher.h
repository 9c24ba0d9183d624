#pragma once

// Runs the package's scripts of one phase (before or after patching): first those that the
// patch lists, then the package's global ones, each list in its order. A script runs only when
// its file has the Finder type of a compiled script ('osas', or none) and the SHA1 text of its
// data fork equals the Checksum the package gives, compared exactly; any other gets the
// console line "Invalid Script !".
//
// A script here is a POSIX shell script that defines the function sefrinapplescript. Its file
// is read once; the bytes that passed the tests (its 'scpt' resource when the file holds one,
// else its data fork) are copied into the run's private folder and run from there as
//   /bin/sh -c '. "$1" && sefrinapplescript "$2"' sefrin-script COPY APPLICATION
// so the application's path is an argument, never part of the script's text. What a script
// does or answers is not reported.

#include "appledouble.h"
#include "patchpackage.h"
#include "platformservices.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace sefrin {

class ScriptLauncher {
public:
    static constexpr char kShell[] = "/bin/sh";
    // How the shell runs one script: source it, then call its subroutine with the application.
    static constexpr char kCall[] = ". \"$1\" && sefrinapplescript \"$2\"";

    explicit ScriptLauncher(const PlatformServices &services);

    // Runs the scripts of patch patchNumber (patchScripts, its list as the run read it) and then
    // the package's global ones (globalScripts, from main.plist) whose phase is toDoBefore
    // (before patching, else after), with applicationPath as their argument.
    void scriptLauncher(const QString &applicationPath, qint64 patchNumber,
                        const std::vector<ScriptEntry> &patchScripts,
                        const std::vector<ScriptEntry> &globalScripts, bool toDoBefore);

private:
    // One script file as read, once: its data fork and its side file (nullopt: none, or one
    // that cannot be read).
    struct ScriptFile {
        std::optional<QByteArray> data;
        std::optional<AppleDouble> sides;
    };

    void launchList(const std::vector<ScriptEntry> &scripts, const QString &folder,
                    const QString &applicationPath, bool toDoBefore);
    ScriptFile readScriptFile(const QString &relative) const;
    static std::optional<QByteArray> verifiedCode(const ScriptEntry &script, const ScriptFile &file);
    // The SHA1 text of a script's data fork.
    static QString getSHA1FromScript(const QByteArray &dataFork);
    // Whether the file has a compiled script's Finder type, no type, or no readable one.
    static bool getFileTypeFromPath(const ScriptFile &file);
    int launchScriptFile(const QByteArray &code, const QString &applicationPath);
    int executeScriptEvent(const QString &script, const QString &applicationPath);

    PlatformServices m_services;
};

} // namespace sefrin
