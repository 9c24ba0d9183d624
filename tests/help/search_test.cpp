// The search pane of the help window, driven as the user drives it: a query typed and Return
// pressed or the search button clicked, a hit chosen; and the search that the engine opens.
#include "helptree.h"
#include "bevelbutton.h"
#include "canvas.h"
#include "htmlview.h"
#include "label.h"
#include "listbox.h"
#include "pagepanel.h"
#include "textfield.h"

#include "qtprinters.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The entries cover several kinds of source: pages of the book, a text file, an anchor, a web
// address and a script link. Two entries name layers.htm, so one page can give two hits. The short
// keys let a query reach a chosen entry: xs stands in the Script entry and nowhere else.
const QByteArray contents = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Home" source="introduction.html"/>
  <chapter name="Guide">
    <page name="Units (Ohm-m)" source="units.htm"/>
    <page name="Layers" source="layers.htm"/>
    <page name="Notes" source="notes.txt"/>
  </chapter>
  <chapter name="Elsewhere">
    <page name="Anchor" source="#top" key="xa"/>
    <page name="Web" source="https://example.org/" key="xw"/>
    <page name="Script" source="PGScript:run%20it" key="xs"/>
    <page name="Missing" source="missing.htm" key="xm"/>
    <page name="Layers again" source="layers.htm"/>
  </chapter>
</helpbook>
)xml";

// 'layer' stands in the page's text four times, and where no text of the page shows.
const QByteArray layers = R"(<html><head><title>layer</title><style>p.layer { }</style></head>
<body><p class="layer">Layered earth, <b>layer</b> by LAYER&nbsp;&amp;&nbsp;layer.</p>
<img alt="layer" src="pic.png"><!-- layer --></body></html>
)";


// The marked stretches of the page shown, as they read; each must be bold.
QStringList marksShown(const PagoraViewer &viewer)
{
    // A fragment is a run of text in one format, so a marked word comes out as one piece and the
    // text around it as others, even in the middle of a word.
    QStringList marks;
    const QTextDocument *document = browserOf(viewer)->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // The background colour is what identifies a mark, so this value has to agree with the
            // colour the viewer gives its marks.
            if (format.background().color() != QColor(0xFF, 0xFF, 0x66))
                continue;
            // A non-fatal check is used because a fatal one cannot stand in a function that
            // returns a value.
            EXPECT_EQ(format.fontWeight(), QFont::Bold);
            marks << it.fragment().text();
        }
    }
    return marks;
}

// A help window opened on a book with the contents and pages above. It derives from HelpTree, so a
// test reaches the services and page addresses through the same object.
struct SearchWindow : HelpTree
{
    SearchWindow()
    {
        copyBook();
        // These writes come after copyBook, so that its own contents file does not replace this
        // one, and before the window is opened on the book.
        write(QStringLiteral("Help/pgtoc.xml"), contents);
        write(QStringLiteral("Help/layers.htm"), layers);
        write(QStringLiteral("Help/notes.txt"), "Notes about resistivity");
        // A constructor cannot stop a test with a fatal check, so the result is just stored and
        // each test asserts that it is not null.
        viewer = openOn(QStringLiteral("005-Durnix/001-Introduction.htm"));
    }
    void search(const QString &query)
    {
        // The button brings up the search page first, as a user would; the search itself is
        // started by the push on SearchBtn.
        press(viewer->controls().BtnSearch);
        viewer->controls().SearchField->setText(query);
        viewer->controls().SearchBtn->Push();
    }
    QStringList hits() const
    {
        QStringList rows;
        for (int row = 0; row < viewer->controls().SearchList->ListCount(); ++row)
            rows << viewer->controls().SearchList->Cell(row, 0);
        return rows;
    }
    QString shown() const { return viewer->controls().HelpView->Address(); }
    PagoraViewer *viewer = nullptr;
};

} // namespace

