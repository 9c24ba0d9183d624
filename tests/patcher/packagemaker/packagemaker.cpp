/*
 * Turns a description of successive application versions into a patch package on disk and keeps a
 * record of what was stored. writePackage() hands each patch to a PatchWriter, which compares the
 * old and new file lists, adds a numbered property-list entry for each difference in content and
 * stores the matching data; global scripts, main.plist, the description and the tool follow. All
 * of these share one Writer, which fills the WrittenPackage, while rewritePatchPlist() bypasses
 * it. Old data is digested and diffed in its unprebound form where the applier would see it so.
 * The last functions build the sample versions and scripts.
 */
#include "packagemaker.h"

#include "propertylistwriter.h"
#include "resourceforkwriter.h"

#include "compress.h"
#include "console.h"
#include "digest.h"
#include "digesttext.h"
#include "patchmanager.h"
#include "prompter.h"
#include "stringstable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace sefrin::fixtures {

namespace {

// Ends the name of the file that holds a resource fork's patch or container, next to the data
// fork's file. The icons patch of twoPatchChain() lands in
// Patch1/Data/Contents/Resources/Fake.rsrc__Sefrin.
constexpr char kCompanion[] = "__Sefrin";

// The container writer needs a console and alerts; writing fixtures shows neither.
class SilentConsole final : public Console {
public:
    void line(const QString &) override {}
};

class SilentPrompter final : public Prompter {
public:
    // Answers at once, so generating a fixture never waits for a choice.
    int ask(const Alert &) override { return 0; }
};

// Uses the program's own Compress class instead of a second implementation, so a change to the
// container format carries over to the fixtures.
QByteArray container(const QByteArray &bytes)
{
    SilentConsole console;
    SilentPrompter prompter;
    const StringsTable strings;
    return Compress(console, prompter, strings).compress(bytes).value_or(QByteArray());
}

QString md5Of(const QByteArray &bytes)
{
    return lowerHex(md5Digest(bytes));
}

// Flags are kept as text: toNode() writes a QString as a string node, so a patch with compression
// on says the string YES, not a boolean.
QString flagText(bool on, const char *onText, const char *offText)
{
    return QString::fromLatin1(on ? onText : offText);
}

// Writes files of one package and keeps what it wrote.
class Writer {
public:
    Writer(const QString &resources, WrittenPackage &written)
        : m_resources(resources), m_written(written)
    {
    }

    // The path argument of writeFakeFile() decides where the file goes, so the path inside the
    // FakeFile stays empty. Bytes are recorded after a successful write and exactly as stored,
    // which for a compressed patch means the container and not its contents.
    bool put(const QString &relative, const QByteArray &bytes, quint32 mode = 0644)
    {
        const QString path = m_resources + u'/' + relative;
        if (!writeFakeFile(FakeFile{QString(), bytes, {}, mode, {}, {}, {}}, path))
            return false;
        m_written.files[relative] = bytes;
        return true;
    }

    // Unlike put(), this keeps the resource fork, Finder codes and dates of the file. The record
    // holds the data fork alone, so a test that needs the fork must read the file itself.
    bool putFile(const QString &relative, const FakeFile &file)
    {
        if (!writeFakeFile(file, m_resources + u'/' + relative))
            return false;
        m_written.files[relative] = file.data;
        return true;
    }

    // Fills entry with the script's description; the caller picks the ScriptN key it is stored
    // under. Scripts of one folder need distinct names, since the name is also the file name.
    bool putScript(const QString &folder, const FakeScript &script, QVariantMap &entry)
    {
        FakeFile file;
        file.type = script.type;
        file.data = script.body;
        if (script.inResourceFork) {
            // The real body moves into a resource and the data fork gets a stub.
            file.data = QByteArrayLiteral("compiled script stub\n");
            file.resourceFork = writeResourceFork({{QByteArrayLiteral("scpt"), 128, script.body}});
        }
        entry.insert(QStringLiteral("Name"), script.name);
        // Taken after the stub may have replaced the body, because the checksum covers the data
        // fork: for a script in a resource it is the stub's digest.
        entry.insert(QStringLiteral("Checksum"), sha1TextOf(file.data));
        entry.insert(QStringLiteral("shouldBeLaunchBeforePatching"), qlonglong(script.before ? 1 : 0));
        return putFile(folder + u'/' + script.name, file);
    }

private:
    QString m_resources;
    // Belongs to writePackage(), which must keep it alive as long as the Writer.
    WrittenPackage &m_written;
};

// Writes the entries of one patch and its folders.
class PatchWriter {
public:
    // The number counts from 1 and must be the one writePackage() uses for patch.plist, or the
    // entries and their data end up in different folders. Package, patch and writer are held by
    // reference.
    PatchWriter(const PackageSpec &package, const PatchSpec &patch, int number, Writer &writer)
        : m_package(package), m_patch(patch), m_folder(QStringLiteral("Patch%1").arg(number)),
          m_writer(writer)
    {
    }

