#pragma once

// The fixture generator: writes a whole patch package (main.plist, one folder per patch with
// its patch.plist, Data, MainData, Special and Scripts, global scripts, Description.rtfd, the
// prebinding tool) that turns one fake application version into the next, patch after patch.
//
// Each patch is described by the application before and after it; the generator derives the
// file entries: a file that disappears is deleted, a new one created (with its resource
// fork), a changed one patched through differences made with `diff -u -a` against the old fork
// as the applier hands it to the patch tool (line ends normalised, unprebound where the
// applier unprebinds), in compressed containers when the patch asks for compression. Digests
// are the ones the applier will compute. writePackage() answers every property list and file
// it wrote, so a test can compare what the applier reads back.

#include "fakeapplication.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace sefrin::fixtures {

// A script of the package: a POSIX shell script that defines the function sefrinapplescript.
struct FakeScript {
    QString name;
    QByteArray body;
    bool before = true;               // runs before patching, else after
    QByteArray type = "osas";         // Finder type of the script file
    bool inResourceFork = false;      // the body is a 'scpt' resource; the data fork a stub
};

// A special file, installed at newPath ("@/...", "~/..." or absolute).
struct FakeSpecial {
    QString newPath;
    QByteArray data;
};

// How the package's prebinding tool changes a data fork.
using Unprebinding = std::function<QByteArray(const QByteArray &)>;

struct PatchSpec {
    FakeApplication from;  // the version the patch applies to
    FakeApplication to;    // the version it makes; to.name becomes nameOfApp
    QString fileToChecksum; // "." or a path relative to the application, no leading "/"
    bool rsrcToChecksum = false;
    bool compression = false;
    bool prebindingSupport = false;
    std::vector<FakeSpecial> specials;
    std::vector<FakeScript> scripts;
};

struct PackageSpec {
    QString theApptoPatchName;
    QString windowTitle;
    bool displayMenu = false;
    std::vector<PatchSpec> patches; // Patch1, Patch2, ...
    std::vector<FakeScript> globalScripts;
    QString prebindingTool;   // a program copied in as the package's prebinding tool; empty: none
    Unprebinding unprebound;  // what that tool does to a data fork; empty: nothing
    QString description = QStringLiteral("This package updates the application.");
};

struct WrittenPackage {
    QVariantMap mainPlist;
    std::vector<QVariantMap> patchPlists;   // index 0 is Patch1
    std::map<QString, QByteArray> files;    // every file written, by its path in the resources
};

// Writes the package into resources (made when missing); nullopt when a difference cannot be
// made or a file cannot be written.
std::optional<WrittenPackage> writePackage(const PackageSpec &spec, const QString &resources);

// Replaces Patch<number>/patch.plist, for tests that damage a package on purpose.
bool rewritePatchPlist(const QString &resources, int number, const QVariantMap &plist);

// `diff -u -a` from before to after; nullopt when diff fails.
std::optional<QByteArray> unifiedDiff(const QByteArray &before, const QByteArray &after);

// The SHA1 text of bytes: "<", five groups of eight hexadecimal digits, ">".
QString sha1TextOf(const QByteArray &bytes);

// A script body that appends "<tag> <application path>" to the file named by the environment
// variable SEFRIN_SCRIPT_LOG, when it is set.
QByteArray scriptBody(const QString &tag);

// A stand-in prebinding tool for tests that makes an observable change (every "PREBOUND"
// becomes "UNBOUND!"), and the same change as an Unprebinding.
QByteArray fakePrebindingToolScript();
QByteArray fakeUnprebinding(const QByteArray &bytes);

// A fake application and a two-patch chain for it: Fake.app 1.0 to "Fake 1.1.app" (an
// executable, a plain file with CR LF line ends, a resource-fork patch, a delete, a create
// with a resource fork, a special file beside the application, scripts before and after at
// both levels), then to "Fake 1.2.app" with compression and prebinding (a patch of both forks
// of one file, a compressed create). The first application is spec.patches[0].from.
PackageSpec twoPatchChain();

} // namespace sefrin::fixtures