TEST(Search, ListsThePagesThatHoldTheQuery)
{
    struct Case
    {
        const char *name;
        const char *query;
        QStringList hits;
        const char *status;
        int beeps;
        QStringList dialogs; // explanations of the error dialogs shown
    };
    // The text pic.png occurs in the page's markup but not in its visible text, so it is no match.
    // A query without matches sets the status and beeps once, while an empty one leaves the status
    // empty and shows a dialog. Blanks alone count as empty, though the pages do contain spaces.
    const Case cases[] = {
        {"a name, whatever its page", "ohm", lines({"Units (Ohm-m)"}), "", 0, {}},
        {"the page text, in any case", "LAYERED", lines({"Layers", "Layers again"}), "", 0, {}},
        {"a text page", "resistivity", lines({"Notes"}), "", 0, {}},
        {"a phrase", "notes about", lines({"Notes"}), "", 0, {}},
        {"keys of entries that are no pages of the book", "xa", lines({"Anchor"}), "", 0, {}},
        {"only the page's own text", "pic.png", {}, "Sorry, No Matches Were Found.", 1, {}},
        {"nothing found", "nowhere", {}, "Sorry, No Matches Were Found.", 1, {}},
        {"an empty query", "", {}, "", 0,
         lines({"Please enter a keyword or phrase that you wish to search for."})},
        {"one space", " ", {}, "", 0, lines({"Please enter a keyword or phrase that you wish to search for."})},
        {"two spaces", "  ", {}, "", 0, lines({"Please enter a keyword or phrase that you wish to search for."})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchWindow window;
        ASSERT_NE(window.viewer, nullptr);
        // A known text is put in first, so that an expected empty status proves that the search
        // cleared it.
        window.viewer->controls().StatusLabel->setText(QStringLiteral("before"));
        window.search(QString::fromUtf8(c.query));
        EXPECT_EQ(window.hits(), c.hits);
        EXPECT_EQ(window.viewer->controls().StatusLabel->Text(), QString::fromUtf8(c.status));
        EXPECT_EQ(window.services->beeps, c.beeps + int(c.dialogs.size())); // each dialog beeps too
        QStringList explanations;
        for (const MessageDialog &dialog : window.services->dialogs)
            explanations << dialog.Explanation;
        EXPECT_EQ(explanations, c.dialogs);
        // Every row keeps its source and the query; none is opened.
        for (int row = 0; row < window.viewer->controls().SearchList->ListCount(); ++row) {
            EXPECT_EQ(window.viewer->controls().SearchList->Cell(row, 2), QString::fromUtf8(c.query));
            EXPECT_EQ(window.viewer->controls().SearchList->RowPicture(row), window.viewer->configuration.IconPage);
        }
        EXPECT_EQ(window.viewer->controls().SearchList->ListIndex(), -1);
        EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("005-Durnix/001-Introduction.htm")));
    }
}

TEST(Search, WithoutTheFullTextOnlyTheContentsAttributesAreSearched)
{
    SearchWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->configuration.UseFullTextSearch = false;
    // Both hits come from the names in the contents. The word earth stands just in the text of
    // layers.htm, so the second search finds nothing and must also remove the two earlier rows.
    window.search(QStringLiteral("layer"));
    EXPECT_EQ(window.hits(), lines({"Layers", "Layers again"}));
    window.search(QStringLiteral("earth"));
    EXPECT_EQ(window.hits(), QStringList());
}

TEST(Search, ReturnInTheFieldSearchesAndTheFieldStillGetsTheKey)
{
    SearchWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.viewer->widget()->activateWindow();
    // Keyboard focus needs an active window, so the test waits for the activation before it checks
    // the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.viewer->widget()));
    press(window.viewer->controls().BtnSearch);
    auto *field = static_cast<QLineEdit *>(window.viewer->controls().SearchField->widget());
    ASSERT_TRUE(field->hasFocus());
    int returns = 0;
    // Qt emits this signal when the line edit itself receives Return, so the count shows that
    // starting the search did not swallow the key.
    QObject::connect(field, &QLineEdit::returnPressed, [&returns] { ++returns; });

    QTest::keyClicks(field, QStringLiteral("earth"));
    EXPECT_EQ(window.hits(), QStringList());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window.hits(), lines({"Layers", "Layers again"}));
    EXPECT_EQ(returns, 1);
    // The next query is typed over this one.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("earth"));
    // Because the old query is selected, the first letter typed replaces it: the field ends up
    // with notes, not earthnotes. The keypad's Enter is pressed next and must search as Return
    // does.
    QTest::keyClicks(field, QStringLiteral("notes"));
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(window.hits(), lines({"Notes"}));
}

