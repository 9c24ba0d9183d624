#pragma once

// A private folder for one test, with the platform services an applier needs: the real file
// system (or one the test hands in), the real process runner, a recording console, scripted
// alerts, an empty strings table, a run folder beneath the test's folder, pauses that do not
// wait, and the folders "Resources" and "home" inside it.

#include "recordingconsole.h"
#include "recordingsleeper.h"
#include "scriptedprompter.h"

#include "linuxfilesystem.h"
#include "platformservices.h"
#include "processrunner.h"
#include "runfolder.h"
#include "stringstable.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace sefrin::testing {

class PatcherBench {
public:
    explicit PatcherBench(FileSystem *fileSystem = nullptr);

    QString path(const QString &relative) const;
    QString resources() const { return path(QStringLiteral("Resources")); }
    // Where the records of runs are kept: "sefrin" in the folder "state".
    QString stateFolder() const { return path(QStringLiteral("state/sefrin")); }

    // Writes bytes at the relative path (folders made), with mode.
    void write(const QString &relative, const QByteArray &bytes, quint32 mode = 0644) const;
    QByteArray read(const QString &relative) const; // empty when it cannot be read

    // Installs a prebinding tool with the given script in the resources folder.
    void installPrebindingTool(const QByteArray &script) const;

    PlatformServices services();

    QTemporaryDir root;
    LinuxFileSystem realFileSystem;
    FileSystem &fileSystem;
    QtProcessRunner processes;
    RecordingConsole console;
    ScriptedPrompter prompter;
    StringsTable strings;
    RunFolder runFolder;
    RecordingSleeper sleeper;
};

} // namespace sefrin::testing
