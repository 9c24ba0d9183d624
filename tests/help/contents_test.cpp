// The contents tree and the index of the help window, driven as the user drives them: pages
// opened, rows clicked, entries chosen, the list tool buttons pressed, text typed.
#include "helptree.h"
#include "canvas.h"
#include "htmlview.h"
#include "listbox.h"
#include "pagepanel.h"
#include "textfield.h"

#include "qtprinters.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Nested chapters, a chapter name with "/", a page with a quote in its file name, a page listed
// twice, two chapters of one name, pages without a source.
const QByteArray contents = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Home" source="introduction.html"/>
  <chapter name="Guide">
    <page name="Introduction" source="005-Durnix/001-Introduction.htm"/>
    <chapter name="Input/Output">
      <comment>not in the tree</comment>
      <chapter name="Deep">
        <page name="Second page" source="005-Durnix/002-Second.htm"/>
      </chapter>
    </chapter>
    <page name="Notes" source="005-Durnix/notes.txt"/>
    <page name="It's here" source="005-Durnix/It's.htm"/>
  </chapter>
  <chapter name="Guide">
    <page name="A and B" source="My Pages/A&amp;B.htm"/>
  </chapter>
  <chapter name="Other">
    <page name="Introduction again" source="005-Durnix/001-Introduction.htm"/>
    <page name="No source"/>
    <page name="Empty source" source=""/>
  </chapter>
</helpbook>
)";

// The index tests pick these entries by position: row 0 is the nested second page, row 1 the text
// page. The first is named "Second" here but "Second page" in the contents, so a title tells which
// of the two files it was taken from.
const QByteArray index = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpindex>
  <topic name="Second" source="005-Durnix/002-Second.htm"/>
  <topic name="Notes" source="005-Durnix/notes.txt"/>
</helpindex>
)";

// Rows as rowsOf writes them: two spaces for each level, "*" for the selected row, then ">" for a
// closed chapter or "v" for an open one. This is the tree with every chapter closed and nothing
// selected.
const QStringList topLevel = lines({"Home", "> Guide", "> Guide", "> Other"});

// A help window over the fixture book with the contents and the index above.
struct ContentsWindow : HelpTree
{
    // Writes the whole book to disk before the window opens on the page given, so a test can vary
    // the page or the index but not the contents. The viewer may come back null, which is why the
    // tests assert on it before they use the window.
    explicit ContentsWindow(const QString &first = QStringLiteral("005-Durnix/001-Introduction.htm"),
                            const QByteArray &indexFile = index)
    {
        // The fixture book comes first and the files below are put into it. openOn has to stay
        // last, because the window must find this contents tree and this index when it opens.
        copyBook();
        write(QStringLiteral("Help/pgtoc.xml"), contents);
        write(QStringLiteral("Help/pgindex.xml"), indexFile);
        write(QStringLiteral("Help/005-Durnix/It's.htm"), "<p>It is here</p>");
        viewer = openOn(first);
    }
    Listbox *tree() const { return viewer->controls().HelpList; }
    // Finds a row by its exact name among the rows listed now; a page in a closed chapter has no
    // row. Of two rows with one name the upper wins, so "Guide" means the first of the two
    // chapters. Opening or closing a chapter shifts the rows below it, so look a row up again
    // after each such step rather than keep its number.
    int row(const char *text) const
    {
        for (int r = 0; r < tree()->ListCount(); ++r)
            if (tree()->Cell(r, 0) == QString::fromUtf8(text))
                return r;
        // A wrong name is recorded as a failure of the test, but the test runs on with -1.
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    QString shown() const { return viewer->controls().HelpView->Address(); }
    // A user's click on a row's text, or a double click.
    void click(int row, bool twice = false) const
    {
        // Each listed row is a top-level item of the widget, whatever its level in the book, so
        // the row number serves directly as the item's index.
        auto *view = static_cast<QTreeWidget *>(tree()->widget());
        const QRect cell = view->visualItemRect(view->topLevelItem(row));
        // Measured from the left edge of the row, 80 pixels reach past the indent to the text. The
        // rectangle is in the viewport's coordinates, so the mouse events below must go to the
        // viewport and not to the widget itself.
        const QPoint onText(cell.left() + 80, cell.center().y());
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onText);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onText);
    }

    PagoraViewer *viewer = nullptr;
};

} // namespace