TEST(Search, AHitOpensWithEveryOccurrenceMarkedAndEntersTheHistory)
{
    SearchWindow window;
    ASSERT_NE(window.viewer, nullptr);
    window.search(QStringLiteral("layer"));
    ASSERT_EQ(window.hits(), lines({"Layers", "Layers again"}));
    // The count is taken after the search and before the choice, so the difference belongs to the
    // hit alone.
    const int entries = window.viewer->history().count();

    window.viewer->controls().SearchList->setListIndex(0);
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("layers.htm")));
    // The marks show the query in capitals, so Layered reads LAYERed. The word also stands in the
    // title, the style sheet, a class, an alt text and a comment, none of which adds a mark to the
    // four. In the text compared next, U+00A0 is the no-break space and U+FFFC the character Qt
    // puts in a document for a picture.
    EXPECT_EQ(marksShown(*window.viewer), lines({"LAYER", "LAYER", "LAYER", "LAYER"}));
    // The rest of the page shows as it is: its references and its picture.
    EXPECT_EQ(browserOf(*window.viewer)->document()->firstBlock().text(),
              QString::fromUtf8("LAYERed earth, LAYER by LAYER\u00a0&\u00a0LAYER.\ufffc "));
    EXPECT_EQ(window.viewer->history().count(), entries + 1);
    EXPECT_EQ(window.viewer->history().entry(window.viewer->history().HistoryNum()).title, QStringLiteral("Layers"));
    EXPECT_TRUE(window.viewer->history().IsBackHistory());
    // The contents follow the page, though the search pane stays shown.
    EXPECT_EQ(window.viewer->controls().HelpList->Cell(window.viewer->controls().HelpList->ListIndex(), 0), QStringLiteral("Layers"));
    EXPECT_EQ(window.viewer->controls().HelpTabs->Value(), 2);

    // Down opens the next hit; Back shows the page as it was shown, without marks.
    press(window.viewer->controls().BtnDown);
    EXPECT_EQ(window.viewer->controls().SearchList->ListIndex(), 1);
    // Both rows name layers.htm, yet the second hit makes an entry of its own, so the count is up
    // by two.
    EXPECT_EQ(window.viewer->history().count(), entries + 2);
    EXPECT_EQ(marksShown(*window.viewer).size(), 4);
    press(window.viewer->controls().BtnBack);
    // The entry behind is layers.htm as well, so the address alone cannot show that Back was
    // taken; the missing marks do.
    EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("layers.htm")));
    EXPECT_EQ(marksShown(*window.viewer), QStringList());
}

