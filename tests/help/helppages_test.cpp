/*
 * Checks what the help window shows for each kind of file and what happens when a link in a page
 * is clicked or pointed at. The tests open the window through the engine on a fresh copy of the
 * fixture book, act on the text browser inside the view, and then read the view's address, the
 * history, the status line and the records kept by the fixture. Those records hold the addresses
 * handed to the system, the scripts run and the dialogs shown, so a test can also prove that
 * nothing else happened. Tests that change the page use a new window for each case, while those
 * that only change the status line share one.
 */
#include "helptree.h"
#include "htmlview.h"
#include "label.h"

#include "qtprinters.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Relative to the help folder, as page() expects it.
const QString introduction = QStringLiteral("005-Durnix/001-Introduction.htm");

// Builds the address in the fully encoded form the view reports, so a space in a path becomes %20.
// An empty fragment is not set, which keeps a bare "#" off the end.
QString addressOf(const FolderItem &file, const QString &fragment = QString())
{
    QUrl url = QUrl::fromLocalFile(file.AbsolutePath());
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url.toString(QUrl::FullyEncoded);
}

// A help window on the fixture book's first page, as Help > Guide... opens it.
struct OpenGuide : HelpTree
{
    OpenGuide()
    {
        copyBook();
        // Running the engine on a page is what opens the window; the book has to be on disk by
        // then.
        engine().Run(page(introduction));
        // value(0) gives null when no window has opened, where first() would fail on the empty
        // list. The tests then stop at their own assertion.
        viewer = helpWindows().value(0);
        if (viewer) {
            // A fixed size keeps the layout, and with it the places of the links that the tests
            // click, independent of the window's default size.
            viewer->setWidth(1000);
            viewer->setHeight(700);
        }
    }
    PagoraViewer *viewer = nullptr;
};

} // namespace

