/*
 * Turns the package's property lists into checked structures and works out where the package's
 * files lie. Loading reads a list by its relative path, parses it, then passes the dictionary to a
 * reader function that copies the fields and checks names and paths as it goes. One EntryReader
 * serves a whole list and holds the first error; the result is handed out only if there is none,
 * otherwise the caller gets the error text. The path functions join text without checking it, so
 * they rely on entries that came through this loading.
 */
#include "patchpackage.h"

#include "filesystem.h"
#include "filetree.h"
#include "packagepath.h"
#include "plistvalues.h"
#include "propertylist.h"

#include <QStringList>

namespace sefrin {

namespace {

// Reads the entries of one property list, stopping at the first broken rule.
class EntryReader {
public:
    // An empty m_error means that all is well so far. Reading goes on after a failure with
    // placeholder values, so whoever uses this class must test ok() at the end and drop what was
    // read when it is false.
    explicit EntryReader(const QString &file) : m_file(file) {}

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    QString required(const QVariantMap &map, const QString &where, const QString &key)
    {
        const std::optional<QString> value = plistText(map, key);
        if (!value)
            fail(where, QStringLiteral("has no text \"%1\"").arg(key));
        // A missing text comes back as the empty text, which is only a filler: the recorded error
        // already condemns the whole list.
        return value.value_or(QString());
    }

    void check(bool valid, const QString &where, const QString &key)
    {
        if (!valid)
            fail(where, QStringLiteral("has an unsafe \"%1\"").arg(key));
    }

    // The dictionaries prefix1 ... prefix<count> of map.
    std::vector<QVariantMap> entries(const QVariantMap &map, const QString &prefix, qint64 count)
    {
        std::vector<QVariantMap> result;
        // Stopping at the first missing entry also bounds the work: a count of a million in a list
        // with two entries ends at the third key.
        for (qint64 i = 1; i <= count && ok(); ++i) {
            const QString key = entryKey(prefix, i);
            const std::optional<QVariantMap> entry = plistDictionary(map, key);
            if (!entry)
                fail(QString(), QStringLiteral("has no entry \"%1\"").arg(key));
            else
                result.push_back(*entry);
        }
        return result;
    }