    // Meant to be called once per object, since the plist and the file counter are not reset. Any
    // failed difference or write ends it with nullopt. For the first patch of twoPatchChain() it
    // makes File1 to File3 for the changed data forks, File4 for the icons' resource fork, File5
    // for the delete and File6 for the created notes.
    std::optional<QVariantMap> write()
    {
        m_plist.insert(QStringLiteral("fileToChecksum"), m_patch.fileToChecksum);
        m_plist.insert(QStringLiteral("rsrcToChecksum"), flagText(m_patch.rsrcToChecksum, "1", "0"));
        m_plist.insert(QStringLiteral("md5Checksum"), identifyingDigest());
        m_plist.insert(QStringLiteral("prebindingSupport"), flagText(m_patch.prebindingSupport, "YES", "NO"));
        m_plist.insert(QStringLiteral("nameOfApp"), m_patch.to.name);
        m_plist.insert(QStringLiteral("Compression"), flagText(m_patch.compression, "YES", "NO"));
        for (const FakeFile &old : m_patch.from.files) {
            const FakeFile *now = counterpart(old.path);
            if (!now && !addDelete(old))
                return std::nullopt;
            // Only the two forks are compared. A file whose mode, Finder codes or dates alone
            // differ gets no entry.
            if (now && (old.data != now->data || old.resourceFork != now->resourceFork)
                && !addForkPatch(old, *now))
                return std::nullopt;
        }
        // The first loop walks the old files and so cannot see new ones; this one finds them.
        for (const FakeFile &now : m_patch.to.files) {
            if (!counterpartIn(m_patch.from, now.path) && !addCreate(now))
                return std::nullopt;
        }
        // Has to come after both loops, when the counter holds the final number of entries.
        m_plist.insert(QStringLiteral("NumberOfFile"), qlonglong(m_files));
        if (!addSpecials() || !addScripts())
            return std::nullopt;
        return m_plist;
    }

private:
    // The second test matters as much as the first: calling an empty std::function throws, so a
    // package without the function treats data as it is even when the patch says YES.
    bool prebinding() const { return m_patch.prebindingSupport && m_package.unprebound; }

    // The digest the applier checks for an old file's data: the chosen file as it is, a file
    // inside the application as it is without its prebinding.
    QString examinedSha1(const FakeFile &old) const
    {
        return sha1TextOf(old.path == u"." ? old.data : unprebound(old.data));
    }

    QByteArray unprebound(const QByteArray &data) const
    {
        return prebinding() ? m_package.unprebound(data) : data;
    }

    // A single-file application answers its one file for any path, because the file may be renamed
    // between versions and has no path inside a bundle. For a bundle the result is null when the
    // path is absent, which write() reads as deleted or new.
    const FakeFile *counterpartIn(const FakeApplication &app, const QString &path) const
    {
        if (app.isSingleFile())
            return &app.files.front();
        return app.file(path);
    }

    const FakeFile *counterpart(const QString &path) const { return counterpartIn(m_patch.to, path); }

    // The digest that tells whether an application is the version this patch starts from. It is
    // empty when fileToChecksum names no file of the old version.
    QString identifyingDigest() const
    {
        // FakeFile paths begin with a slash and fileToChecksum does not, so Contents/MacOS/Fake is
        // looked up as /Contents/MacOS/Fake; the single-file mark stays as it is.
        const QString inside = m_patch.fileToChecksum == u"." ? QStringLiteral(".")
                                                               : u'/' + m_patch.fileToChecksum;
        const FakeFile *file = counterpartIn(m_patch.from, inside);
        if (!file)
            return QString();
        if (m_patch.rsrcToChecksum)
            return md5Of(file->resourceFork);
        // Data is unprebound only for a file without a resource fork; with one, the digest covers
        // the data as it stands.
        return md5Of(file->resourceFork.isEmpty() ? unprebound(file->data) : file->data);
    }

