/*
 * Checks which scripts of a package are run, when, in what order and with what argument. A test
 * writes a small package, may change it on the disk, launches a phase and reads the result from a
 * log to which each script adds its label and the path it was given. writePackage must come first,
 * because changeScriptEntry works from the property lists it returned and launch reads the package
 * from the disk. Refused scripts show up as lines on the bench's console.
 */
#include "packagemaker.h"
#include "patcherbench.h"
#include "qtprinters.h"

#include "scriptlauncher.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::PatcherBench;

class ScriptLauncherTest : public ::testing::Test {
protected:
    ScriptLauncherTest()
    {
        // The scripts are child processes and inherit the environment, so the log's path must be
        // set before the first launch.
        qputenv("SEFRIN_SCRIPT_LOG", QFile::encodeName(bench.path(QStringLiteral("scripts.log"))));
    }

    // A package of one patch with these scripts, and these global ones.
    void writePackage(const std::vector<FakeScript> &scripts, const std::vector<FakeScript> &global = {})
    {
        PackageSpec spec = twoPatchChain();
        spec.patches.resize(1);
        spec.patches[0].scripts = scripts;
        spec.globalScripts = global;
        // The qualification is needed: inside the class the plain name finds this method, which
        // hides the function of the same name.
        written = fixtures::writePackage(spec, bench.resources());
        ASSERT_TRUE(written);
    }

    // Changes a key of the patch's first script entry.
    void changeScriptEntry(const QString &key, const QVariant &value)
    {
        // Starts from the list as first written, which is not updated, so changes do not add up:
        // each call undoes the one before. The maps are copies, so the changed entry has to be
        // inserted again below.
        QVariantMap plist = written->patchPlists[0];
        QVariantMap entry = plist.value(QStringLiteral("Script1")).toMap();
        // An invalid QVariant stands for a key that is absent, which differs from a key with an
        // empty value.
        if (value.isValid())
            entry.insert(key, value);
        else
            entry.remove(key);
        plist.insert(QStringLiteral("Script1"), entry);
        ASSERT_TRUE(rewritePatchPlist(bench.resources(), 1, plist));
    }

    // Runs the phase's scripts of patch 1 and the global ones as a run does, from the package
    // as it is now.
    void launch(const QString &application, bool toDoBefore)
    {
        // The package is opened anew for each launch, so that edits made since the last one are
        // seen.
        const PatchPackage package(bench.fileSystem, bench.resources());
        const std::optional<PatchDescription> patch = package.loadPatch(1).value;
        const std::optional<MainSettings> settings = package.loadMain().value;
        ASSERT_TRUE(patch && settings);
        launcher.scriptLauncher(application, 1, patch->scripts, settings->Scripts, toDoBefore);
    }

    QStringList ran()
    {
        // Reading also deletes the log, so each call tells only of the launches since the one
        // before. If no script ran, the list is empty.
        QStringList lines = QString::fromUtf8(bench.read(QStringLiteral("scripts.log"))).split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(bench.path(QStringLiteral("scripts.log")));
        return lines;
    }

    PatcherBench bench;
    ScriptLauncher launcher{bench.services()};
    std::optional<WrittenPackage> written;
    const QString app = QStringLiteral("/Applications/Fake.app");
};

