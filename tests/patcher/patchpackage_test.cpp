/*
 * Checks how a package's property lists become settings and patch descriptions, which paths are
 * refused on the way, and how package and special paths are resolved. The fixture's tests start
 * from a small valid list, change one thing, write it beneath the bench and load it again through
 * the same PatchPackage, which reads the file anew on each load. A load yields either a value or
 * an error that starts with the name of the list at fault.
 */
#include "packagemaker.h"
#include "patcherbench.h"
#include "propertylistwriter.h"

#include "packagepath.h"
#include "patchpackage.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using testing::PatcherBench;

// The SHA1 is a filler and no real digest: loading keeps the text without comparing it to a file.
QVariantMap fileEntry(const QString &type, const QString &originalPath, const QString &newPath)
{
    return {{QStringLiteral("type"), type},
            {QStringLiteral("originalPath"), originalPath},
            {QStringLiteral("newPath"), newPath},
            {QStringLiteral("SHA1"), QStringLiteral("0")}};
}

// The smallest description these tests load, which each of them then alters. The count is text
// here, though a list may also hold it as an integer.
QVariantMap minimalPatch()
{
    return {{QStringLiteral("fileToChecksum"), QStringLiteral("Contents/MacOS/Fake")},
            {QStringLiteral("nameOfApp"), QStringLiteral("Fake 2.app")},
            {QStringLiteral("NumberOfFile"), QStringLiteral("1")},
            {QStringLiteral("File1"), fileEntry(QStringLiteral("Delete"), QStringLiteral("/a"), QStringLiteral("/a"))}};
}

class PatchPackageTest : public ::testing::Test {
protected:
    void writePatch(const QVariantMap &plist, int number = 1)
    {
        bench.write(QStringLiteral("Resources/Patch%1/patch.plist").arg(number), fixtures::writePropertyList(plist));
    }

    // The package is built from the bench's file system and folder, so the bench must be declared
    // before it.
    PatcherBench bench;
    PatchPackage package{bench.fileSystem, bench.resources()};
};

TEST_F(PatchPackageTest, ReadsTheMainSettings)
{
    // Flags and counts arrive as text: "YES" must load as true and "2" as the number 2. The list
    // has no scripts, which loads as an empty list and not as an error.
    bench.write(QStringLiteral("Resources/main.plist"),
                fixtures::writePropertyList({{QStringLiteral("displayMenu"), QStringLiteral("YES")},
                                             {QStringLiteral("theApptoPatchName"), QStringLiteral("Fake")},
                                             {QStringLiteral("windowTitle"), QStringLiteral("Fake Updater")},
                                             {QStringLiteral("NumberOfPatch"), QStringLiteral("2")}}));
    const Loaded<MainSettings> main = package.loadMain();
    ASSERT_TRUE(main.value) << main.error.toStdString();
    EXPECT_TRUE(main.value->displayMenu);
    EXPECT_EQ(main.value->theApptoPatchName, QStringLiteral("Fake"));
    EXPECT_EQ(main.value->NumberOfPatch, 2);
    EXPECT_TRUE(main.value->Scripts.empty());

    // This list replaces the one above and lacks a required text, so the error names both the file
    // and the key.
    bench.write(QStringLiteral("Resources/main.plist"),
                fixtures::writePropertyList({{QStringLiteral("windowTitle"), QStringLiteral("x")}}));
    EXPECT_EQ(package.loadMain().error, QStringLiteral("main.plist: has no text \"theApptoPatchName\""));
    QFile::remove(bench.resources() + QStringLiteral("/main.plist"));
    EXPECT_EQ(package.loadMain().error, QStringLiteral("main.plist: cannot be read"));
}