    // Fields common to all entry types. A single file has no useful path, so the entry also
    // carries the name it has in the new version.
    QVariantMap entry(const QString &type, const FakeFile &file) const
    {
        QVariantMap map;
        map.insert(QStringLiteral("type"), type);
        map.insert(QStringLiteral("originalPath"), file.path);
        map.insert(QStringLiteral("newPath"), file.path);
        if (file.path == u".")
            map.insert(QStringLiteral("name"), m_patch.to.name);
        return map;
    }

    void addEntry(const QVariantMap &map)
    {
        // Raising the counter first makes the numbering start at File1 and leaves m_files equal to
        // the number of entries.
        m_plist.insert(QStringLiteral("File%1").arg(++m_files), map);
    }

    // Where the patches of a file lie: Data followed by its path, or MainData/ and the name.
    QString patchFile(const FakeFile &file) const
    {
        if (file.path == u".")
            return m_folder + QStringLiteral("/MainData/") + m_patch.to.name;
        return m_folder + QStringLiteral("/Data") + file.path;
    }

    // Only the old side is normalised, to match what the patch tool is given; the new side stays
    // untouched so that patching yields its exact bytes, CR LF included.
    bool putPatch(const QString &relative, const QByteArray &before, const QByteArray &after)
    {
        const std::optional<QByteArray> diff = unifiedDiff(normalisedLineEnds(before), after);
        return diff && m_writer.put(relative, m_patch.compression ? container(*diff) : *diff);
    }

    // A delete stores no data. The digest of the old file is all the package needs to describe it.
    bool addDelete(const FakeFile &old)
    {
        QVariantMap map = entry(QStringLiteral("Delete"), old);
        map.insert(QStringLiteral("SHA1"), examinedSha1(old));
        addEntry(map);
        return true;
    }

    // Writes one entry for a changed file, even when both forks changed. The type follows the data
    // fork: RsrcForkCmp is used when the resource fork alone differs, and DataForkCmp covers the
    // other two cases. In the second sample patch, notes.txt changes in both forks and gets one
    // DataForkCmp entry and two patch files.
    bool addForkPatch(const FakeFile &old, const FakeFile &now)
    {
        const bool dataChanged = old.data != now.data;
        const bool rsrcChanged = old.resourceFork != now.resourceFork;
        const QString file = patchFile(old);
        if (!dataChanged) {
            QVariantMap map = entry(QStringLiteral("RsrcForkCmp"), old);
            // Here SHA1 means the resource fork, while in a DataForkCmp entry it means the data
            // fork.
            map.insert(QStringLiteral("SHA1"), sha1TextOf(old.resourceFork));
            addEntry(map);
            return putPatch(file + QLatin1String(kCompanion), old.resourceFork, now.resourceFork);
        }
        QVariantMap map = entry(QStringLiteral("DataForkCmp"), old);
        map.insert(QStringLiteral("SHA1"), examinedSha1(old));
        if (old.path != u".")
            map.insert(QStringLiteral("filePosixPermissions"), qlonglong(now.mode));
        // An invalid date means the new version asks for none, so the key is left out instead of
        // writing a meaningless value.
        if (now.modified.isValid())
            map.insert(QStringLiteral("fileModificationDate"), now.modified);
        if (now.created.isValid())
            map.insert(QStringLiteral("fileCreationDate"), now.created);
        // This key appears only when the resource fork has a patch of its own, so it also tells
        // the two kinds of DataForkCmp entry apart.
        if (rsrcChanged)
            map.insert(QStringLiteral("ResourceForkSHA1"), sha1TextOf(old.resourceFork));
        addEntry(map);
        // Both forks are patched without unprebinding; the data fork alone with it.
        const QByteArray before = rsrcChanged ? old.data : unprebound(old.data);
        return putPatch(file, before, now.data)
            && (!rsrcChanged
                || putPatch(file + QLatin1String(kCompanion), old.resourceFork, now.resourceFork));
    }

    // There is no old file to digest, so SHA1 is the text 0.
    bool addCreate(const FakeFile &now)
    {
        QVariantMap map = entry(QStringLiteral("Create"), now);
        map.insert(QStringLiteral("SHA1"), QStringLiteral("0"));
        addEntry(map);
        const QString file = m_folder + QStringLiteral("/Data") + now.path;
        // Without compression, or with an empty data fork, the file is stored whole with fork,
        // codes and dates. Otherwise each fork gets its own container: extra.txt of the second
        // sample patch, having no resource fork, becomes one container.
        if (!m_patch.compression || now.data.isEmpty())
            return m_writer.putFile(file, now);
        // The container keeps the mode of the file it holds, as a copy of that file would.
        return m_writer.put(file, container(now.data), now.mode)
            && (now.resourceFork.isEmpty()
                || m_writer.put(file + QLatin1String(kCompanion), container(now.resourceFork)));
    }

