#include "fakeapplication.h"
#include "packagemaker.h"
#include "patchrunbench.h"

#include "patcher/core/maincontroller.h"
#include "patcher/platform/forkpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace fixtures;
using testing::PatchRunBench;

// The files of app as readApplication gives them back: modification dates are not compared.
FakeApplication asReadBack(FakeApplication app)
{
    for (FakeFile &file : app.files)
        file.modified = QDateTime();
    std::sort(app.files.begin(), app.files.end(),
              [](const FakeFile &a, const FakeFile &b) { return a.path < b.path; });
    return app;
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// What a folder holds, names only, for checking that nothing was left behind.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

LogLine black(const QString &text) { return {text, TextColour::Black}; }
LogLine red(const QString &text) { return {text, TextColour::Red}; }
LogLine plain(const QString &text) { return {text, TextColour::Default}; }

TEST(PatchRun, AppliesTheTwoPatchChainFromEndToEnd)
{
    PatchRunBench run;
    const PackageSpec spec = twoPatchChain();
    ASSERT_TRUE(run.writePackage(spec));
    const FakeApplication &v1 = spec.patches[0].from;
    const FakeApplication &v3 = spec.patches[1].to;
    const QString p1 = run.install(v1);
    const QString folder = run.applications();
    const QString p2 = folder + QStringLiteral("/Fake 1.1.app");
    const QString p3 = folder + QStringLiteral("/Fake 1.2.app");
    const QDateTime infoModified = modified(p1 + QStringLiteral("/Contents/Info.plist"));
    const QDateTime readmeModified = modified(p1 + QStringLiteral("/Contents/Resources/readme.txt"));

    run.launch(p1);

    // The application, renamed, with every fork, mode, Finder code and creation date.
    EXPECT_FALSE(QFileInfo::exists(p1));
    EXPECT_FALSE(QFileInfo::exists(p2));
    const std::optional<FakeApplication> result = readApplication(p3);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, asReadBack(v3));
    // Dates: the tool's from its entry; patched files without dates in their entry keep theirs.
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/MacOS/Fake")), v3.file(QStringLiteral("/Contents/MacOS/Fake"))->modified);
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/Info.plist")), infoModified);
    EXPECT_EQ(modified(p3 + QStringLiteral("/Contents/Resources/readme.txt")), readmeModified);
    EXPECT_EQ(run.bench.read(QStringLiteral("Applications/Fake Support/support.txt")),
              QByteArray("support files 1.1\n"));

    const std::vector<LogLine> log{
        black(QStringLiteral("Examining File : /Contents/Info.plist  -> OK")),
        black(QStringLiteral("Examining File : /Contents/MacOS/Fake  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/readme.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/Fake.rsrc  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/old.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/notes.txt  -> OK")),
        black(QStringLiteral("Data of file : %1/Contents/Info.plist -> patched").arg(p1)),
        black(QStringLiteral("Data of file : %1/Contents/MacOS/Fake -> patched").arg(p1)),
        black(QStringLiteral("Data of file : %1/Contents/Resources/readme.txt -> patched").arg(p1)),
        black(QStringLiteral("Rsrc of file : %1/Contents/Resources/Fake.rsrc -> patched").arg(p1)),
        black(QStringLiteral("File  : %1/Contents/Resources/old.txt has been deleted").arg(p1)),
        plain(QStringLiteral("File  : %1/Contents/Resources/notes.txt has been created").arg(p1)),
        black(QStringLiteral("Examining File : /Contents/Info.plist  -> OK")),
        black(QStringLiteral("Examining File : /Contents/MacOS/Fake  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/notes.txt  -> OK")),
        black(QStringLiteral("Examining File : /Contents/Resources/extra.txt  -> OK")),
        black(QStringLiteral("Data of file : %1/Contents/Info.plist -> patched").arg(p2)),
        black(QStringLiteral("Data of file : %1/Contents/MacOS/Fake -> patched").arg(p2)),
        black(QStringLiteral("Data & Rsrc of file : %1/Contents/Resources/notes.txt -> patched").arg(p2)),
        plain(QStringLiteral("File  : %1/Contents/Resources/extra.txt has been created").arg(p2)),
    };
    EXPECT_EQ(run.controller.errorStr.lines(), log);

    const std::vector<double> progress{0.01, 7, 14, 21, 28, 35, 42, 50, 57, 64, 71, 78, 85, 92, 100,
                                       12, 25, 37, 50, 62, 75, 87, 100};
    EXPECT_EQ(run.view.progress, progress);
    EXPECT_EQ(run.view.status, QStringLiteral("Fake 1.1.app has been successfully patched"));
    EXPECT_EQ(run.view.statusColour, TextColour::Success);
    EXPECT_TRUE(run.view.accepted);
    EXPECT_TRUE(run.view.progressHidden);
    EXPECT_FALSE(run.view.seeLogsHidden);

    // Before-scripts of the identified patch and the package; after-scripts of the last patch.
    const QStringList scripts{QStringLiteral("patch1-before ") + p1, QStringLiteral("global-before ") + p1,
                              QStringLiteral("patch2-after ") + p3, QStringLiteral("global-after ") + p3};
    EXPECT_EQ(run.scriptLog(), scripts);
    EXPECT_EQ(run.controller.patchApplied, QStringList({QStringLiteral("1"), QStringLiteral("2")}));

    // Nothing left behind: no stage beside the application, no private run folder.
    EXPECT_EQ(namesIn(folder), QStringList({QStringLiteral("Fake 1.2.app"), QStringLiteral("Fake Support")}));
    EXPECT_TRUE(namesIn(run.bench.root.path()).filter(QStringLiteral("sefrin-run")).isEmpty());
    EXPECT_EQ(run.bench.sleeper.pauses.size(), 2u); // one before each rename
    EXPECT_TRUE(run.bench.prompter.asked.empty());
}

} // namespace
} // namespace sefrin