// The kind is told by the file's name, and a file that cannot be shown leaves the view empty
// without a dialog.
TEST(HelpPages, APageShowsByTheKindOfItsFileName)
{
    struct Case
    {
        const char *name;
        const char *file;
        bool shown;
        const char *text; // what the view shows then
    };
    // The three escaped bytes are U+FFFC in UTF-8, the character that stands for an image in a
    // document's plain text. "pic.png.htm" gives it too, so the .htm at the end does not make that
    // file an HTML page. "A&B.htm" is given by its plain name, as nothing is decoded here.
    const Case cases[] = {
        {"an HTML page", "005-Durnix/002-Second.htm", true, "Second page\nBack to the introduction"},
        {"a text page shows its markup as text", "005-Durnix/notes.txt", true, "Plain notes: <b>not bold</b>"},
        {"an image is a page of its own", "005-Durnix/pic.png", true, "\xef\xbf\xbc"},
        {"an image name with .htm after it is an image", "005-Durnix/pic.png.htm", true, "\xef\xbf\xbc"},
        {"a movie is a page of its own", "005-Durnix/clip.mov", true, "clip.mov"},
        {"a file of no known kind shows nothing", "005-Durnix/data.csv", false, ""},
        {"a missing page shows nothing", "005-Durnix/missing.htm", false, ""},
        {"a page outside the help folder is missing", "../outside.htm", false, ""},
        {"a page reached through a link out of the folder is missing", "005-Durnix/linked.htm", false, ""},
        {"encoded names are not decoded in a file", "My Pages/A&B.htm", true, "A and B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.copyBook();
        // A link inside the book to a file outside it. Its path looks like that of any page beside
        // it, and still it must count as missing.
        QFile::link(tree.at(QStringLiteral("outside.htm")).AbsolutePath(),
                    tree.page(QStringLiteral("005-Durnix/linked.htm")).AbsolutePath());
        const FolderItem file = tree.page(QString::fromLatin1(c.file));
        tree.engine().Run(file);
        // The window opens even when the page cannot be shown, and there is just one.
        ASSERT_EQ(helpWindows().size(), 1);
        HtmlView *view = helpWindows().first()->controls().HelpView;
        EXPECT_EQ(view->Address(), c.shown ? addressOf(file) : QString());
        // Trimmed because the plain text may end in a line break, as that of the notes does.
        EXPECT_EQ(view->PlainText().trimmed(), QString::fromUtf8(c.text));
        EXPECT_TRUE(tree.services->dialogs.isEmpty());
    }
}

// A page that would hold the window for minutes while the view lays it out never reaches it:
// the view's error says why, and the page shown before stays, as does the history.
TEST(HelpPages, APageNestedTooDeeplyIsRefusedWithTheViewersError)
{
    OpenGuide guide;
    ASSERT_NE(guide.viewer, nullptr);
    // Ten thousand nested elements, none of them closed. The word inside would be the only text of
    // the page if it were shown.
    guide.write(QStringLiteral("Help/005-Durnix/deep.htm"),
                "<html><body>" + QByteArray("<div>").repeated(10000) + "deep</body></html>");
    // Taken before the attempt, so that the check at the end holds whatever the window entered on
    // opening.
    const int entries = guide.viewer->history().count();
    guide.viewer->LoadHistoryTopic(QStringLiteral("Deep"), guide.page(QStringLiteral("005-Durnix/deep.htm")));
    ASSERT_EQ(guide.services->dialogs.size(), 1);
    EXPECT_EQ(guide.services->dialogs.first().Message, QStringLiteral("The Help System's HTML Viewer encounted a problem."));
    EXPECT_EQ(guide.services->dialogs.first().Explanation,
              QStringLiteral("HTMLViewer.Error (-1104): The page \"deep.htm\" is nested too deeply to be shown."));
    EXPECT_EQ(guide.viewer->controls().HelpView->Address(), addressOf(guide.page(introduction)));
    EXPECT_EQ(guide.viewer->history().count(), entries);
}

// Asks the browser for resources directly, as the layout of a page does. An address is resolved
// against the page shown, and anything that leads out of the book gives no data.
TEST(HelpPages, ImagesAndStyleSheetsComeFromBesideThePageAndFromTheBookOnly)
{
    OpenGuide guide;
    ASSERT_NE(guide.viewer, nullptr);
    QTextBrowser *browser = browserOf(*guide.viewer);
    const QByteArray picture = browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png"))).toByteArray();
    QFile file(guide.page(QStringLiteral("005-Durnix/pic.png")).AbsolutePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture, file.readAll());
    // The page lies one folder below the help folder, so two steps up leave the book.
    EXPECT_TRUE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../../outside.htm"))).toByteArray().isEmpty());
    EXPECT_TRUE(browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("file:///etc/hostname"))).toByteArray().isEmpty());
    // The style sheet beside the page colours its heading.
    const QTextBlock heading = browser->document()->begin();
    EXPECT_EQ(heading.text(), QStringLiteral("Introduction"));
    // The colour can only be right if the style sheet was found, loaded and applied to the page.
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0xaa, 0x00, 0x00));
}