TEST_F(ScriptLauncherTest, RunsEachScriptInItsPhase)
{
    // 257 is 0x101, whose low eight bits are 1, so it counts as before patching. An absent key
    // counts as 0, after patching, and 2 matches neither phase, so that script never runs.
    struct Case {
        const char *name;
        QVariant phase;
        bool before;
        bool after;
    } const cases[] = {
        {"1", qlonglong(1), true, false},
        {"0", qlonglong(0), false, true},
        {"absent", QVariant(), false, true},
        {"2", qlonglong(2), false, false},
        {"257, read by its low eight bits", qlonglong(257), true, false},
        {"the text of 1", QStringLiteral("1"), true, false},
    };
    writePackage({{QStringLiteral("s.sh"), scriptBody(QStringLiteral("s"))}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        changeScriptEntry(QStringLiteral("shouldBeLaunchBeforePatching"), c.phase);
        launch(app, true);
        EXPECT_EQ(ran().size(), c.before ? 1 : 0);
        launch(app, false);
        EXPECT_EQ(ran().size(), c.after ? 1 : 0);
    }
}

TEST_F(ScriptLauncherTest, RunsThePatchsScriptsBeforeTheGlobalOnesInTheirOrder)
{
    writePackage({{QStringLiteral("a.sh"), scriptBody(QStringLiteral("patch-a"))},
                  {QStringLiteral("b.sh"), scriptBody(QStringLiteral("patch-b"))}},
                 {{QStringLiteral("g.sh"), scriptBody(QStringLiteral("global"))}});
    launch(app, true);
    EXPECT_EQ(ran(), QStringList({QStringLiteral("patch-a ") + app, QStringLiteral("patch-b ") + app,
                                  QStringLiteral("global ") + app}));
    // The console hears only of scripts that were refused, so a good run leaves it empty.
    EXPECT_TRUE(bench.console.lines.isEmpty());
}

TEST_F(ScriptLauncherTest, RunsOnlyScriptsThatPassTheirTests)
{
    enum class Change { None, ChecksumWithoutBlanks, FileRemoved };
    struct Case {
        const char *name;
        QByteArray type;
        Change change;
        bool runs;
    } const cases[] = {
        {"a compiled script", "osas", Change::None, true},
        {"no Finder type", QByteArray(), Change::None, true},
        {"the Finder type of text", "TEXT", Change::None, false},
        {"a checksum without its blanks", "osas", Change::ChecksumWithoutBlanks, false},
        {"a missing file", "osas", Change::FileRemoved, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bench is shared by all cases, so a complaint from an earlier one would otherwise be
        // counted again.
        bench.console.lines.clear();
        writePackage({{QStringLiteral("s.sh"), scriptBody(QStringLiteral("s")), true, c.type}});
        const QString checksum = written->patchPlists[0].value(QStringLiteral("Script1")).toMap()
                                     .value(QStringLiteral("Checksum")).toString();
        // The digits are still right, but the checksum is expected with its blanks, so the script
        // is refused.
        if (c.change == Change::ChecksumWithoutBlanks)
            changeScriptEntry(QStringLiteral("Checksum"), QString(checksum).remove(u' '));
        if (c.change == Change::FileRemoved)
            QFile::remove(bench.path(QStringLiteral("Resources/Patch1/Scripts/s.sh")));
        launch(app, true);
        EXPECT_EQ(ran().size(), c.runs ? 1 : 0);
        EXPECT_EQ(bench.console.lines, c.runs ? QStringList() : QStringList{QStringLiteral("Invalid Script !")});
    }
}

TEST_F(ScriptLauncherTest, RunsTheScriptResourceOfAFileThatHasOne)
{
    // The label in the log shows that the text in the resource fork is what was run.
    FakeScript script{QStringLiteral("s.sh"), scriptBody(QStringLiteral("from the resource"))};
    script.inResourceFork = true;
    writePackage({script});
    launch(app, true);
    EXPECT_EQ(ran(), QStringList{QStringLiteral("from the resource ") + app});
}

TEST_F(ScriptLauncherTest, HandsTheApplicationsPathOnAsItIs)
{
    writePackage({{QStringLiteral("s.sh"), scriptBody(QStringLiteral("s"))}});
    // The quotes, the apostrophe, $(...) and the backticks all mean something to a shell. The
    // script must receive them unchanged and in one argument; if the path were pasted into a
    // command line, it would be split or the touch commands would run.
    const QString odd = bench.path(QStringLiteral("My \"Apps\"/it's $(touch injected) `touch injected`.app"));
    launch(odd, true);
    EXPECT_EQ(ran(), QStringList{QStringLiteral("s ") + odd});
    EXPECT_FALSE(QFile::exists(bench.path(QStringLiteral("injected"))));
}

} // namespace
} // namespace sefrin