    bool addSpecials()
    {
        int count = 0;
        for (const FakeSpecial &special : m_patch.specials) {
            QVariantMap map;
            map.insert(QStringLiteral("newPath"), special.newPath);
            map.insert(QStringLiteral("SHA1"), sha1TextOf(special.data));
            m_plist.insert(QStringLiteral("Special%1").arg(++count), map);
            QString relative = special.newPath;
            // An absolute path must become relative to the Special folder, so /Library/x is stored
            // as Special/Library/x. The sample's @/Fake Support/support.txt has no leading slash
            // and is kept whole, with @ as a folder name. The entry above keeps newPath unchanged.
            while (relative.startsWith(u'/'))
                relative.remove(0, 1);
            if (!m_writer.put(m_folder + QStringLiteral("/Special/") + relative, special.data))
                return false;
        }
        m_plist.insert(QStringLiteral("NumberOfSpecialFile"), qlonglong(count));
        return true;
    }

    // The entry is added only after the script is on disk, and NumberOfScripts is written even
    // when it is zero.
    bool addScripts()
    {
        int count = 0;
        for (const FakeScript &script : m_patch.scripts) {
            QVariantMap map;
            if (!m_writer.putScript(m_folder + QStringLiteral("/Scripts"), script, map))
                return false;
            m_plist.insert(QStringLiteral("Script%1").arg(++count), map);
        }
        m_plist.insert(QStringLiteral("NumberOfScripts"), qlonglong(count));
        return true;
    }

    const PackageSpec &m_package;
    const PatchSpec &m_patch;
    QString m_folder;
    Writer &m_writer;
    QVariantMap m_plist;
    int m_files = 0;
};

// The whole program is copied with mode 0755 because the package's tool has to be executable. An
// unreadable tool fails the package.
bool copyTool(const QString &tool, Writer &writer)
{
    QFile file(tool);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return writer.put(QStringLiteral("tools/redo_prebinding/redo_prebinding"), file.readAll(), 0755);
}

} // namespace

// Stops at the first failure and leaves what was already written in place, so a caller should
// treat the folder as incomplete after nullopt.
std::optional<WrittenPackage> writePackage(const PackageSpec &spec, const QString &resources)
{
    WrittenPackage written;
    Writer writer(resources, written);
    if (!QDir().mkpath(resources))
        return std::nullopt;

    int number = 0;
    for (const PatchSpec &patch : spec.patches) {
        // Raised before use, so folders run from Patch1 and patchPlists[0] belongs to Patch1.
        ++number;
        const std::optional<QVariantMap> plist = PatchWriter(spec, patch, number, writer).write();
        // PatchWriter stores the data but not its own plist, which is complete only once write()
        // has returned.
        if (!plist
            || !writer.put(QStringLiteral("Patch%1/patch.plist").arg(number), writePropertyList(*plist)))
            return std::nullopt;
        written.patchPlists.push_back(*plist);
    }

    // Global scripts are collected in a dictionary of their own with its own count, which goes
    // under the Scripts key of main.plist; a patch keeps its ScriptN keys at the top level of its
    // plist.
    QVariantMap scripts;
    int count = 0;
    for (const FakeScript &script : spec.globalScripts) {
        QVariantMap entry;
        if (!writer.putScript(QStringLiteral("Scripts"), script, entry))
            return std::nullopt;
        scripts.insert(QStringLiteral("Script%1").arg(++count), entry);
    }
    scripts.insert(QStringLiteral("NumberOfScripts"), qlonglong(count));

    // A reference, so the map that is written is also the one returned in the record.
    QVariantMap &main = written.mainPlist;
    main.insert(QStringLiteral("displayMenu"), flagText(spec.displayMenu, "YES", "NO"));
    main.insert(QStringLiteral("theApptoPatchName"), spec.theApptoPatchName);
    main.insert(QStringLiteral("windowTitle"), spec.windowTitle);
    main.insert(QStringLiteral("Interface"), qlonglong(1));
    main.insert(QStringLiteral("NumberOfPatch"), qlonglong(spec.patches.size()));
    main.insert(QStringLiteral("Scripts"), scripts);
    const QByteArray rtf = "{\\rtf1\\ansi {\\b " + spec.theApptoPatchName.toUtf8() + "}\\par "
        + spec.description.toUtf8() + "\\par }\n";
    if (!writer.put(QStringLiteral("main.plist"), writePropertyList(main))
        || !writer.put(QStringLiteral("Description.rtfd/TXT.rtf"), rtf)
        || (!spec.prebindingTool.isEmpty() && !copyTool(spec.prebindingTool, writer)))
        return std::nullopt;
    return written;
}

