#pragma once

// The patch package in Sefrin's resources folder, as the applier reads it: main.plist, and per
// patch n the folder "Patch<n>" with its patch.plist and the folders Data, MainData, Special
// and Scripts; the global Scripts folder; the prebinding tool. Each load reads its property
// list afresh (the readers of later steps load when they need to) and checks every value it
// returns: required keys are there, every entry inside a count is present, and every path or
// name obeys the rules of packagepath.h. A package that breaks a rule is refused whole with a
// message that names the file and the key.

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace sefrin {

class FileSystem;

enum class FileEntryType {
    Delete,
    Create,
    DataForkCmp,
    RsrcForkCmp,
    Other, // examined, but does nothing in the patch pass
};

// A file entry "File<i>" of a patch.
struct FileEntry {
    QString type; // the text as the package gives it
    FileEntryType kind = FileEntryType::Other;
    QString originalPath; // "." or a path inside the application that begins with "/"
    QString newPath;
    std::optional<QString> name; // a single name; required for "." entries that patch forks
    std::optional<QString> SHA1;
    std::optional<QString> ResourceForkSHA1;
    std::optional<QString> DataForkSHA1;
    std::optional<QDateTime> fileModificationDate;
    std::optional<QDateTime> fileCreationDate;
    std::optional<qint64> filePosixPermissions;
    std::optional<QString> fileOwner;

    bool isChosenFile() const { return originalPath == u"."; }
    // A patch of the file's data fork or resource fork (as opposed to a create, a delete ...).
    bool patchesForks() const { return kind == FileEntryType::DataForkCmp || kind == FileEntryType::RsrcForkCmp; }
    friend bool operator==(const FileEntry &, const FileEntry &) = default;
};

// A special entry "Special<j>": a file installed anywhere on the disk.
struct SpecialEntry {
    QString newPath; // absolute, "~/..." or "@/..."
    std::optional<QString> SHA1;
    friend bool operator==(const SpecialEntry &, const SpecialEntry &) = default;
};

// A script entry "Script<k>".
struct ScriptEntry {
    std::optional<QString> Name; // a single name in its Scripts folder
    std::optional<QString> Checksum;
    qint64 shouldBeLaunchBeforePatching = 0;
    friend bool operator==(const ScriptEntry &, const ScriptEntry &) = default;
};

// The settings of main.plist.
struct MainSettings {
    bool displayMenu = false;
    QString theApptoPatchName;
    QString windowTitle;
    qint64 Interface = 0;
    qint64 NumberOfPatch = 0;
    std::vector<ScriptEntry> Scripts; // the global script list
    friend bool operator==(const MainSettings &, const MainSettings &) = default;
};

// One patch.plist.
struct PatchDescription {
    QString fileToChecksum; // "." or a relative path
    bool rsrcToChecksum = false;
    std::optional<QString> md5Checksum;
    bool prebindingSupport = false;
    QString nameOfApp; // a single name
    bool Compression = false;
    std::vector<FileEntry> files;       // File1 ... File<NumberOfFile>
    std::vector<SpecialEntry> specials; // Special1 ... Special<NumberOfSpecialFile>
    std::vector<ScriptEntry> scripts;   // Script1 ... Script<NumberOfScripts>
    friend bool operator==(const PatchDescription &, const PatchDescription &) = default;
};

template <typename T>
struct Loaded {
    std::optional<T> value;
    QString error; // set when value is not
};

class PatchPackage {
public:
    static constexpr char kCompanionSuffix[] = "__Sefrin";

    PatchPackage(const FileSystem &fileSystem, const QString &resources);

    const QString &resources() const { return m_resources; }

    Loaded<MainSettings> loadMain() const;
    Loaded<PatchDescription> loadPatch(qint64 number) const;

    // The checked values of a main.plist or patch.plist already read; file names it in errors.
    static Loaded<MainSettings> readMainSettings(const QVariantMap &map, const QString &file);
    static Loaded<PatchDescription> readPatchDescription(const QVariantMap &map, const QString &file);

    // "/Patch<n>/patch.plist": how a patch is named to the passes.
    static QString patchPlistRelativePath(qint64 number);
    QString patchFolder(qint64 number) const;
    QString dataFolder(qint64 number) const;     // <patch>/Data
    QString mainDataFolder(qint64 number) const; // <patch>/MainData/
    QString scriptsFolder(qint64 number) const;  // <patch>/Scripts
    QString prebindingTool() const;

    // The data-fork patch of a fork entry: Data followed by originalPath, or MainData/ and the
    // entry's name for the chosen file itself. Its resource-fork patch is this followed by
    // kCompanionSuffix.
    QString forkPatchFile(qint64 number, const FileEntry &entry) const;
    // The file that a "Create" entry installs: Data followed by newPath.
    QString createdFile(qint64 number, const FileEntry &entry) const;
    // The file that a special entry installs: Special joined with newPath.
    QString specialFile(qint64 number, const SpecialEntry &entry) const;

    // Whether path (one of the paths above) exists beneath the resources folder without a
    // symbolic link on the way, so that reading it cannot lead outside the package.
    bool liesInPackage(const QString &path) const;

private:
    Loaded<QVariantMap> loadPropertyList(const QString &relative) const;

    const FileSystem &m_fileSystem;
    QString m_resources;
};

// Resolves a special entry's destination: "~/" stands for home; "@/" for the folder that holds
// the application, each further "@" component one folder higher. Absolute paths are kept.
QString resolveSpecialDestination(const QString &newPath, const QString &applicationPath,
                                  const QString &home);

} // namespace sefrin
