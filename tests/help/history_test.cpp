// The page history of a help window: what enters it, Back, Next, Home and the History menu, as
// the user presses the buttons and chooses entries.
#include "helptree.h"
#include "canvas.h"
#include "htmlview.h"
#include "listbox.h"
#include "window.h"

#include "qtprinters.h"

#include <QMap>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A plain window, shown in front when it opens.
class OtherWindow : public Window
{
public:
    OtherWindow() { Open(); }
};

// The pages A to D and the home page, listed under their letters in the contents and the index.
const QByteArray contents = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Home" source="introduction.html"/>
  <chapter name="Pages">
    <page name="A" source="005-Durnix/001-Introduction.htm"/>
    <page name="B" source="005-Durnix/002-Second.htm"/>
    <page name="C" source="005-Durnix/notes.txt"/>
  </chapter>
  <page name="D" source="My Pages/A&amp;B.htm"/>
</helpbook>
)";
// Sources here are percent-encoded, while the contents above give D by its plain path with the
// ampersand escaped for XML. Both lead to My Pages/A&B.htm. Picture and Folder are listed in the
// index alone.
const QByteArray index = R"(<?xml version="1.0" encoding="UTF-8"?>
<helpindex>
  <topic name="A" source="005-Durnix/001-Introduction.htm"/>
  <topic name="B" source="005-Durnix/002-Second.htm"/>
  <topic name="C" source="005-Durnix/notes.txt"/>
  <topic name="D" source="My%20Pages/A%26B.htm"/>
  <topic name="Picture" source="005-Durnix/pic.png"/>
  <topic name="Folder" source="005-Durnix/Folder.htm"/>
</helpindex>
)";

struct HistoryWindow : HelpTree
{
    // The contents, the index and the folder are put on disk before openOn(), so that the window
    // opens over them. openOn() gives null when no help window results, hence the assertion on
    // viewer in the tests.
    explicit HistoryWindow(const QString &first = QStringLiteral("005-Durnix/001-Introduction.htm"))
    {
        copyBook();
        write(QStringLiteral("Help/pgtoc.xml"), contents);
        write(QStringLiteral("Help/pgindex.xml"), index);
        // A folder bearing a page's name: the path exists but cannot load as a page, which gives
        // the tests a load that fails.
        QDir().mkpath(page(QStringLiteral("005-Durnix/Folder.htm")).AbsolutePath());
        viewer = openOn(first);
    }
    // The user's choice of an index entry.
    void choose(const QString &topic) const
    {
        // Rows are found by their text, so the order of the index does not matter. A topic that is
        // not listed leaves the selection alone.
        for (int row = 0; row < viewer->controls().IndexList->ListCount(); ++row)
            if (viewer->controls().IndexList->Cell(row, 0) == topic)
                viewer->controls().IndexList->setListIndex(row);
    }
    // The titles from the front, the current one in brackets.
    QString entries() const
    {
        QStringList titles;
        // Index 0 is the front, and Back moves towards higher indices. With the titles B and A and
        // HistoryNum() at 1 the result is "B [A]"; an empty history gives an empty string.
        const PageHistory &history = viewer->history();
        for (int i = 0; i < history.count(); ++i) {
            const QString title = history.entry(i).title;
            titles << (i == history.HistoryNum() ? u'[' + title + u']' : title);
        }
        return titles.join(u' ');
    }
    QString shown() const { return viewer->controls().HelpView->Address(); }
    // The page of a title.
    QString addressOfTitle(const QString &title) const
    {
        // D is held in its plain form, because addressOf() does the encoding. A title outside the
        // map gives the address of the Help folder, which matches no page.
        static const QMap<QString, QString> pages{
            {QStringLiteral("Home"), QStringLiteral("introduction.html")},
            {QStringLiteral("A"), QStringLiteral("005-Durnix/001-Introduction.htm")},
            {QStringLiteral("B"), QStringLiteral("005-Durnix/002-Second.htm")},
            {QStringLiteral("C"), QStringLiteral("005-Durnix/notes.txt")},
            {QStringLiteral("D"), QStringLiteral("My Pages/A&B.htm")},
        };
        return addressOf(pages.value(title));
    }

    PagoraViewer *viewer = nullptr;
};

} // namespace