TEST_F(PatchPackageTest, EntriesUpToTheCountAreRead)
{
    // Both entries are in the list while NumberOfFile still says 1, so the count decides what is
    // read, not the keys that are present.
    QVariantMap plist = minimalPatch();
    plist.insert(QStringLiteral("File2"), fileEntry(QStringLiteral("Create"), QStringLiteral("/b"), QStringLiteral("/b")));
    writePatch(plist);
    const Loaded<PatchDescription> one = package.loadPatch(1);
    ASSERT_TRUE(one.value) << one.error.toStdString();
    ASSERT_EQ(one.value->files.size(), 1u); // File2 lies above the count
    EXPECT_EQ(one.value->files[0].kind, FileEntryType::Delete);
    EXPECT_EQ(one.value->files[0].SHA1, QStringLiteral("0"));
    // A list without an MD5 still loads; the field is simply left empty.
    EXPECT_FALSE(one.value->md5Checksum);

    // Now the count, this time an integer, goes past the entries: File1 and File2 are there, File3
    // is the first one missing and is the one named.
    plist.insert(QStringLiteral("NumberOfFile"), qlonglong(3));
    writePatch(plist);
    EXPECT_EQ(package.loadPatch(1).error, QStringLiteral("Patch1/patch.plist: has no entry \"File3\""));
    EXPECT_EQ(package.loadPatch(2).error, QStringLiteral("Patch2/patch.plist: cannot be read"));
}