// Opening a window on a page must open just the chapters above that page, select its row and leave
// every other chapter closed, without a dialog.
TEST(ContentsTree, OpensAlongThePathToThePageShown)
{
    struct Case
    {
        const char *name;
        const char *page;
        QStringList rows;
    };
    // For the second page the way is Guide, Input/Output, Deep: those three open and row 5 is
    // selected. "Input/Output" has to count as one step although it holds a slash. The
    // introduction is listed under Other too, but only its first place is opened. For "A and B"
    // the first Guide opens, the page is not in it, and so nothing is selected.
    const Case cases[] = {
        {"a page in a chapter", "005-Durnix/001-Introduction.htm",
         lines({"Home", "v Guide", "  *Introduction", "  > Input/Output", "  Notes", "  It's here", "> Guide", "> Other"})},
        {"through nested chapters, one named with a slash", "005-Durnix/002-Second.htm",
         lines({"Home", "v Guide", "  Introduction", "  v Input/Output", "    v Deep", "      *Second page", "  Notes",
                "  It's here", "> Guide", "> Other"})},
        {"a file name with a quote", "005-Durnix/It's.htm",
         lines({"Home", "v Guide", "  Introduction", "  > Input/Output", "  Notes", "  *It's here", "> Guide", "> Other"})},
        {"a page in the second of two chapters of one name is not reached", "My Pages/A&B.htm",
         lines({"Home", "v Guide", "  Introduction", "  > Input/Output", "  Notes", "  It's here", "> Guide", "> Other"})},
        {"a page on the top level", "introduction.html", lines({"*Home", "> Guide", "> Guide", "> Other"})},
        {"a page the contents do not list", "005-Durnix/clip.mov", topLevel},
        {"a page outside the book matches no page without a source", "../outside.htm", topLevel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that chapters opened for one page cannot show up in the
        // rows of the next.
        ContentsWindow window{QString::fromUtf8(c.page)};
        ASSERT_NE(window.viewer, nullptr);
        EXPECT_EQ(rowsOf(window.tree()), c.rows);
        EXPECT_TRUE(window.services->dialogs.isEmpty());
    }
}

// A click in the tree selects the row where it stands, while other ways of opening a page build
// the tree anew.
TEST(ContentsTree, AClickOnAPageOpensItAndRecordsItWithoutRebuildingTheTree)
{
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    // Other does not lie on the way to any page opened here, so a rebuilt tree would show it
    // closed. Its staying open is the proof that the click did not rebuild.
    window.tree()->setExpanded(window.row("Other"), true);
    const QStringList before = rowsOf(window.tree());

    window.click(window.row("Notes"));
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/notes.txt")));
    // The page the window opened on is the first entry and the clicked one the second. Entry 0 is
    // the newest.
    EXPECT_EQ(window.viewer->history().count(), 2);
    EXPECT_EQ(window.viewer->history().entry(0).title, QStringLiteral("Notes"));
    // The expected rows are the earlier ones with only the selection mark moved from Introduction
    // to Notes. Everything else, open chapters included, must be as it was.
    QStringList selectedNotes = before;
    selectedNotes.replaceInStrings(QStringLiteral("*Introduction"), QStringLiteral("Introduction"));
    selectedNotes.replaceInStrings(QStringLiteral("  Notes"), QStringLiteral("  *Notes"));
    EXPECT_EQ(rowsOf(window.tree()), selectedNotes); // "Other" stays open

    // A chapter only takes the selection; a double click opens it.
    window.click(window.row("Input/Output"));
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/notes.txt")));
    EXPECT_EQ(window.viewer->history().count(), 2);
    // The name is looked up anew for each click, and the row after an opened chapter is its first
    // child: here "Deep", itself still closed.
    window.click(window.row("Input/Output"), true);
    EXPECT_TRUE(window.tree()->Expanded(window.row("Input/Output")));
    EXPECT_EQ(window.tree()->Cell(window.row("Input/Output") + 1, 0), QStringLiteral("Deep"));
    window.click(window.row("Input/Output"), true);
    EXPECT_FALSE(window.tree()->Expanded(window.row("Input/Output")));
    EXPECT_TRUE(window.services->dialogs.isEmpty());
}

// Return and Enter act alike: on a chapter they open or close it, on a page they open the page.
// The arrow keys only move the selection.
TEST(ContentsTree, ReturnAndEnterOpenTheSelectedPageOrOpenAndCloseItsChapter)
{
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    QWidget *list = window.tree()->widget();
    const QString introduction = window.addressOf(QStringLiteral("005-Durnix/001-Introduction.htm"));
    // The tree starts with Introduction selected, so one step down lands on the chapter
    // Input/Output.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(window.tree()->ListIndex(), window.row("Input/Output"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(rowsOf(window.tree()),
              lines({"Home", "v Guide", "  Introduction", "  *v Input/Output", "    > Deep", "  Notes", "  It's here",
                     "> Guide", "> Other"}));
    // Enter closes what Return opened, which shows that each key works in both directions. The
    // loop below also counts on the chapter being closed again.
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_FALSE(window.tree()->Expanded(window.row("Input/Output")));
    EXPECT_EQ(window.shown(), introduction); // a chapter opens no page
    EXPECT_EQ(window.viewer->history().count(), 1);

    // Both keys are tried from the same start: the introduction shown and Input/Output closed. The
    // last two lines of the loop restore that state for the second key.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        window.tree()->setListIndex(window.row("Introduction"));
        // Two steps are enough because Input/Output is closed: Introduction is row 2, the chapter
        // row 3 and Notes row 4. With the chapter open, the second step would land on "Deep".
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(window.tree()->ListIndex(), window.row("Notes"));
        EXPECT_EQ(window.shown(), introduction); // moving the selection opens nothing
        QTest::keyClick(list, key);
        EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/notes.txt")));
        EXPECT_EQ(window.viewer->history().entry(0).title, QStringLiteral("Notes"));
        window.viewer->OpenPage(FolderItem()); // back to a tree opened to the introduction
        window.viewer->OpenPage(window.page(QStringLiteral("005-Durnix/001-Introduction.htm")));
    }
    EXPECT_TRUE(window.services->dialogs.isEmpty());
}