// One window goes through the whole table, so each row starts from the state the row before it
// left; adding or moving a row changes what later rows must expect. Back and Next keep the list
// and move the bracket, while a page that is chosen adds one entry.
TEST(PageHistory, BackNextHomeAndTheMenuMoveThroughItAndNothingIsEverDropped)
{
    struct Case
    {
        const char *name;
        const char *step;   // "back", "next", "home", "choose X" (in the index), "menu N"
        const char *entries;
        bool back;
        bool next;
        const char *shown;
        QStringList menu;   // the History menu shown by the step
    };
    // A new entry takes the index of the current one and pushes that one and the older ones back.
    // At "C [B] A" the current index is 1, so D lands there and gives "C [D] B A", with C still
    // ahead for Next. Menu answers count from 0: in "Home [Home] C D B A", 5 is A, which is then
    // inserted at index 1.
    const Case cases[] = {
        {"opened on A", "", "[A]", false, false, "A", {}},
        {"the history button is inactive", "menu 0", "[A]", false, false, "A", {}},
        {"B chosen", "choose B", "[B] A", true, false, "B", {}},
        {"C chosen", "choose C", "[C] B A", true, false, "C", {}},
        {"back", "back", "C [B] A", true, true, "B", {}},
        {"back to the oldest", "back", "C B [A]", false, true, "A", {}},
        {"back while inactive does nothing", "back", "C B [A]", false, true, "A", {}},
        {"next", "next", "C [B] A", true, true, "B", {}},
        {"D chosen at B goes in before B", "choose D", "C [D] B A", true, true, "D", {}},
        {"back leads to B", "back", "C D [B] A", true, true, "B", {}},
        {"next to D", "next", "C [D] B A", true, true, "D", {}},
        {"next to the front", "next", "[C] D B A", true, false, "C", {}},
        {"next while inactive does nothing", "next", "[C] D B A", true, false, "C", {}},
        {"home enters the home page", "home", "[Home] C D B A", true, false, "Home", {}},
        {"home twice: two entries", "home", "[Home] Home C D B A", true, false, "Home", {}},
        {"back in the menu's view", "back", "Home [Home] C D B A", true, true, "Home", {}},
        {"a page chosen in the menu enters it once more", "menu 5", "Home [A] Home C D B A", true, true, "A",
         lines({"[ ] Home", "[x] Home", "[ ] C", "[ ] D", "[ ] B", "[ ] A"})},
        {"no choice in the menu changes nothing", "menu -1", "Home [A] Home C D B A", true, true, "A",
         lines({"[ ] Home", "[x] A", "[ ] Home", "[ ] C", "[ ] D", "[ ] B", "[ ] A"})},
    };
    HistoryWindow window;
    ASSERT_NE(window.viewer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString step = QString::fromLatin1(c.step);
        // The log of menus grows over the whole test, so its size before the step marks where the
        // step's own menus begin. A row with an empty menu expects that none popped up.
        const qsizetype menusBefore = window.services->popUpMenus.size();
        if (step == QLatin1String("back"))
            press(window.viewer->controls().BtnBack);
        else if (step == QLatin1String("next"))
            press(window.viewer->controls().BtnNext);
        else if (step == QLatin1String("home"))
            press(window.viewer->controls().BtnHome);
        else if (step.startsWith(QLatin1String("choose ")))
            window.choose(step.mid(7));
        else if (step.startsWith(QLatin1String("menu "))) {
            // The answer is queued before the click, because the menu needs it while the press is
            // being handled. Here -1 means that the user chose nothing.
            window.services->popUpAnswers.push_back(step.mid(5).toInt());
            press(window.viewer->controls().BtnHistory);
        }
        EXPECT_EQ(window.entries(), QString::fromLatin1(c.entries));
        EXPECT_EQ(window.viewer->history().IsBackHistory(), c.back);
        EXPECT_EQ(window.viewer->history().IsNextHistory(), c.next);
        EXPECT_EQ(window.shown(), window.addressOfTitle(QString::fromLatin1(c.shown)));
        EXPECT_EQ(window.services->popUpMenus.mid(menusBefore),
                  c.menu.isEmpty() ? QList<QStringList>() : QList<QStringList>{c.menu});
        // An inactive history button opens no menu and leaves its answer in the queue, where a
        // later row's menu could take it.
        window.services->popUpAnswers.clear();
    }
    EXPECT_TRUE(window.services->dialogs.isEmpty());
}

TEST(PageHistory, TheMenuOffersTheFifteenEntriesAtTheFront)
{
    HistoryWindow window;
    ASSERT_NE(window.viewer, nullptr);
    // The loop adds nineteen entries to the one made at opening. Odd i gives B, so i = 19 leaves B
    // at the front with A behind it, and alternating makes every choice a change of row.
    for (int i = 1; i < 20; ++i)
        window.choose(i % 2 ? QStringLiteral("B") : QStringLiteral("A"));
    ASSERT_EQ(window.viewer->history().count(), 20);
    // Seventeen steps from index 0 put the current entry at 17, beyond the indices 0 to 14 that
    // the menu offers, so no row carries the mark [x].
    for (int i = 0; i < 17; ++i)
        press(window.viewer->controls().BtnBack);
    ASSERT_EQ(window.viewer->history().HistoryNum(), 17);
    press(window.viewer->controls().BtnHistory);
    ASSERT_EQ(window.services->popUpMenus.size(), 1);
    QStringList front;
    for (int i = 0; i < 15; ++i)
        front << (i % 2 ? QStringLiteral("[ ] A") : QStringLiteral("[ ] B")); // the current entry is not among them
    EXPECT_EQ(window.services->popUpMenus.first(), front);
}

