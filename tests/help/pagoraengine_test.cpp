/*
 * Starts the help engine on a folder tree built by HelpTree and checks the outcome: the help
 * folder chosen, the stored geometry, the window opened and the dialogs shown. The usual path is
 * to build the tree, copy the book into it, call Run and read helpWindows() or the recorded
 * services. Place and size live in static members of PagoraGlobals, which is how they pass from
 * one help window to the next.
 */
#include "helptree.h"
#include "htmlview.h"
#include "listbox.h"

#include "qtprinters.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

const QString guidePage = QStringLiteral("005-Durnix/001-Introduction.htm");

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
        // A space separates the folders to make: "bin/Help Help" gives two, and the empty text
        // that stands for null gives none, because empty parts are skipped.
        for (const QString &folder : QString::fromLatin1(c.created ? c.created : "").split(u' ', Qt::SkipEmptyParts))
            QDir().mkpath(tree.at(folder).AbsolutePath());
        // The engine is built after the folders exist, since its configuration is read straight
        // after construction. In the last row the expected path comes back although no folder was
        // made for it.
        EXPECT_EQ(PagoraEngine().configuration().HelpFolder, tree.at(QString::fromLatin1(c.expected)));
    }
}

TEST(PagoraEngine, ConstructorSetsTheFirstHelpGeometry)
{
    HelpTree tree;
    // Nothing is called on the engine: the constructor itself has to write these statics. Windows
    // opened through tree.engine() expect 600 by 350 instead, which replaces this first size.
    PagoraEngine engine;
    EXPECT_EQ(PagoraGlobals::PHelpWidth, 900);
    EXPECT_EQ(PagoraGlobals::PHelpHeight, 600);
    EXPECT_EQ(PagoraGlobals::PHelpTop, 80);
    EXPECT_EQ(PagoraGlobals::PHelpLeft, 80);
}