TEST_F(PatchPackageTest, RefusesUnsafePathsWhenRead)
{
    // Each case spoils a single value of a description that otherwise loads, so the refusal can be
    // laid to that value.
    struct Case {
        const char *name;
        const char *key; // in File1, or in the patch when it starts with "patch:"
        QVariant value;
    } const cases[] = {
        {"climbing originalPath", "originalPath", QStringLiteral("/../../etc/passwd")},
        {"climbing inside", "newPath", QStringLiteral("/Contents/../../x")},
        {"empty component", "originalPath", QStringLiteral("/Contents//x")},
        {"dot component", "newPath", QStringLiteral("/Contents/./x")},
        {"no leading slash", "originalPath", QStringLiteral("Contents/x")},
        {"trailing slash", "newPath", QStringLiteral("/Contents/")},
        {"a name with a slash", "name", QStringLiteral("a/b")},
        {"a name that climbs", "name", QStringLiteral("..")},
        {"nameOfApp with a slash", "patch:nameOfApp", QStringLiteral("../Fake.app")},
        {"fileToChecksum that climbs", "patch:fileToChecksum", QStringLiteral("../other")},
        {"type that is not text", "type", qlonglong(3)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap plist = minimalPatch();
        const QString key = QString::fromUtf8(c.key);
        if (key.startsWith(QStringLiteral("patch:"))) {
            // Drops the six characters of "patch:", so "patch:nameOfApp" sets nameOfApp at the top
            // of the list.
            plist.insert(key.mid(6), c.value);
        } else {
            // toMap gives a copy, so the changed entry has to be put back into the list before it
            // is written.
            QVariantMap entry = plist.value(QStringLiteral("File1")).toMap();
            entry.insert(key, c.value);
            plist.insert(QStringLiteral("File1"), entry);
        }
        writePatch(plist);
        const Loaded<PatchDescription> loaded = package.loadPatch(1);
        EXPECT_FALSE(loaded.value);
        // Only the file's name at the front is compared, as the rest of the message differs from
        // case to case.
        EXPECT_TRUE(loaded.error.startsWith(QStringLiteral("Patch1/patch.plist:"))) << loaded.error.toStdString();
    }
}

TEST_F(PatchPackageTest, AChosenFileEntryNeedsItsName)
{
    QVariantMap plist = minimalPatch();
    // Both paths are ".", which stands for the file the user chose instead of a place inside the
    // application. Such an entry needs a name, since its paths give none to look for.
    plist.insert(QStringLiteral("File1"), fileEntry(QStringLiteral("DataForkCmp"), QStringLiteral("."), QStringLiteral(".")));
    writePatch(plist);
    EXPECT_EQ(package.loadPatch(1).error, QStringLiteral("Patch1/patch.plist: File1 has an unsafe \"name\""));
    QVariantMap entry = plist.value(QStringLiteral("File1")).toMap();
    entry.insert(QStringLiteral("name"), QStringLiteral("Fake 2"));
    plist.insert(QStringLiteral("File1"), entry);
    writePatch(plist);
    const Loaded<PatchDescription> loaded = package.loadPatch(1);
    ASSERT_TRUE(loaded.value);
    // The difference for a chosen file is looked up by that name in MainData, not by a path
    // beneath Data.
    EXPECT_EQ(package.forkPatchFile(1, loaded.value->files[0]),
              bench.resources() + QStringLiteral("/Patch1/MainData/Fake 2"));
}

TEST(SpecialPaths, AreSafeAndResolveFromTheApplicationsFolder)
{
    // The first @ is the folder that holds the application, /Apps here, and each further @ goes
    // one folder up, so "@/@/readme.txt" ends at /readme.txt. A path must end in a name, which is
    // why "@/" and "@/@" are refused, and a ~ counts only when a slash follows it.
    struct Case {
        const char *newPath;
        bool safe;
        const char *destination;
    } const cases[] = {
        {"@/readme.txt", true, "/Apps/readme.txt"},
        {"@/Support/readme.txt", true, "/Apps/Support/readme.txt"},
        {"@/@/readme.txt", true, "/readme.txt"},
        {"/Library/Fake/x", true, "/Library/Fake/x"},
        {"~/Library/x", true, "/home/u/Library/x"},
        {"@/", false, ""},
        {"@/@", false, ""},
        {"@/../x", false, ""},
        {"relative/x", false, ""},
        {"~user/x", false, ""},
        {"/a/../b", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.newPath);
        const QString path = QString::fromUtf8(c.newPath);
        EXPECT_EQ(isSafeSpecialPath(path), c.safe);
        // A refused path has no destination to compare; resolving is tried only after the check,
        // the order the applier's paths need too.
        if (c.safe) {
            EXPECT_EQ(resolveSpecialDestination(path, QStringLiteral("/Apps/Fake.app"), QStringLiteral("/home/u")),
                      QString::fromUtf8(c.destination));
        }
    }
}

TEST(PackagePaths, JoinWithOneSeparator)
{
    // Slashes at the seam collapse into one, and joining to the root adds none. The last component
    // ignores a trailing slash, and the parent of a top-level entry is the root rather than an
    // empty text.
    EXPECT_EQ(joinPath(QStringLiteral("/a/"), QStringLiteral("/b")), QStringLiteral("/a/b"));
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("b")), QStringLiteral("/b"));
    EXPECT_EQ(lastPathComponent(QStringLiteral("/Apps/Fake.app/")), QStringLiteral("Fake.app"));
    EXPECT_EQ(deletingLastPathComponent(QStringLiteral("/Fake.app")), QStringLiteral("/"));
    // A C call on such a name would stop at the NUL and reach the file "a" instead, so the name is
    // refused.
    EXPECT_FALSE(isSafeName(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
    EXPECT_EQ(expandTilde(QStringLiteral("~"), QStringLiteral("/home/u")), QStringLiteral("/home/u"));
    // A tilde further inside a path is part of a name and stays as it is.
    EXPECT_EQ(expandTilde(QStringLiteral("/~x"), QStringLiteral("/home/u")), QStringLiteral("/~x"));
}

TEST_F(PatchPackageTest, PackageFilesAreReachedWithoutLinks)
{
    bench.write(QStringLiteral("Resources/Patch1/Data/file"), "x");
    bench.write(QStringLiteral("outside"), "x");
    // The link itself lies in the package but leads out of it, so the place of its name alone must
    // not decide.
    QFile::link(bench.path(QStringLiteral("outside")), bench.resources() + QStringLiteral("/Patch1/Data/link"));
    EXPECT_TRUE(package.liesInPackage(bench.resources() + QStringLiteral("/Patch1/Data/file")));
    EXPECT_FALSE(package.liesInPackage(bench.resources() + QStringLiteral("/Patch1/Data/link")));
    // A missing file counts as not in the package, so a caller gets the same refusal for it as for
    // a link or an outside file.
    EXPECT_FALSE(package.liesInPackage(bench.resources() + QStringLiteral("/Patch1/Data/missing")));
    EXPECT_FALSE(package.liesInPackage(bench.path(QStringLiteral("outside"))));
}

} // namespace
} // namespace sefrin