TEST(PageHistory, APageEntersOnlyOnceItShows)
{
    struct Case
    {
        const char *name;
        const char *step;
        int entries;
        bool back;
        // The count runs from the start of the test, so 2 in the last rows means that no dialog
        // followed the one for the folder.
        int dialogs; // of the HTML view
    };
    // The rows share one window. After an opening that failed, the first entry turns Back on
    // although nothing older exists; pressing it loads A again, keeps the count at 1 and turns
    // Back off.
    const Case cases[] = {
        {"opened on a page that cannot show: nothing entered", "", 0, false, 1},
        {"a picture shows but never enters", "choose Picture", 0, false, 1},
        {"a page that fails to load is not entered", "choose Folder", 0, false, 2},
        {"the first entry leaves Back active", "choose A", 1, true, 2},
        {"back reloads it and turns Back off", "back", 1, false, 2},
    };
    HistoryWindow window{QStringLiteral("005-Durnix/Folder.htm")};
    ASSERT_NE(window.viewer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString step = QString::fromLatin1(c.step);
        if (step == QLatin1String("back"))
            press(window.viewer->controls().BtnBack);
        else if (!step.isEmpty())
            window.choose(step.mid(7));
        EXPECT_EQ(window.viewer->history().count(), c.entries);
        EXPECT_EQ(window.viewer->history().IsBackHistory(), c.back);
        EXPECT_EQ(window.services->dialogs.size(), c.dialogs);
    }
    EXPECT_EQ(window.shown(), window.addressOfTitle(QStringLiteral("A")));
}

