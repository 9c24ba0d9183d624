/*
 * Runs the application object with its real menus, windows and help engine, while dialogs, fonts,
 * browser and folders come from scripted services and a temporary tree. Tests queue answers first,
 * then call an action directly or trigger its menu item, and read the outcome from the services,
 * from global settings or from the open windows. Because the menu bar, the page settings, the
 * window list and the help engine are shared by the whole process, the Durnix fixture resets what
 * a test could leave behind.
 */
#include "app.h"
#include "menu.h"
#include "menuitem.h"
#include "menuuser.h"
#include "pagoraengine.h"
#include "pagoraglobals.h"
#include "pagoraviewer.h"
#include "pdftext.h"
#include "printjob.h"
#include "scriptedservices.h"
#include "utilities.h"
#include "window.h"

#include "qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The program's application object as main builds it, over scripted services whose
// application folder is <root>/bin of a temporary tree.
struct Durnix
{
    // The folder is set before the application is put together, so lookups relative to the
    // executable stay within the temporary tree. PageSettings is static and would otherwise carry
    // over from an earlier test.
    Durnix()
    {
        services->applicationDir = root.filePath(QStringLiteral("bin"));
        QDir().mkpath(services->applicationDir);
        app.setMenuBar(Menu::instance());
        app.AddMenuHandlers();
        PrintJob::PageSettings.clear(); // as at the start of a run
    }
    ~Durnix()
    {
        // Close() must take the window off the list, since the loop always closes entry 0 until
        // none is left. The windows go before the help engine is released.
        while (WindowCount() > 0)
            WindowAt(0)->Close();
        PagoraGlobals::Pagora.reset();
    }
    void makeFolder(const QString &path) { QDir().mkpath(root.filePath(path)); }
    // The folder has to exist already, as QFile does not create one. A failing ASSERT returns from
    // this helper only; the calling test carries on.
    void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The name must be in the menu bar, because callers use the result directly.
    MenuItem *item(const char *name) const { return app.menuBar()->Child(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the application goes first, while the services and
    // the temporary folder it may use still exist.
    ScopedScriptedServices services;
    QTemporaryDir root;
    App app;
};

// A window that may take FilePageSetup itself.
class PageSetupWindow : public Window
{
public:
    explicit PageSetupWindow(std::optional<bool> answer) : m_answer(answer)
    {
        setMenuBar(Menu::instance());
        Open();
    }
    // The handler is installed only when there is an answer, which is what allows
    // FilePageSetup_Action to dereference m_answer.
    void AddMenuHandlers(Window *) override
    {
        if (m_answer)
            AddMenuHandler(QStringLiteral("FilePageSetup"), &PageSetupWindow::FilePageSetup_Action);
    }
    bool FilePageSetup_Action() { return *m_answer; }

private:
    // Three states: true takes the command, false declines it, and empty means that the window has
    // no handler at all.
    const std::optional<bool> m_answer;
};

} // namespace

TEST(App, HelpGuideIsEnabledExactlyWhenAHelpFolderExists)
{
    struct Case
    {
        const char *name;
        const char *folder; // created under the root; none: no help folder
        bool enabled;
    };
    const Case cases[] = {
        {"beside the executable", "bin/Help", true},
        {"beside the executable's folder", "Help", true},
        {"neither", nullptr, false},
        {"a Help folder elsewhere does not count", "bin/other/Help", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Durnix durnix;
        if (c.folder)
            durnix.makeFolder(QString::fromLatin1(c.folder));
        // Starts from the opposite state, so the test passes only if EnableMenuItems really sets
        // the item.
        durnix.item("HelpGuide")->setEnabled(!c.enabled);
        Application::EnableMenuItems();
        EXPECT_EQ(durnix.item("HelpGuide")->Enabled(), c.enabled);
    }
}

TEST(App, EnablingLeavesTheApplicationsCommandsEnabled)
{
    Durnix durnix;
    Application::EnableMenuItems();
    for (const char *name : {"FilePageSetup", "FileOpenModel", "AppleDurnix", "EditPreferences",
                             "FileQuit", "HelpUpdatesweb"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(durnix.item(name)->Enabled());
    }
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "WindowPlot",
                             "FileSaveModel"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(durnix.item(name)->Enabled()); // AutoEnable off, no handler enables them
    }
}

TEST(App, AWindowHandlerThatTakesACommandStopsIt)
{
    struct Case
    {
        const char *name;
        std::optional<bool> windowAnswer;
        bool applicationRuns;
    };
    const Case cases[] = {
        {"window takes it", true, false},
        {"window declines", false, true},
        {"window has no handler", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Durnix durnix;
        durnix.services->pageSetupAnswers.push_back(ScriptedServices::confirmed(QStringLiteral("page=A4")));
        // Not deleted here: the destructor of Durnix closes it along with the other open windows.
        new PageSetupWindow(c.windowAnswer);
        Application::EnableMenuItems();
        durnix.item("FilePageSetup")->action()->trigger();
        // The confirmed answer reaches PageSettings only if the application's own handler ran. If
        // the window took the command, the text is still empty from the setup in Durnix.
        EXPECT_EQ(PrintJob::PageSettings, c.applicationRuns ? QStringLiteral("page=A4") : QString());
    }
}

TEST(App, PageSetupStoresOnlyAConfirmedSetup)
{
    Durnix durnix;
    // Answers are used up in order, one per call: the cancelled one in the middle must leave
    // "first" in place.
    durnix.services->pageSetupAnswers = {ScriptedServices::confirmed(QStringLiteral("first")),
                                         ScriptedServices::cancelled(),
                                         ScriptedServices::confirmed(QStringLiteral("second"))};
    // The action returns false even though the setup was confirmed and stored.
    EXPECT_FALSE(durnix.app.FilePageSetup_Action());
    EXPECT_EQ(PrintJob::PageSettings, QStringLiteral("first"));
    durnix.app.FilePageSetup_Action();
    EXPECT_EQ(PrintJob::PageSettings, QStringLiteral("first"));
    durnix.app.FilePageSetup_Action();
    EXPECT_EQ(PrintJob::PageSettings, QStringLiteral("second"));
}

TEST(App, OpenCreatesTheHelpEngineSetsTheHelpGeometryAndChoosesFonts)
{
    Durnix durnix;
    // Scripted before Event_Open, which picks the monospaced font from the fonts on offer.
    durnix.services->fonts = {QStringLiteral("DejaVu Sans Mono")};
    durnix.app.Event_Open();
    ASSERT_NE(PagoraGlobals::Pagora, nullptr);
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 600);
    EXPECT_EQ(PagoraGlobals::PHelpHeight, 350);
    EXPECT_EQ(PagoraGlobals::PHelpTop, 80);
    EXPECT_EQ(PagoraGlobals::PHelpLeft, 50);
    EXPECT_EQ(Utilities::fontmono, QStringLiteral("DejaVu Sans Mono"));
}

TEST(App, GuideOpensTheFirstHelpWindowAtTheApplicationsGeometry)
{
    Durnix durnix;
    // Creates Help as well, which the two index files written next need.
    durnix.makeFolder(QStringLiteral("Help/005-Durnix"));
    durnix.writeFile(QStringLiteral("Help/pgtoc.xml"), "<helpbook/>");
    durnix.writeFile(QStringLiteral("Help/pgindex.xml"), "<helpindex/>");
    durnix.app.Event_Open();
    EXPECT_TRUE(durnix.app.HelpGuide_Action());
    // Fatal on failure, because WindowAt(0) needs an open window.
    ASSERT_EQ(WindowCount(), 1);
    auto *viewer = dynamic_cast<PagoraViewer *>(WindowAt(0));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Visible());
    // The size and position are the PHelp values that Event_Open sets, not defaults of the viewer.
    EXPECT_EQ(viewer->Width(), 600);
    EXPECT_EQ(viewer->Height(), 350);
    EXPECT_EQ(viewer->Left(), 50);
    EXPECT_EQ(viewer->Top(), 80);
    EXPECT_EQ(viewer->Title(), QStringLiteral("Durnix (TKVL) Help"));
}

TEST(App, GuideWithoutItsSubfolderSaysSo)
{
    Durnix durnix;
    // The help folder itself exists and only its subfolder is absent, so the action gets as far as
    // its message but opens no window.
    durnix.makeFolder(QStringLiteral("bin/Help"));
    durnix.app.Event_Open();
    EXPECT_FALSE(durnix.app.HelpGuide_Action());
    EXPECT_EQ(durnix.services->messages,
              QStringList{QStringLiteral("Help files not found in help folder with Brelmo")});
    EXPECT_EQ(WindowCount(), 0);
}

TEST(App, UpdatesOpensThePublishersPageInTheBrowser)
{
    Durnix durnix;
    // The result is false although the page was handed to the browser, so success shows in the
    // recorded address alone.
    EXPECT_FALSE(durnix.app.HelpUpdatesweb_Action());
    ASSERT_EQ(durnix.services->urls.size(), 1);
    EXPECT_TRUE(durnix.services->urls.first().startsWith(QLatin1String("https://")));
}

// The help window in front of the program: File > Print and its key print the page shown, and
// what only the model and plot windows do is off.
TEST(App, InTheHelpWindowPrintPrintsThePageAndTheOtherWindowsCommandsAreOff)
{
    Durnix durnix;
    durnix.makeFolder(QStringLiteral("Help/005-Durnix"));
    durnix.writeFile(QStringLiteral("Help/pgtoc.xml"), "<helpbook/>");
    durnix.writeFile(QStringLiteral("Help/pgindex.xml"), "<helpindex/>");
    durnix.writeFile(QStringLiteral("Help/005-Durnix/001-Introduction.htm"),
                     "<html><body><p>Words of the guide</p></body></html>");
    durnix.app.Event_Open();
    ASSERT_TRUE(durnix.app.HelpGuide_Action());
    auto *viewer = dynamic_cast<PagoraViewer *>(FrontWindow());
    ASSERT_NE(viewer, nullptr);
    // Qt matches menu shortcuts such as Ctrl+P against the active window, so the viewer is made
    // active explicitly.
    QApplication::setActiveWindow(viewer->widget());

    struct Case
    {
        const char *name;
        std::function<void()> print;
    };
    // Both ways must end in the same print. The lambdas hold the bare viewer pointer, so the help
    // window has to stay open through the loop.
    const Case cases[] = {
        {"File > Print", [viewer] { chooseFromMenuBar(*viewer, QStringLiteral("FilePrint")); }},
        {"Ctrl+P", [viewer] { QTest::keyClick(viewer->widget(), Qt::Key_P, Qt::ControlModifier); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case prints to its own file, "FilePrint.pdf" and "Ctrl+P.pdf", so the second cannot
        // pass on the output of the first.
        const QString pdf = durnix.root.filePath(QString::fromLatin1(c.name).remove(u' ').remove(u'>') + ".pdf");
        durnix.services->printPdfFile = pdf;
        durnix.services->printAnswers.push_back(ScriptedServices::confirmed());
        c.print();
        const QStringList pages = pdfPages(pdf);
        // Fatal on failure, since first() on an empty list is not allowed.
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.first().trimmed(), QStringLiteral("Words of the guide"));
    }
    // One print answer was queued per case, so a second dialog in either of them would show up
    // here.
    EXPECT_EQ(durnix.services->unanswered, 0);

    // Recomputes the menu with the help window in front: printing and the application's own
    // commands stay on, while commands served by the model and plot windows go off, EditCopy among
    // them.
    Application::EnableMenuItems();
    for (const char *name : {"FilePrint", "FileOpenModel", "FilePageSetup", "FileQuit", "AppleDurnix",
                             "EditPreferences", "HelpGuide", "HelpUpdatesweb"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(durnix.item(name)->Enabled());
    }
    for (const char *name : {"FileSaveModel", "FileSaveData", "EditCopyModel", "EditPasteModelValues",
                             "ArrayWenner", "ArraySchlumberger", "Unitsmetersm", "Unitskilometers",
                             "WindowModel", "WindowPlot", "EditCopy"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(durnix.item(name)->Enabled());
    }
}