TEST(Search, AHitShowsPlainWhenHighlightingIsOff)
{
    struct Case
    {
        const char *name;
        bool fullText, highlights;
    };
    const Case cases[] = {
        {"no highlights", true, false},
        {"no full text", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchWindow window;
        ASSERT_NE(window.viewer, nullptr);
        window.viewer->configuration.UseFullTextSearch = c.fullText;
        window.viewer->configuration.ShowSearchHighlights = c.highlights;
        // The query stands in the names of the entries, so the first row is Layers in either case,
        // whether or not page text is searched.
        window.search(QStringLiteral("layers"));
        window.viewer->controls().SearchList->setListIndex(0);
        EXPECT_EQ(window.shown(), window.addressOf(QStringLiteral("layers.htm")));
        EXPECT_EQ(marksShown(*window.viewer), QStringList());
    }
}

TEST(Search, TheCreditsPhraseShowsTheCreditsAndSearchesNothing)
{
    struct Case
    {
        const char *name;
        Services::Answer answer;
        QStringList urls;
    };
    const Case cases[] = {
        {"cancelled", Services::Answer::Cancel, {}},
        {"the web site", Services::Answer::Action, lines({"https://pagora.example.org/"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchWindow window;
        ASSERT_NE(window.viewer, nullptr);
        // The answer is queued before the search, because the dialog is shown and answered while
        // the search call runs.
        window.services->messageAnswers.push_back(c.answer);
        window.search(QStringLiteral("Show About TEXT"));
        ASSERT_EQ(window.services->dialogs.size(), 1);
        const MessageDialog &credits = window.services->dialogs.first();
        EXPECT_EQ(credits.Icon, MessageDialog::IconQuestion);
        EXPECT_EQ(credits.Message, QStringLiteral("Pagora 4.0"));
        EXPECT_FALSE(credits.Explanation.isEmpty());
        EXPECT_EQ(credits.ActionButton.Caption, QStringLiteral("Visit Pagora Web Site"));
        EXPECT_TRUE(credits.CancelButton.Visible);
        EXPECT_EQ(window.services->beeps, 1);
        EXPECT_EQ(window.services->urls, c.urls);
        EXPECT_EQ(window.hits(), QStringList());
    }
}

TEST(OpenSearch, ShowsTheFirstHitOrTheHomePage)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *field;    // the search field's text then
        const char *shown;    // the page of the book shown
        int marks;            // occurrences marked on it
        const char *status;
        int beeps;
        QStringList scripts;  // reaching RunScript
    };
    // The first hit decides. For layer that is layers.htm with its four marks; for ohm the file is
    // missing, and an anchor, an address or a script is no page to show, so the home page stands
    // in. The script link still reaches RunScript, decoded from run%20it to "run it". An empty
    // text gives the no-match status and a beep, not the dialog that an empty query gets in the
    // pane.
    const Case cases[] = {
        {"a page", "layer", "layer", "layers.htm", 4, "", 0, {}},
        {"a page found by its name, its file missing", "ohm", "ohm", "introduction.html", 0, "", 0, {}},
        {"an anchor", "xa", "xa", "introduction.html", 0, "", 0, {}},
        {"an address opens no browser", "xw", "xw", "introduction.html", 0, "", 0, {}},
        {"a script link", "xs", "xs", "introduction.html", 0, "", 0, lines({"run it"})},
        {"no hit", "nowhere", "nowhere", "introduction.html", 0, "Sorry, No Matches Were Found.", 1, {}},
        {"an empty text", "", "", "introduction.html", 0, "Sorry, No Matches Were Found.", 1, {}},
        {"two spaces", "  ", "", "introduction.html", 0, "Sorry, No Matches Were Found.", 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        tree.copyBook();
        tree.write(QStringLiteral("Help/pgtoc.xml"), contents);
        tree.write(QStringLiteral("Help/layers.htm"), layers);
        // Given a text instead of a page, Run opens the window and searches in one call, so the
        // files must already be in place.
        tree.engine().Run(QString::fromUtf8(c.text));
        ASSERT_EQ(helpWindows().size(), 1);
        const PagoraViewer *viewer = helpWindows().first();
        EXPECT_EQ(viewer->controls().HelpView->Address(),
                  QUrl::fromLocalFile(tree.page(QString::fromLatin1(c.shown)).AbsolutePath()).toString(QUrl::FullyEncoded));
        EXPECT_EQ(marksShown(*viewer).size(), c.marks);
        EXPECT_EQ(viewer->controls().StatusLabel->Text(), QString::fromUtf8(c.status));
        EXPECT_EQ(tree.services->beeps, c.beeps);
        EXPECT_TRUE(tree.services->urls.isEmpty());
        EXPECT_TRUE(tree.services->dialogs.isEmpty());
        // The engine that ran is asked for the scripts it recorded, so tree.engine() has to return
        // the same object on both calls.
        EXPECT_EQ(tree.engine().scripts, c.scripts);
        // The search pane shows the query and the hits, none selected; the page shown is the
        // history's one entry, and the contents follow it.
        EXPECT_EQ(viewer->controls().HelpTabs->Value(), 2);
        EXPECT_EQ(viewer->controls().SearchField->Text(), QString::fromUtf8(c.field));
        EXPECT_EQ(viewer->controls().SearchList->ListIndex(), -1);
        EXPECT_EQ(viewer->history().count(), 1);
        EXPECT_FALSE(viewer->history().IsBackHistory());
        EXPECT_TRUE(viewer->controls().HelpList->ListIndex() >= 0);
    }
}