TEST(PageHistory, AnEntrysTitleIsItsNameInTheContentsElseItsFileName)
{
    struct Case
    {
        const char *name;
        const char *file;
        const char *contents;
        const char *title;
    };
    // A source is compared with the page's path as plain text once the XML is read: &amp; counts
    // as &, but %20 does not count as a space, and letter case must agree. Without a match the
    // title is the file name without its folder; a match that has no name gives an empty title.
    const Case cases[] = {
        {"listed", "005-Durnix/002-Second.htm", R"(<page name="Two" source="005-Durnix/002-Second.htm"/>)", "Two"},
        {"listed twice: the first in document order",
         "005-Durnix/002-Second.htm",
         R"(<chapter name="c"><page name="First" source="005-Durnix/002-Second.htm"/></chapter>
            <page name="Later" source="005-Durnix/002-Second.htm"/>)",
         "First"},
        {"not listed", "005-Durnix/002-Second.htm", R"(<page name="Other" source="005-Durnix/notes.txt"/>)",
         "002-Second.htm"},
        {"listed without a name", "005-Durnix/002-Second.htm", R"(<page source="005-Durnix/002-Second.htm"/>)", ""},
        {"listed in another letter case", "005-Durnix/002-Second.htm",
         R"(<page name="Two" source="005-durnix/002-second.htm"/>)", "002-Second.htm"},
        {"listed with an encoded space", "My Pages/A&B.htm", R"(<page name="AB" source="My%20Pages/A&amp;B.htm"/>)",
         "A&B.htm"},
        {"a quote in the file name is just a character", "005-Durnix/It's.htm",
         R"(<page name="Its" source="005-Durnix/It's.htm"/>)", "Its"},
        {"so are brackets and both quotes", "005-Durnix/a']\"[b.htm",
         R"(<page name="Odd" source="005-Durnix/a']&quot;[b.htm"/>)", "Odd"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.copyBook();
        // The wrapper gives the fragment a single root element, which XML requires even when a
        // case lists two entries.
        tree.write(QStringLiteral("Help/pgtoc.xml"), QByteArray("<helpbook>") + c.contents + "</helpbook>");
        // Written for every case, so that names such as It's.htm need no fixture. The page has to
        // show, or no entry would be made.
        tree.write(QStringLiteral("Help/") + QString::fromUtf8(c.file), "<p>page</p>");
        PagoraViewer *viewer = tree.openOn(QString::fromUtf8(c.file));
        ASSERT_NE(viewer, nullptr);
        ASSERT_EQ(viewer->history().count(), 1);
        EXPECT_EQ(viewer->history().entry(0).title, QString::fromUtf8(c.title));
        EXPECT_TRUE(tree.services->dialogs.isEmpty());
    }
}

// The history starts as "[B] A", so answer 1 picks A. When the choice is accepted, A goes in at
// the front and gives "[A] B A"; the last two rows each break one condition and must leave the
// history as it was.
TEST(PageHistory, AMenuChoiceOpensOnlyAPageThatExistsInTheHelpWindowInFront)
{
    struct Case
    {
        const char *name;
        bool otherWindowInFront;
        bool pageRemoved;
        const char *entries;
    };
    const Case cases[] = {
        {"the help window in front", false, false, "[A] B A"},
        {"another window in front", true, false, "[B] A"},
        {"the page no longer exists", false, true, "[B] A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HistoryWindow window;
        ASSERT_NE(window.viewer, nullptr);
        window.choose(QStringLiteral("B"));
        // The file is removed after A has been entered, so the menu still holds an entry whose
        // page is gone.
        if (c.pageRemoved)
            QFile::remove(window.page(QStringLiteral("005-Durnix/001-Introduction.htm")).AbsolutePath());
        QPointer<Window> other;
        // Opened after B is chosen, so that it is in front when the menu's answer is handled. The
        // pointer stays null in the other cases.
        if (c.otherWindowInFront)
            other = new OtherWindow;
        window.services->popUpAnswers.push_back(1);
        press(window.viewer->controls().BtnHistory);
        EXPECT_EQ(window.entries(), QString::fromLatin1(c.entries));
        if (other)
            other->Close();
    }
}

TEST(PageHistory, APageReachedByALinkEntersAndTheTreeFollowsButBackEntersNothing)
{
    HistoryWindow window;
    ASSERT_NE(window.viewer, nullptr);
    // The view loads the page itself, as it does when the user follows a link.
    window.viewer->controls().HelpView->LoadPage(window.page(QStringLiteral("005-Durnix/002-Second.htm")));
    EXPECT_EQ(window.entries(), QStringLiteral("[B] A"));
    EXPECT_TRUE(window.viewer->history().IsBackHistory());
    EXPECT_EQ(rowsOf(window.viewer->controls().HelpList), lines({"Home", "v Pages", "  A", "  *B", "  C", "D"}));
    press(window.viewer->controls().BtnBack);
    // Back moves the current index from 0 to 1 and loads A, yet that load adds no third entry. The
    // selection in the contents follows it all the same.
    EXPECT_EQ(window.entries(), QStringLiteral("B [A]"));
    EXPECT_EQ(rowsOf(window.viewer->controls().HelpList), lines({"Home", "v Pages", "  *A", "  B", "  C", "D"}));
}

// A picture shown in place of a page has no entry, so the first Back returns to the entry that is
// still current instead of an older one. The second Back then acts as if the picture had not been
// opened.
TEST(PageHistory, BackLeavesAPictureShownAsAPageForThePageThatShowedIt)
{
    struct Case
    {
        const char *name;
        QStringList chosen; // in the index before the picture's link is followed on A
        const char *entries;
        const char *afterBack; // the page shown after a second Back
    };
    // In the second row the choices B and A turn the opening "[A]" into "[A] B A", so the second
    // Back has an older entry to reach. In the first row there is none, and A stays.
    const Case cases[] = {
        {"from the only page", {}, "[A]", "A"},
        {"from a page with older ones", {QStringLiteral("B"), QStringLiteral("A")}, "[A] B A", "B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HistoryWindow window;
        ASSERT_NE(window.viewer, nullptr);
        for (const QString &topic : c.chosen)
            window.choose(topic);
        // The picture turns Back on even with a single entry. The earlier value is kept to check
        // that the first Back restores it: off in the first row, on in the second.
        const bool backBefore = window.viewer->history().IsBackHistory();
        clickLink(*window.viewer, QStringLiteral("pic.png"));
        ASSERT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/pic.png")));
        EXPECT_EQ(window.entries(), QString::fromLatin1(c.entries)); // the picture is no entry
        EXPECT_TRUE(window.viewer->history().IsBackHistory());
        press(window.viewer->controls().BtnBack);
        EXPECT_EQ(window.shown(), window.addressOfTitle(QStringLiteral("A")));
        EXPECT_EQ(window.entries(), QString::fromLatin1(c.entries));
        EXPECT_EQ(window.viewer->history().IsBackHistory(), backBefore);
        press(window.viewer->controls().BtnBack);
        EXPECT_EQ(window.shown(), window.addressOfTitle(QString::fromLatin1(c.afterBack)));
        EXPECT_TRUE(window.services->dialogs.isEmpty());
    }
}