// One click for each form of address. A case lists all the effects it may have, and the others
// must stay empty: no address sent, no script run, no dialog.
TEST(HelpPages, EachLinkGoesWhereItsAddressSays)
{
    struct Case
    {
        const char *name;
        const char *href;
        const char *shownAfter; // the page of the book shown after the click, "#x" an anchor
        QStringList urls;       // handed to the system
        QStringList scripts;    // reaching RunScript
        int error;              // the error that the HTML view's dialog shows, 0 none
    };
    const QString intro = QStringLiteral("005-Durnix/001-Introduction.htm");
    const Case cases[] = {
        {"a page beside it", "002-Second.htm", "005-Durnix/002-Second.htm", {}, {}, 0},
        {"an anchor in the page", "#later", "005-Durnix/001-Introduction.htm#later", {}, {}, 0},
        {"a text page", "notes.txt", "005-Durnix/notes.txt", {}, {}, 0},
        {"an image alone", "pic.png", "005-Durnix/pic.png", {}, {}, 0},
        {"http", "http://durnix.example.org/a", nullptr, {QStringLiteral("http://durnix.example.org/a")}, {}, 0},
        {"https in capitals", "HTTPS://DURNIX.EXAMPLE.ORG/B", nullptr, {QStringLiteral("https://durnix.example.org/B")}, {}, 0},
        {"ftp", "ftp://ftp.example.org/c", nullptr, {QStringLiteral("ftp://ftp.example.org/c")}, {}, 0},
        {"mail", "mailto:someone@example.org", nullptr, {QStringLiteral("mailto:someone@example.org")}, {}, 0},
        {"an http address that holds mailto", "http://example.org/x?y=mailto:z", nullptr,
         {QStringLiteral("http://example.org/x?y=mailto:z")}, {}, 0},
        {"another scheme goes to the view, which cannot show it", "news://news.example.org/d", nullptr, {}, {}, -1002},
        {"a script link", "PGScript:open%20the%26door 'now'", nullptr, {}, {QStringLiteral("open the&door \"now\"")}, 0},
        {"a file address outside the book is missing", "file:///etc/hostname", nullptr, {}, {}, -1100},
        {"a path out of the book is missing", "../../outside.htm", nullptr, {}, {}, -1100},
        {"a missing page", "missing.htm", nullptr, {}, {}, -1100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenGuide guide;
        ASSERT_NE(guide.viewer, nullptr);
        clickLink(*guide.viewer, QString::fromLatin1(c.href));
        const QString shown = c.shownAfter ? QString::fromLatin1(c.shownAfter) : intro;
        // "005-Durnix/001-Introduction.htm#later" splits into the page and "later". Without a "#"
        // the second part is missing, and value(1) then gives an empty string where at(1) would
        // fail.
        const QStringList page = shown.split(u'#');
        EXPECT_EQ(guide.viewer->controls().HelpView->Address(), addressOf(guide.page(page.at(0)), page.value(1)));
        EXPECT_EQ(guide.services->urls, c.urls);
        EXPECT_EQ(guide.engine().scripts, c.scripts);
        // An error of 0 stands for no dialog. Any other number means exactly one, and the same
        // number must appear at the start of its explanation.
        ASSERT_EQ(guide.services->dialogs.size(), c.error ? 1 : 0);
        for (const MessageDialog &dialog : guide.services->dialogs) {
            EXPECT_EQ(dialog.Message, QStringLiteral("The Help System's HTML Viewer encounted a problem."));
            EXPECT_TRUE(dialog.Explanation.startsWith(QStringLiteral("HTMLViewer.Error (%1): ").arg(c.error)));
        }
    }
}

TEST(HelpPages, AWebOrMailLinkThatNoProgramOpensIsShownToBeCopied)
{
    struct Case
    {
        const char *name;
        const char *href;
        const char *address;
    };
    const Case cases[] = {
        {"a web address", "http://durnix.example.org/a", "http://durnix.example.org/a"},
        {"a mail address", "mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenGuide guide;
        ASSERT_NE(guide.viewer, nullptr);
        // Makes the system refuse to open addresses. The attempt is still recorded, so the test
        // can tell a refused address from one that was never sent.
        guide.services->urlsOpen = false;
        clickLink(*guide.viewer, QString::fromLatin1(c.href));
        EXPECT_EQ(guide.services->urls, QStringList{QString::fromLatin1(c.address)});
        ASSERT_EQ(guide.services->dialogs.size(), 1);
        const MessageDialog &told = guide.services->dialogs.first();
        EXPECT_EQ(told.Message, QStringLiteral("No program on this computer could open this address."));
        EXPECT_EQ(told.Explanation, QString::fromLatin1(c.address));
        // The address has to be selectable, since copying it is all the user can still do with it.
        EXPECT_TRUE(told.SelectableText);
        EXPECT_EQ(guide.viewer->controls().HelpView->Address(), addressOf(guide.page(introduction)));
    }
}

// Every piece of the page shown, with its format.
QList<QTextFragment> fragmentsOf(QTextBrowser *browser)
{
    QList<QTextFragment> fragments;
    // Walks the blocks in order and the pieces within each; an empty block adds none.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            fragments << fragment.fragment();
    return fragments;
}

// The text page replaces a page with links, and nothing of a link's look or behaviour may carry
// over to its text.
TEST(HelpPages, ATextPageReachedByALinkShowsAsPlainText)
{
    OpenGuide guide;
    ASSERT_NE(guide.viewer, nullptr);
    QTextBrowser *browser = browserOf(*guide.viewer);
    clickLink(*guide.viewer, QStringLiteral("notes.txt"));
    const QString notes = addressOf(guide.page(QStringLiteral("005-Durnix/notes.txt")));
    ASSERT_EQ(guide.viewer->controls().HelpView->Address(), notes);
    // The tags are compared as they stand in the file: they must appear as text and not make
    // anything bold.
    EXPECT_EQ(guide.viewer->controls().HelpView->PlainText(), QStringLiteral("Plain notes: <b>not bold</b>\n"));
    const QList<QTextFragment> fragments = fragmentsOf(browser);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(fragments.isEmpty());
    // A link would show as an anchor, an underline or a colour of its own. No piece of the text
    // may have one of them.
    for (const QTextFragment &fragment : fragments) {
        EXPECT_FALSE(fragment.charFormat().isAnchor());
        EXPECT_FALSE(fragment.charFormat().fontUnderline());
        EXPECT_FALSE(fragment.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    }
    // A click on its text leads nowhere: the page is not entered again.
    EXPECT_EQ(guide.viewer->history().count(), 2);
    // Aims at the start of the text, where a leftover link would be hit. The cursor's rectangle is
    // in viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, browser->cursorRect(QTextCursor(browser->document())).center());
    EXPECT_EQ(guide.viewer->history().count(), 2);
    EXPECT_TRUE(guide.services->dialogs.isEmpty());
}

// Only what leaves the book is announced: the address itself for the web and mail, a fixed phrase
// for a script. A page of the book or an unknown scheme clears the line.
TEST(HelpPages, TheStatusLineShowsTheExternalAddressOrTheScriptUnderTheMouse)
{
    struct Case
    {
        const char *name;
        const char *href;
        const char *status;
    };
    const Case cases[] = {
        {"a web address", "http://durnix.example.org/a", "http://durnix.example.org/a"},
        {"a mail address", "mailto:someone@example.org", "mailto:someone@example.org"},
        {"a script", "PGScript:open%20the%26door 'now'", "Click to Run Script"},
        {"a page of the book", "002-Second.htm", ""},
        {"another scheme", "news://news.example.org/d", ""},
    };
    OpenGuide guide;
    ASSERT_NE(guide.viewer, nullptr);
    QTextBrowser *browser = browserOf(*guide.viewer);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A text that no case expects. Without it, an empty line could be left over from the case
        // before instead of having been cleared.
        guide.viewer->controls().StatusLabel->setText(QStringLiteral("before"));
        // Moves off the last link first, so that the next move enters a link anew and the view
        // reports it.
        QTest::mouseMove(browser->viewport(), QPoint(1, 1));
        QTest::mouseMove(browser->viewport(), linkPlace(browser, QString::fromLatin1(c.href)));
        EXPECT_EQ(guide.viewer->controls().StatusLabel->Text(), QString::fromLatin1(c.status));
    }
}

// Here the view hands over a whole sentence, and the link has to be cut out of it before the rules
// for the status line apply.
TEST(HelpPages, AStatusTextGivesTheLinkBetweenItsFirstTwoQuotes)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *status;
    };
    const Case cases[] = {
        {"quoted address", "Go to \"https://x.org/\" now", "https://x.org/"},
        {"one quote: the rest", "Go to \"mailto:a@b.org", "mailto:a@b.org"},
        {"no quote empties the line", "https://x.org/", ""},
        {"a quoted script", "\"file:///h/PGScript:x\"", "Click to Run Script"},
    };
    OpenGuide guide;
    ASSERT_NE(guide.viewer, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        guide.viewer->controls().StatusLabel->setText(QStringLiteral("before"));
        // Sends the view's signal by hand, so the text can take any form without a page or a mouse
        // move to produce it.
        Q_EMIT guide.viewer->controls().HelpView->statusChanged(guide.viewer->controls().HelpView, QString::fromLatin1(c.text));
        EXPECT_EQ(guide.viewer->controls().StatusLabel->Text(), QString::fromLatin1(c.status));
    }
}