TEST(PagoraEngine, GuideOpensOnItsFirstPageAtTheApplicationsGeometry)
{
    HelpTree tree;
    tree.copyBook();
    tree.engine().Run(tree.page(guidePage));
    ASSERT_EQ(helpWindows().size(), 1);
    PagoraViewer *viewer = helpWindows().first();
    EXPECT_TRUE(viewer->Visible());
    EXPECT_EQ(viewer->Title(), QStringLiteral("Durnix (TKVL) Help"));
    EXPECT_EQ(viewer->Width(), 600);
    EXPECT_EQ(viewer->Height(), 350);
    EXPECT_EQ(viewer->Left(), 50);
    EXPECT_EQ(viewer->Top(), 80);
    // The expected address is a fully encoded file URL, so a space in the path of the tree has to
    // appear as %20 in what the view reports.
    EXPECT_EQ(viewer->controls().HelpView->Address(), QUrl::fromLocalFile(tree.page(guidePage).AbsolutePath()).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(viewer->controls().HelpView->PlainText().contains(QStringLiteral("Introduction")));
    EXPECT_TRUE(tree.services->dialogs.isEmpty());
}

TEST(PagoraEngine, RunHandsItsConfigurationToTheNewWindow)
{
    HelpTree tree;
    tree.copyBook();
    tree.engine().Run(FolderItem());
    ASSERT_EQ(helpWindows().size(), 1);
    const PagoraViewer *viewer = helpWindows().first();
    EXPECT_EQ(viewer->configuration.HelpFolder, tree.at(QStringLiteral("Help")));
    EXPECT_EQ(viewer->HomePage, tree.page(QStringLiteral("introduction.html")));
    EXPECT_EQ(viewer->configuration.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(viewer->configuration.AltFont, QStringLiteral("Helvetica"));
    EXPECT_EQ(viewer->configuration.FontSize, 11);
    EXPECT_TRUE(viewer->configuration.UseFullTextSearch);
    EXPECT_TRUE(viewer->configuration.ShowSearchHighlights);
    EXPECT_TRUE(viewer->configuration.ShowPrintButton);
    EXPECT_FALSE(viewer->configuration.UseVirtualVolume);
    // No page: the home page is shown.
    EXPECT_TRUE(viewer->controls().HelpView->PlainText().contains(QStringLiteral("Home page")));
}

TEST(PagoraEngine, ASecondRunReplacesTheHelpWindowAtTheStoredPlace)
{
    HelpTree tree;
    tree.copyBook();
    // An ordinary window stands by so that the last check can tell closing the help windows from
    // closing all windows.
    QPointer<Window> other = new Window;
    tree.engine().Run(tree.page(guidePage));
    QPointer<PagoraViewer> first = helpWindows().first();
    first->setLeft(130);
    first->setTop(90);
    first->setWidth(640);
    first->setHeight(380);
    // A second help window beside it: Run closes all of them.
    tree.engine().Run(tree.page(guidePage));
    // The geometry set on the first window must survive two replacements: 130, 90, 640 and 380 are
    // stored when it closes, taken over by its successor and stored again.
    tree.engine().Run(tree.page(guidePage));
    ASSERT_EQ(helpWindows().size(), 1);
    // Closing and deleting may happen at different moments, so either state counts as gone.
    EXPECT_TRUE(first.isNull() || first->isClosed());
    const PagoraViewer *second = helpWindows().first();
    EXPECT_EQ(second->Left(), 130);
    EXPECT_EQ(second->Top(), 90);
    EXPECT_EQ(second->Width(), 640);
    EXPECT_EQ(second->Height(), 380);
    EXPECT_FALSE(other->isClosed());
}

TEST(PagoraEngine, EachStartCheckShowsItsTextAndLeavesNoWindow)
{
    const QString tocMissing = QStringLiteral(
        "Pagora cannot read the pgtoc.xml file. Please make sure that it is located in the help "
        "folder and that it is compatible with Pagora.");
    const QString tocMalformed = QStringLiteral(
        "Pagora cannot read the pgtoc.xml file. Please make sure that it is a valid XML file that "
        "is compatible with Pagora's TOC format.");
    const QString indexMissing = QStringLiteral(
        "Pagora cannot read the pgindex.xml file. Please make sure that it is located in the help "
        "folder and that it is compatible with Pagora.");
    const QString indexMalformed = QStringLiteral(
        "Pagora cannot read the pgindex.xml file. Please make sure that it is a valid XML file that "
        "is compatible with Pagora's Index format.");
    struct Case
    {
        const char *name;
        bool book;
        bool viewAvailable;
        const char *removed;   // a file of the book taken away
        const char *malformed; // a file of the book spoiled
        QStringList explanations;
        // Rows that give no text of their own use this one, whose tags are left open and which is
        // therefore not well-formed XML.
        QByteArray spoilt = "<helpbook><chapter>";
    };
    // A file that takes the start seconds to read and a window that never opens is no book.
    const QByteArray tenThousandLevels = "<helpbook>" + QByteArray("<chapter>").repeated(10000)
        + QByteArray("</chapter>").repeated(10000) + "</helpbook>";
    // In the two nested rows the file is well-formed, with 10000 opening tags matched by 10000
    // closing ones, so the depth alone earns the malformed text. A missing view or folder yields
    // one explanation and no complaint about the files.
    const Case cases[] = {
        {"no HTML view", true, false, nullptr, nullptr,
         {QStringLiteral("The WebKit library required by the HTML Help Viewer is not installed.")}},
        {"no help folder", false, true, nullptr, nullptr,
         {QStringLiteral("The \"Help\" folder is missing! This folder must remain in the same "
                         "directory as the application.")}},
        {"no contents file", true, true, "pgtoc.xml", nullptr, {tocMissing}},
        {"contents not XML", true, true, nullptr, "pgtoc.xml", {tocMalformed}},
        {"no index file", true, true, "pgindex.xml", nullptr, {indexMissing}},
        {"index not XML", true, true, nullptr, "pgindex.xml", {indexMalformed}},
        {"contents nested ten thousand levels deep", true, true, nullptr, "pgtoc.xml", {tocMalformed}, tenThousandLevels},
        {"index nested ten thousand levels deep", true, true, nullptr, "pgindex.xml", {indexMalformed}, tenThousandLevels},
        {"neither file: the index is read all the same", true, true, "pgtoc.xml pgindex.xml", nullptr,
         {tocMissing, indexMissing}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        if (c.book)
            tree.copyBook();
        for (const QString &file : QString::fromLatin1(c.removed ? c.removed : "").split(u' ', Qt::SkipEmptyParts))
            QFile::remove(tree.page(file).AbsolutePath());
        // This has to follow copyBook, because it overwrites the good file that the copy put
        // there.
        if (c.malformed)
            tree.write(QStringLiteral("Help/") + QString::fromLatin1(c.malformed), c.spoilt);
        const bool available = c.viewAvailable;
        // The hook is static and outlives this round of the loop, so it captures a copy of the
        // flag. It must be set before Run asks it.
        PagoraGlobals::PGViewerStatus = [available](bool) { return available; };
        tree.engine().Run(tree.page(guidePage));
        EXPECT_TRUE(helpWindows().isEmpty());
        QStringList explanations;
        for (const MessageDialog &dialog : tree.services->dialogs) {
            EXPECT_EQ(dialog.Message, QStringLiteral("The Help System encounted a problem."));
            EXPECT_EQ(dialog.Icon, MessageDialog::IconCaution);
            explanations << dialog.Explanation;
        }
        // Comparing whole lists checks the order too: the contents file is reported before the
        // index file.
        EXPECT_EQ(explanations, c.explanations);
        EXPECT_EQ(tree.services->beeps, c.explanations.size());
        // The window was never shown: the stored place and size stay.
        EXPECT_EQ(PagoraGlobals::PHelpWidth, 600);
        EXPECT_EQ(PagoraGlobals::PHelpHeight, 350);
        EXPECT_EQ(PagoraGlobals::PHelpLeft, 50);
        EXPECT_EQ(PagoraGlobals::PHelpTop, 80);
    }
}

TEST(PagoraEngine, TheIndexListsItsTopicsInFileOrderWithTheirSources)
{
    HelpTree tree;
    tree.copyBook();
    tree.engine().Run(tree.page(guidePage));
    ASSERT_EQ(helpWindows().size(), 1);
    const Listbox *index = helpWindows().first()->controls().IndexList;
    ASSERT_EQ(index->ListCount(), 3); // the comment and the nested topic are not listed
    // The names are compared as plain text, whereas the sources keep their percent escapes:
    // A%26B.htm is not turned into A&B.htm in the list.
    const QStringList names = {QStringLiteral("Introduction"), QStringLiteral("Web site"), QStringLiteral("A & B")};
    const QStringList sources = {guidePage, QStringLiteral("https://durnix.example.org/"),
                                 QStringLiteral("My%20Pages/A%26B.htm")};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(index->Cell(row, 0), names.at(row));
        EXPECT_EQ(index->Cell(row, 2), QStringLiteral("topic"));
        EXPECT_EQ(index->Cell(row, 3), sources.at(row));
    }
    // One column is declared, so cells 2 and 3 lie beyond it and carry data for the program.
    EXPECT_EQ(index->ColumnCount(), 1);
}