// Numbers count from 1 as in the folder names, and the folder must exist already, since QFile
// makes none. The WrittenPackage from writePackage() still shows the earlier plist afterwards.
bool rewritePatchPlist(const QString &resources, int number, const QVariantMap &plist)
{
    QFile file(resources + QStringLiteral("/Patch%1/patch.plist").arg(number));
    const QByteArray bytes = writePropertyList(plist);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Equal inputs give an empty difference, not a failure. The header lines of the output name the
// temporary files and their times, so the bytes vary from run to run and should not be compared
// with a fixed text.
std::optional<QByteArray> unifiedDiff(const QByteArray &before, const QByteArray &after)
{
    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("old"));
    const QString now = folder.filePath(QStringLiteral("new"));
    QFile a(old);
    QFile b(now);
    if (!a.open(QIODevice::WriteOnly) || a.write(before) != before.size() || !b.open(QIODevice::WriteOnly)
        || b.write(after) != after.size())
        return std::nullopt;
    // Closing flushes QFile's buffers; diff would otherwise read files that may still be short.
    a.close();
    b.close();
    QProcess diff;
    diff.setStandardInputFile(QProcess::nullDevice());
    diff.start(QStringLiteral("diff"), {QStringLiteral("-u"), QStringLiteral("-a"), QStringLiteral("--"), old, now});
    // diff exits with 0 for equal files, 1 for different ones and 2 or more for trouble, so 1 is a
    // success here. If the program cannot be started, waitForFinished() returns false and the
    // result is nullopt.
    if (!diff.waitForFinished(60000) || diff.exitStatus() != QProcess::NormalExit
        || diff.exitCode() > 1)
        return std::nullopt;
    return diff.readAllStandardOutput();
}

QString sha1TextOf(const QByteArray &bytes)
{
    return sha1Text(sha1Digest(bytes));
}

// The tag is placed inside single quotes in the shell text, so it must not contain one. The
// closing return 0 makes the function succeed even when the log variable is unset or empty and the
// test before it fails.
QByteArray scriptBody(const QString &tag)
{
    return "sefrinapplescript() {\n"
           "    [ -n \"$SEFRIN_SCRIPT_LOG\" ] && printf '%s %s\\n' '"
        + tag.toUtf8() + "' \"$1\" >> \"$SEFRIN_SCRIPT_LOG\"\n"
                         "    return 0\n"
                         "}\n";
}

// Exits with 1 unless it is called as -i -u with an existing file. Its replacement must stay the
// same as that of fakeUnprebinding(), or the package's digests will not match what the tool
// produces.
QByteArray fakePrebindingToolScript()
{
    return "#!/bin/sh\n"
           "# Stand-in prebinding tool for tests: -i -u FILE rewrites every PREBOUND as UNBOUND!\n"
           "[ \"$1\" = -i ] && [ \"$2\" = -u ] && [ -f \"$3\" ] || exit 1\n"
           "sed -i 's/PREBOUND/UNBOUND!/g' \"$3\"\n";
}

// Both words have eight characters, so the length is unchanged. replace() edits in place, hence
// the copy.
QByteArray fakeUnprebinding(const QByteArray &bytes)
{
    return QByteArray(bytes).replace("PREBOUND", "UNBOUND!");
}