// An entry chosen in the index opens its page like any other page, so the tree is built anew along
// the way to it, but the pane in front must not change.
TEST(ContentsTree, ChoosingAnIndexEntryRebuildsTheTreeToItsPageAndKeepsTheIndexShown)
{
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    // Opened by hand so that the rebuild can be seen: in the rows expected below, Other is closed
    // again.
    window.tree()->setExpanded(window.row("Other"), true);
    window.viewer->controls().HelpTabs->setValue(1);
    // Setting the list's index counts as choosing the entry, so the page is open by the next line.
    window.viewer->controls().IndexList->setListIndex(0);
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/002-Second.htm")));
    EXPECT_EQ(rowsOf(window.tree()),
              lines({"Home", "v Guide", "  Introduction", "  v Input/Output", "    v Deep", "      *Second page",
                     "  Notes", "  It's here", "> Guide", "> Other"}));
    // The title is the page's name in the contents; the index calls the same page "Second".
    EXPECT_EQ(window.viewer->history().entry(0).title, QStringLiteral("Second page"));
    // Pane 1 is the index and pane 0 the contents. Showing the page in the tree must not bring the
    // contents to the front.
    EXPECT_EQ(window.viewer->controls().HelpTabs->Value(), 1);
}

// The two buttons work on the contents tree and only while its pane is in front. Expanding reaches
// nested chapters and keeps the selection; collapsing hides the selected row, and then nothing is
// selected.
TEST(ContentsTree, ExpandOpensEveryChapterAndCollapseLeavesTheTopLevel)
{
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    const QStringList opened = rowsOf(window.tree());
    window.viewer->controls().HelpTabs->setValue(1);
    // With the index in front the press must leave the tree alone, although the tree still exists
    // behind it.
    press(window.viewer->controls().BtnExpand);
    EXPECT_EQ(rowsOf(window.tree()), opened); // not on the index pane

    window.viewer->controls().HelpTabs->setValue(0);
    press(window.viewer->controls().BtnExpand);
    EXPECT_EQ(rowsOf(window.tree()),
              lines({"Home", "v Guide", "  *Introduction", "  v Input/Output", "    v Deep", "      Second page",
                     "  Notes", "  It's here", "v Guide", "  A and B", "v Other", "  Introduction again",
                     "  No source", "  Empty source"}));
    // The pictures have to follow the state: the open picture for each chapter, nested ones too,
    // and the page picture for each page, even one without a source.
    for (int row = 0; row < window.tree()->ListCount(); ++row) {
        SCOPED_TRACE(window.tree()->Cell(row, 0).toStdString());
        EXPECT_EQ(window.tree()->RowPicture(row),
                  window.tree()->RowIsFolder(row) ? window.viewer->configuration.IconCategoryOpen : window.viewer->configuration.IconPage);
    }

    press(window.viewer->controls().BtnCollapse);
    EXPECT_EQ(rowsOf(window.tree()), topLevel);
    // Starts at 1 because row 0 is Home, a page. The other three rows are closed chapters.
    for (int row = 1; row < window.tree()->ListCount(); ++row)
        EXPECT_EQ(window.tree()->RowPicture(row), window.viewer->configuration.IconCategory);
    // Without this, the loop above would also pass if the picture had never been loaded and both
    // sides were null.
    EXPECT_NE(window.viewer->configuration.IconCategory, nullptr);
}

