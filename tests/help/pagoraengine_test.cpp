#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "pagoraviewer.h"
#include "scriptedservices.h"

#include "qtprinters.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A temporary tree <root>/bin holding the executable, over scripted services.
struct HelpTree
{
    HelpTree()
    {
        services->applicationDir = root.filePath(QStringLiteral("bin"));
        QDir().mkpath(services->applicationDir);
    }
    ~HelpTree()
    {
        while (WindowCount() > 0)
            WindowAt(0)->Close();
    }
    FolderItem make(const QString &path) const
    {
        QDir().mkpath(root.filePath(path));
        return FolderItem(root.filePath(path));
    }
    FolderItem at(const QString &path) const { return FolderItem(root.filePath(path)); }

    ScopedScriptedServices services;
    QTemporaryDir root;
};

int helpWindows()
{
    int n = 0;
    for (int i = 0; i < WindowCount(); ++i)
        n += dynamic_cast<PagoraViewer *>(WindowAt(i)) != nullptr;
    return n;
}

} // namespace

TEST(PagoraEngine, HelpFolderBesideTheApplicationElseBesideItsFolder)
{
    struct Case
    {
        const char *name;
        const char *created;
        const char *expected;
    };
    const Case cases[] = {
        {"beside the executable", "bin/Help", "bin/Help"},
        {"beside its folder", "Help", "Help"},
        {"both: the one beside the executable", "bin/Help Help", "bin/Help"},
        {"neither: beside its folder, untested", nullptr, "Help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        for (const QString &folder : QString::fromLatin1(c.created ? c.created : "").split(u' ', Qt::SkipEmptyParts))
            tree.make(folder);
        EXPECT_EQ(PagoraEngine().HelpFolder, tree.at(QString::fromLatin1(c.expected)));
    }
}

TEST(PagoraEngine, ConstructorSetsTheFirstHelpGeometry)
{
    HelpTree tree;
    PagoraEngine engine;
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 900);
    EXPECT_EQ(PagoraGlobals::PHelpHeight, 600);
    EXPECT_EQ(PagoraGlobals::PHelpTop, 80);
    EXPECT_EQ(PagoraGlobals::PHelpLeft, 80);
}

TEST(PagoraEngine, RunReplacesTheOpenHelpWindowAndLeavesOthers)
{
    HelpTree tree;
    tree.make(QStringLiteral("Help/005-Durnix"));
    PagoraEngine engine;
    QPointer<Window> other = new Window;
    engine.Run(tree.at(QStringLiteral("Help/005-Durnix/001-Introduction.htm")));
    engine.Run(tree.at(QStringLiteral("Help/005-Durnix/001-Introduction.htm")));
    EXPECT_EQ(helpWindows(), 1);
    EXPECT_FALSE(other->isClosed());
    EXPECT_TRUE(dynamic_cast<PagoraViewer *>(FrontWindow()) != nullptr);
}

TEST(PagoraEngine, RunWithoutAHelpFolderLeavesNoHelpWindow)
{
    HelpTree tree;
    PagoraEngine engine;
    engine.Run(tree.at(QStringLiteral("Help/005-Durnix/001-Introduction.htm")));
    EXPECT_EQ(helpWindows(), 0);
}

TEST(PagoraViewer, ClosingLeavesItsGeometryForTheNextOne)
{
    HelpTree tree;
    tree.make(QStringLiteral("Help"));
    PagoraEngine engine;
    PagoraGlobals::PHelpWidth = 600;
    PagoraGlobals::PHelpHeight = 350;
    PagoraGlobals::PHelpTop = 80;
    PagoraGlobals::PHelpLeft = 50;
    engine.Run(FolderItem());
    Window *viewer = FrontWindow();
    ASSERT_NE(viewer, nullptr);
    viewer->setWidth(700);
    viewer->setLeft(120);
    viewer->Close();
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 700);
    EXPECT_EQ(PagoraGlobals::PHelpLeft, 120);
    EXPECT_EQ(PagoraGlobals::PHelpHeight, 350);
}