// Leaves prebindingTool and unprebound empty. The second patch still says YES to prebinding, but
// its digests are of the unprebound form only if the caller sets unprebound before writePackage().
PackageSpec twoPatchChain()
{
    const auto info = [](const char *version) {
        return FakeFile{QStringLiteral("/Contents/Info.plist"),
                        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                                   "\t<key>CFBundleName</key>\n\t<string>Fake</string>\n"
                                   "\t<key>CFBundleShortVersionString</key>\n\t<string>")
                            + version + "</string>\n</dict>\n</plist>\n",
                        {}, 0644, {}, {}, {}};
    };
    // The tool carries the dates of its version, which each patch restores.
    const auto tool = [](const char *version, int month) {
        // A fixed UTC time keeps the dates equal in every time zone. Month 1 gives the first of
        // January as modification date and the day before, the last of December, as creation date.
        const QDateTime date(QDate(2004, month, 1), QTime(10, 0), Qt::UTC);
        return FakeFile{QStringLiteral("/Contents/MacOS/Fake"),
                        QByteArray("#!/bin/sh\n# PREBOUND\necho 'Fake ") + version + "'\n", {}, 0755,
                        {}, {}, date, date.addDays(-1)};
    };
    const FakeFile readme1{QStringLiteral("/Contents/Resources/readme.txt"),
                           "Fake 1.0\r\nThe first version.\r\n", {}, 0644, "TEXT", "FAKE", {}};
    const FakeFile readme2{QStringLiteral("/Contents/Resources/readme.txt"),
                           "Fake 1.1\r\nThe second version.\r\n", {}, 0644, "TEXT", "FAKE", {}};
    const FakeFile icons1{QStringLiteral("/Contents/Resources/Fake.rsrc"), "icon data\n",
                          "icon family 1.0\nsmall\n", 0644, "rsrc", "FAKE", {}};
    const FakeFile icons2{QStringLiteral("/Contents/Resources/Fake.rsrc"), "icon data\n",
                          "icon family 1.1\nsmall\nlarge\n", 0644, "rsrc", "FAKE", {}};
    const FakeFile old{QStringLiteral("/Contents/Resources/old.txt"), "to be removed\n", {},
                       0644, {}, {}, {}};
    const FakeFile notes2{QStringLiteral("/Contents/Resources/notes.txt"), "notes 1.1\n",
                          "notes fork 1.1\n", 0644, "TEXT", "FAKE", {}};
    const FakeFile notes3{QStringLiteral("/Contents/Resources/notes.txt"), "notes 1.2\nmore\n",
                          "notes fork 1.2\n", 0644, "TEXT", "FAKE", {}};
    const FakeFile extra3{QStringLiteral("/Contents/Resources/extra.txt"), "extra in 1.2\n", {},
                          0644, {}, {}, {}};

    // What is shared between versions decides the entries: readme2 and icons2 are in both v2 and
    // v3, so the second patch has none for them and holds four, for Info.plist, the tool,
    // notes.txt and extra.txt.
    const FakeApplication v1{QStringLiteral("Fake.app"), {info("1.0"), tool("1.0", 1), readme1, icons1, old}};
    const FakeApplication v2{QStringLiteral("Fake 1.1.app"), {info("1.1"), tool("1.1", 2), readme2, icons2, notes2}};
    const FakeApplication v3{QStringLiteral("Fake 1.2.app"),
                             {info("1.2"), tool("1.2", 3), readme2, icons2, notes3, extra3}};

    PackageSpec spec;
    spec.theApptoPatchName = QStringLiteral("Fake");
    spec.windowTitle = QStringLiteral("Fake Updater");
    spec.displayMenu = true;

    PatchSpec first;
    first.from = v1;
    first.to = v2;
    first.fileToChecksum = QStringLiteral("Contents/MacOS/Fake");
    first.specials = {{QStringLiteral("@/Fake Support/support.txt"), "support files 1.1\n"}};
    first.scripts = {{QStringLiteral("before.sh"), scriptBody(QStringLiteral("patch1-before")), true},
                     {QStringLiteral("after.sh"), scriptBody(QStringLiteral("patch1-after")), false}};

    PatchSpec second;
    // Must equal the version the first patch makes, or the chain breaks at this patch.
    second.from = v2;
    second.to = v3;
    second.fileToChecksum = QStringLiteral("Contents/MacOS/Fake");
    second.compression = true;
    second.prebindingSupport = true;
    second.scripts = {{QStringLiteral("after.sh"), scriptBody(QStringLiteral("patch2-after")), false}};

    spec.patches = {first, second};
    spec.globalScripts = {{QStringLiteral("global-before.sh"), scriptBody(QStringLiteral("global-before")), true},
                          {QStringLiteral("global-after.sh"), scriptBody(QStringLiteral("global-after")), false}};
    return spec;
}

// Only the readme's data differs, so the tool still matches the first patch's identifying MD5
// while the readme no longer matches the SHA1 in its entry.
FakeApplication alteredFirstVersion()
{
    FakeApplication app = twoPatchChain().patches[0].from;
    for (FakeFile &file : app.files) {
        if (file.path == u"/Contents/Resources/readme.txt")
            file.data = "Fake 1.0, edited by hand\n";
    }
    return app;
}

} // namespace sefrin::fixtures