// The buttons move the selection one listed row at a time and open the row they reach if it is a
// page. Past the first row the selection goes away, while the page shown stays.
TEST(ContentsTree, UpAndDownMoveThroughTheRowsAndOpenThePagesTheyReach)
{
    struct Case
    {
        const char *name;
        bool down;
        const char *selected; // nullptr: none
        const char *shown;    // the page shown afterwards
    };
    // The cases are steps of one walk, not separate tests: each starts where the one before it
    // ended, so their order matters and a new step changes what those after it expect. The walk
    // begins at Introduction, and Input/Output stays closed, so the next row down from it is
    // Notes.
    const Case cases[] = {
        {"down onto a chapter only selects it", true, "Input/Output", "005-Durnix/001-Introduction.htm"},
        {"down onto a page opens it", true, "Notes", "005-Durnix/notes.txt"},
        {"up again onto the chapter", false, "Input/Output", "005-Durnix/notes.txt"},
        {"up onto a page", false, "Introduction", "005-Durnix/001-Introduction.htm"},
        {"up", false, "Guide", "005-Durnix/001-Introduction.htm"},
        {"up to the first row", false, "Home", "introduction.html"},
        {"up off the first row: nothing selected", false, nullptr, "introduction.html"},
        {"up with nothing selected does nothing", false, nullptr, "introduction.html"},
        {"down with nothing selected: the first row", true, "Home", "introduction.html"},
    };
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        press(c.down ? window.viewer->controls().BtnDown : window.viewer->controls().BtnUp);
        const int selected = window.tree()->ListIndex();
        // A null name turns into a null string, which equals the empty one used when the index is
        // below 0. Both sides therefore agree when nothing is selected.
        EXPECT_EQ(selected < 0 ? QString() : window.tree()->Cell(selected, 0), QString::fromUtf8(c.selected));
        EXPECT_EQ(window.shown(), window.addressOf(QString::fromUtf8(c.shown)));
    }
}