    void fail(const QString &where, const QString &what)
    {
        // Later failures are ignored, so the message names the first cause and not its
        // consequences. An example is: Patch1/patch.plist: File2 has an unsafe "newPath".
        if (ok())
            m_error = m_file + u':' + (where.isEmpty() ? QString() : u' ' + where) + u' ' + what;
    }

private:
    QString m_file;
    QString m_error;
};

FileEntryType kindOfType(const QString &type)
{
    if (type == u"Delete")
        return FileEntryType::Delete;
    if (type == u"Create")
        return FileEntryType::Create;
    if (type == u"DataForkCmp")
        return FileEntryType::DataForkCmp;
    if (type == u"RsrcForkCmp")
        return FileEntryType::RsrcForkCmp;
    // An unknown type is not an error at this point; the entry keeps its original text in type
    // beside the kind Other.
    return FileEntryType::Other;
}

// Only type, originalPath and newPath must be present. The other fields stay optional and are
// copied as found, without a check of their content, except for name.
FileEntry readFileEntry(EntryReader &reader, const QVariantMap &map, const QString &where)
{
    FileEntry entry;
    entry.type = reader.required(map, where, QStringLiteral("type"));
    entry.kind = kindOfType(entry.type);
    entry.originalPath = reader.required(map, where, QStringLiteral("originalPath"));
    entry.newPath = reader.required(map, where, QStringLiteral("newPath"));
    entry.name = plistText(map, QStringLiteral("name"));
    entry.SHA1 = plistText(map, QStringLiteral("SHA1"));
    entry.ResourceForkSHA1 = plistText(map, QStringLiteral("ResourceForkSHA1"));
    entry.DataForkSHA1 = plistText(map, QStringLiteral("DataForkSHA1"));
    entry.fileModificationDate = plistDate(map, QStringLiteral("fileModificationDate"));
    entry.fileCreationDate = plistDate(map, QStringLiteral("fileCreationDate"));
    entry.filePosixPermissions = plistNumber(map, QStringLiteral("filePosixPermissions"));
    entry.fileOwner = plistText(map, QStringLiteral("fileOwner"));
    if (!reader.ok())
        return entry;
    reader.check(isSafeApplicationPath(entry.originalPath), where, QStringLiteral("originalPath"));
    reader.check(isSafeApplicationPath(entry.newPath), where, QStringLiteral("newPath"));
    // A name that is present must be safe. It must also be present when the chosen file's forks
    // are patched, because forkPatchFile builds the patch file's path from it; a missing one is
    // tested as the empty text, which isSafeName refuses.
    if (entry.name || (entry.isChosenFile() && entry.patchesForks()))
        reader.check(isSafeName(entry.name.value_or(QString())), where, QStringLiteral("name"));
    return entry;
}

// Serves both kinds of list: main.plist passes its "Scripts" dictionary, a patch its own top
// level. A script without a Name is accepted here, so users of the result must handle that case.
std::vector<ScriptEntry> readScripts(EntryReader &reader, const QVariantMap &map)
{
    std::vector<ScriptEntry> scripts;
    const qint64 count = plistCount(map, QStringLiteral("NumberOfScripts"));
    qint64 number = 0;
    for (const QVariantMap &entry : reader.entries(map, QStringLiteral("Script"), count)) {
        const QString where = entryKey(QStringLiteral("Script"), ++number);
        ScriptEntry script;
        script.Name = plistText(entry, QStringLiteral("Name"));
        script.Checksum = plistText(entry, QStringLiteral("Checksum"));
        script.shouldBeLaunchBeforePatching =
            plistCount(entry, QStringLiteral("shouldBeLaunchBeforePatching"));
        if (script.Name)
            reader.check(isSafeName(*script.Name), where, QStringLiteral("Name"));
        scripts.push_back(script);
    }
    return scripts;
}

} // namespace

PatchPackage::PatchPackage(const FileSystem &fileSystem, const QString &resources)
    : m_fileSystem(fileSystem), m_resources(resources)
{
}

// Exactly one side of the result is filled: the dictionary, or an error that begins with the
// relative path. The size limit applies while reading, before the bytes are parsed.
Loaded<QVariantMap> PatchPackage::loadPropertyList(const QString &relative) const
{
    const std::optional<QByteArray> bytes =
        m_fileSystem.readFileBeneath(m_resources, relative, kMaxPropertyListBytes);
    if (!bytes)
        return {std::nullopt, relative + QStringLiteral(": cannot be read")};
    std::optional<QVariantMap> map = readPropertyList(*bytes);
    if (!map)
        return {std::nullopt, relative + QStringLiteral(": is not a property list with a dictionary")};
    return {std::move(map), QString()};
}

Loaded<MainSettings> PatchPackage::loadMain() const
{
    const QString file = QStringLiteral("main.plist");
    const Loaded<QVariantMap> loaded = loadPropertyList(file);
    if (!loaded.value)
        return {std::nullopt, loaded.error};
    return readMainSettings(*loaded.value, file);
}

Loaded<MainSettings> PatchPackage::readMainSettings(const QVariantMap &map, const QString &file)
{
    EntryReader reader(file);
    MainSettings settings;
    settings.displayMenu = plistFlag(map, QStringLiteral("displayMenu"), QStringLiteral("YES"));
    settings.theApptoPatchName = reader.required(map, QString(), QStringLiteral("theApptoPatchName"));
    settings.windowTitle = reader.required(map, QString(), QStringLiteral("windowTitle"));
    settings.Interface = plistCount(map, QStringLiteral("Interface"));
    settings.NumberOfPatch = plistCount(map, QStringLiteral("NumberOfPatch"));
    // A missing "Scripts" dictionary is treated as an empty one and is no error in itself.
    settings.Scripts = readScripts(reader, plistDictionary(map, QStringLiteral("Scripts")).value_or(QVariantMap()));
    if (!reader.ok())
        return {std::nullopt, reader.error()};
    return {settings, QString()};
}

Loaded<PatchDescription> PatchPackage::loadPatch(qint64 number) const
{
    // The leading slash is dropped because the path is read relative to the resources folder:
    // "/Patch1/patch.plist" becomes "Patch1/patch.plist", which also opens the error messages.
    const QString file = patchPlistRelativePath(number).mid(1);
    const Loaded<QVariantMap> loaded = loadPropertyList(file);
    if (!loaded.value)
        return {std::nullopt, loaded.error};
    return readPatchDescription(*loaded.value, file);
}

Loaded<PatchDescription> PatchPackage::readPatchDescription(const QVariantMap &map,
                                                            const QString &file)
{
    EntryReader reader(file);
    PatchDescription patch;
    patch.fileToChecksum = reader.required(map, QString(), QStringLiteral("fileToChecksum"));
    patch.rsrcToChecksum = plistFlag(map, QStringLiteral("rsrcToChecksum"), QStringLiteral("1"));
    patch.md5Checksum = plistText(map, QStringLiteral("md5Checksum"));
    patch.prebindingSupport = plistFlag(map, QStringLiteral("prebindingSupport"), QStringLiteral("YES"));
    patch.nameOfApp = reader.required(map, QString(), QStringLiteral("nameOfApp"));
    patch.Compression = plistFlag(map, QStringLiteral("Compression"), QStringLiteral("YES"));
    if (reader.ok()) {
        // Unlike the paths of file entries, this one may come without a leading slash:
        // "Contents/Info.plist" and "/Contents/Info.plist" both pass.
        reader.check(patch.fileToChecksum == u"." || isSafeRelativePath(patch.fileToChecksum),
                     QString(), QStringLiteral("fileToChecksum"));
        reader.check(isSafeName(patch.nameOfApp), QString(), QStringLiteral("nameOfApp"));
    }

    const qint64 files = plistCount(map, QStringLiteral("NumberOfFile"));
    qint64 i = 0;
    // entries() has collected the dictionaries before the loop starts. If File3 of five is
    // missing, the first two are still read here, but the error set for File3 makes the whole
    // description fail below. The counter keeps the number for messages in step with the key.
    for (const QVariantMap &entry : reader.entries(map, QStringLiteral("File"), files))
        patch.files.push_back(readFileEntry(reader, entry, entryKey(QStringLiteral("File"), ++i)));

    const qint64 specials = plistCount(map, QStringLiteral("NumberOfSpecialFile"));
    qint64 j = 0;
    for (const QVariantMap &entry : reader.entries(map, QStringLiteral("Special"), specials)) {
        const QString where = entryKey(QStringLiteral("Special"), ++j);
        SpecialEntry special;
        special.newPath = reader.required(entry, where, QStringLiteral("newPath"));
        special.SHA1 = plistText(entry, QStringLiteral("SHA1"));
        if (reader.ok())
            reader.check(isSafeSpecialPath(special.newPath), where, QStringLiteral("newPath"));
        patch.specials.push_back(special);
    }

    patch.scripts = readScripts(reader, map);
    // The single gate for everything above: a description with even one broken entry is not
    // returned in part.
    if (!reader.ok())
        return {std::nullopt, reader.error()};
    return {patch, QString()};
}

QString PatchPackage::patchPlistRelativePath(qint64 number)
{
    return QStringLiteral("/Patch%1/patch.plist").arg(number);
}

QString PatchPackage::patchFolder(qint64 number) const
{
    return m_resources + QStringLiteral("/Patch%1").arg(number);
}

QString PatchPackage::dataFolder(qint64 number) const
{
    return patchFolder(number) + QStringLiteral("/Data");
}

QString PatchPackage::mainDataFolder(qint64 number) const
{
    // Ends in a slash, unlike the other folders, because forkPatchFile appends a bare name to it.
    return patchFolder(number) + QStringLiteral("/MainData/");
}

QString PatchPackage::scriptsFolder(qint64 number) const
{
    return patchFolder(number) + QStringLiteral("/Scripts");
}

QString PatchPackage::prebindingTool() const
{
    return m_resources + QStringLiteral("/tools/redo_prebinding/redo_prebinding");
}

QString PatchPackage::forkPatchFile(qint64 number, const FileEntry &entry) const
{
    if (entry.isChosenFile())
        return mainDataFolder(number) + entry.name.value_or(QString());
    // Application paths bring their own slash, so plain appending works: for patch 2,
    // "/Contents/MacOS/Tool" lies at "/Patch2/Data/Contents/MacOS/Tool" under the resources.
    return dataFolder(number) + entry.originalPath;
}

QString PatchPackage::createdFile(qint64 number, const FileEntry &entry) const
{
    return dataFolder(number) + entry.newPath;
}

QString PatchPackage::specialFile(qint64 number, const SpecialEntry &entry) const
{
    // The markers are kept as folder names in the package: "~/Library/x" is stored at
    // "Special/~/Library/x". Only resolveSpecialDestination gives them a meaning.
    return joinPath(patchFolder(number) + QStringLiteral("/Special"), entry.newPath);
}

bool PatchPackage::liesInPackage(const QString &path) const
{
    // The slash in the prefix keeps out a sibling folder whose name merely starts the same, such
    // as "Resources2" beside "Resources".
    const QString prefix = m_resources + u'/';
    return path.startsWith(prefix)
        && liesBeneathWithoutLinks(m_fileSystem, m_resources, path.mid(prefix.size()));
}

// Expects a newPath that isSafeSpecialPath accepted, since nothing is checked again. The first "@"
// stands for the folder holding the application and each further one goes up a folder: with
// "/Applications/Games/Fake.app", "@/@/Shared/a.txt" starts at "/Applications/Games", steps up to
// "/Applications" and gives "/Applications/Shared/a.txt".
QString resolveSpecialDestination(const QString &newPath, const QString &applicationPath,
                                  const QString &home)
{
    if (!newPath.startsWith(QStringLiteral("@/")))
        return expandTilde(newPath, home);
    QStringList parts = newPath.split(u'/', Qt::SkipEmptyParts);
    QString folder = deletingLastPathComponent(applicationPath);
    parts.removeFirst();
    while (!parts.isEmpty() && parts.first() == u"@") {
        // Going up from "/" yields "/" again, so surplus "@" parts stop at the root.
        folder = deletingLastPathComponent(folder);
        parts.removeFirst();
    }
    return joinPath(folder, parts.join(u'/'));
}

} // namespace sefrin