// In the index, reaching an entry is choosing it, so each press that lands on one opens its page.
// Down with nothing chosen starts at entry 0.
TEST(IndexList, UpAndDownChooseTheEntriesTheyReach)
{
    ContentsWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->controls().HelpTabs->setValue(1);
    press(window.viewer->controls().BtnDown);
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/002-Second.htm")));
    press(window.viewer->controls().BtnDown);
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/notes.txt")));
    // The first press goes from entry 1 back to entry 0 and opens the second page again. The next
    // leaves the list at -1 and opens nothing, so that page stays.
    press(window.viewer->controls().BtnUp);
    press(window.viewer->controls().BtnUp);
    EXPECT_EQ(window.viewer->controls().IndexList->ListIndex(), -1);
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/002-Second.htm")));
    // The introduction, the second page, the notes and the second page again make four. Going back
    // to a page by the button adds an entry instead of reusing the old one.
    EXPECT_EQ(window.viewer->history().count(), 4);
}

// Choosing an entry may open a page, hand an address to the system, run a script, report a problem
// or do nothing. Each case checks all of these, so that an effect of the wrong kind shows up as
// well.
TEST(IndexList, EachEntryDoesWhatItsSourceSays)
{
    struct Case
    {
        const char *name;
        const char *source;
        const char *shown; // the page shown afterwards
        // The page the window opened on counts, so 1 means that the choice added nothing.
        int entries;       // in the history
        QStringList urls;
        QStringList scripts;
        const char *problem; // the explanation of an error dialog
    };
    const char *first = "005-Durnix/001-Introduction.htm";
    // The last two cases differ in how the path fails. "005-Durnix/missing.htm" can be followed to
    // a name that has no file, and nothing happens. "../outside.htm" breaks off at its first step,
    // and that is reported.
    const Case cases[] = {
        {"an anchor does nothing", "#top", first, 1, {}, {}, nullptr},
        {"a web address goes to the system", "https://durnix.example.org/", first, 1,
         {QStringLiteral("https://durnix.example.org/")}, {}, nullptr},
        {"an address of another scheme does nothing", "news://news.example.org/x", first, 1, {}, {}, nullptr},
        {"a script link goes to the engine", "PGScript:say%20hi", first, 1, {}, {QStringLiteral("say hi")}, nullptr},
        {"a page opens and enters the history", "005-Durnix/002-Second.htm", "005-Durnix/002-Second.htm", 2, {}, {}, nullptr},
        {"encoded names are decoded", "My%20Pages/A%26B.htm", "My Pages/A&B.htm", 2, {}, {}, nullptr},
        {"a picture opens without entering the history", "005-Durnix/pic.png", "005-Durnix/pic.png", 1, {}, {}, nullptr},
        {"a missing page does nothing", "005-Durnix/missing.htm", first, 1, {}, {}, nullptr},
        {"a path that breaks off says so", "../outside.htm", first, 1, {}, {},
         "The requested file is either invalid or could not be found or there is not enough memory to open it."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The source is put into the XML as it stands, so a case must not use "&", "<" or a double
        // quote. An ampersand in a file name is written as %26.
        const QByteArray oneTopic = QByteArray("<helpindex><topic name=\"Entry\" source=\"") + c.source + "\"/></helpindex>";
        ContentsWindow window{QString::fromUtf8(first), oneTopic};
        ASSERT_NE(window.viewer, nullptr);
        window.viewer->controls().IndexList->setListIndex(0);
        EXPECT_EQ(window.shown(), window.addressOf(QString::fromUtf8(c.shown)));
        EXPECT_EQ(window.viewer->history().count(), c.entries);
        EXPECT_EQ(window.services->urls, c.urls);
        EXPECT_EQ(window.engine().scripts, c.scripts);
        QStringList problems;
        // Comparing the explanations as a list checks their number along with their text, and a
        // failure prints what the dialogs said.
        for (const MessageDialog &dialog : window.services->dialogs)
            problems << dialog.Explanation;
        EXPECT_EQ(problems, c.problem ? QStringList{QString::fromUtf8(c.problem)} : QStringList());
    }
}

// Text in the field moves the list so that the first match is its top row. It must not choose that
// entry, since choosing would open its page.
TEST(IndexList, TypingScrollsToTheFirstEntryThatBeginsWithTheTextAndChoosesNothing)
{
    QByteArray topics = "<helpindex>";
    // Deliberately not in alphabetical order: Resistivity is row 2 and results row 4, so "res"
    // fits both and the earlier one must win.
    for (const char *name : {"Zebra", "alpha", "Resistivity", "beta", "results"})
        topics += QByteArray("<topic name=\"") + name + "\" source=\"005-Durnix/002-Second.htm\"/>";
    // The fillers take rows 5 to 44. They make the list long enough that a row near its start can
    // be scrolled up to the top.
    for (int i = 0; i < 40; ++i)
        topics += "<topic name=\"Filler " + QByteArray::number(i) + "\" source=\"005-Durnix/002-Second.htm\"/>";
    // One more match for "res", at row 45, which must not be preferred to the one at row 2.
    topics += "<topic name=\"RES at the end\" source=\"x.htm\"/></helpindex>";
    struct Case
    {
        const char *name;
        const char *typed;
        int top; // the row at the top of the list afterwards
    };
    // Run in order on one window: "resx" expects 4 only because "RESU" scrolled there just before.
    // "RESU" passes over Resistivity and stops at results, row 4. "Filler 1" also begins Filler 10
    // to Filler 19, but row 6 comes first.
    const Case cases[] = {
        {"the first entry in file order, any letter case", "rES", 2},
        {"a longer text", "RESU", 4},
        {"a text that no entry begins with leaves the list where it was", "resx", 4},
        {"further down", "Filler 1", 6},
        {"cleared: back to the top", "", 0},
    };
    ContentsWindow window{QStringLiteral("005-Durnix/001-Introduction.htm"), topics};
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->controls().HelpTabs->setValue(1);
    // Lets the events of the pane change run before the typing starts and scroll positions are
    // read.
    QCoreApplication::processEvents();
    // Real key presses once, to show that typing reaches the list; the cases below set the text
    // directly and must have the same effect.
    QTest::keyClicks(window.viewer->controls().IndexField->widget(), QStringLiteral("res"));
    EXPECT_EQ(window.viewer->controls().IndexList->ScrollPosition(), 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.viewer->controls().IndexField->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(window.viewer->controls().IndexList->ScrollPosition(), c.top);
        EXPECT_EQ(window.viewer->controls().IndexList->ListIndex(), -1);
        EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/001-Introduction.htm")));
    }
}

// The chapters are listed whatever the root element is called, but the way to a page is found only
// under helpbook. Under another root the tree stays closed and a dialog tells the user.
TEST(ContentsTree, ListsTheChaptersOfAnyRootButOpensToAPageOnlyBelowHelpbook)
{
    struct Case
    {
        const char *name;
        const char *root;
        const char *chapter;
        QStringList rows;
        int dialogs;
    };
    const Case cases[] = {
        {"below helpbook, whatever its letter case", "HelpBook", "Chapter", lines({"v Chapter", "  *Page"}), 0},
        {"a chapter name holding an escape is just a name", "helpbook", "50%2f50", lines({"v 50%2f50", "  *Page"}), 0},
        {"another root: listed, not opened, and said so", "toc", "Chapter", lines({"> Chapter"}), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The bare fixture instead of ContentsWindow, because each case writes a contents file of
        // its own.
        HelpTree tree;
        tree.copyBook();
        // Both values are given to one arg call, which fills the places in a single pass. The "%2"
        // inside the name "50%2f50" is therefore left as it is.
        tree.write(QStringLiteral("Help/pgtoc.xml"),
                   QStringLiteral(R"(<%1><chapter name="%2"><page name="Page" source="005-Durnix/002-Second.htm"/></chapter></%1>)")
                       .arg(QString::fromLatin1(c.root), QString::fromLatin1(c.chapter))
                       .toUtf8());
        PagoraViewer *viewer = tree.openOn(QStringLiteral("005-Durnix/002-Second.htm"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(rowsOf(viewer->controls().HelpList), c.rows);
        // The number is checked first, because the loop below passes without a word when there is
        // no dialog.
        ASSERT_EQ(tree.services->dialogs.size(), c.dialogs);
        for (const MessageDialog &dialog : tree.services->dialogs)
            EXPECT_TRUE(dialog.Explanation.contains(QLatin1String("located in the help folder")));
    }
}
