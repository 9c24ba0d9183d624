// The text work of the search: a page's HTML as plain text, and a page with every occurrence
// of the query marked, the query always its literal text.
#include "pagetext.h"

#include "qtprinters.h"

#include <QRegularExpression>
#include <QStringList>

#include <random>

#include <gtest/gtest.h>

namespace {

// The tables hold their texts as UTF-8, which lets letters such as é stand in them directly.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The marked form of a query as the page shows it.
QString mark(const char *shown)
{
    // The text goes in as it is, so callers pass it already in capitals and escaped, as in
    // mark("A&amp;B&lt;").
    return text("<span style=\"font-weight: bold;background: #FFFF66;\">") + text(shown) + text("</span>");
}

} // namespace

TEST(StripHTML, DropsTheHeadAndTurnsEachTagIntoOneSpace)
{
    struct Case
    {
        const char *name;
        const char *page;
        const char *plain;
    };
    // Each tag gives its own space and neighbouring spaces are not merged: html, head and title
    // make the three before T in the first case, and the closing title with the opening style the
    // two after it. Without a body tag nothing is cut off; with one, all before it goes and the
    // tag itself leaves a space.
    const Case cases[] = {
        {"a page without a body keeps its head's text", "<html><head><title>T</title><style>p{}</style></head>Hello",
         "   T  p{}  Hello"},
        {"the head goes, the body tag becomes a space", "<html><head><title>T</title></head><BODY bgcolor=white>Hello",
         " Hello"},
        {"whatever comes before the body goes", "xx<body>Hello", " Hello"},
        {"a page that begins with its body", "<Body>x", " x"},
        {"a line break", "a<br>b", "a b"},
        {"an element: both its tags", "<b>x</b>", " x "},
        {"a comment", "x<!-- note -->y", "x y"},
        {"a tag over three lines", "a<p\nclass=x\r\nid=y>b", "a b"},
        {"a < without > stays", "2 < 3", "2 < 3"},
        {"a < takes the nearest > after it", "if a<b and c>d", "if a d"},
        {"nested <: up to the first >", "a<b<c>d", "a d"},
        {"script and style text in the body stays", "<body><script>var x;</script><style>p{}</style>",
         "  var x;  p{} "},
        {"a run holding * is no tag", "a<b*c>d", "a<b*c>d"},
        {"a * before the > keeps the < as text", "if a<b* and c>d<e>", "if a<b* and c>d "},
        {"past a carriage return after the *", "a<b*\rc>d", "a d"},
        {"past a carriage return before its line feed", "a<b*\r\nc>d", "a d"},
        {"never past a line feed alone", "a<b*\nc>d", "a<b*\nc>d"},
        {"the first carriage return that sees a > first", "<a\r*\r>x", " x"},
        {"a tag with * reaches over old line ends", "one<b*>\rtwo\r<i>three", "one three"},
        {"no carriage return sees a > first", "x<*\r\r*>y", "x<*\r\r*>y"},
        {"line ends, tabs and runs of spaces stay", "a\t\tb  c\r\n", "a\t\tb  c\r\n"},
        {"the empty text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageText::StripHTML(text(c.page)), text(c.plain));
    }
}

// The tags go as the one pattern of the plain text replaces them, every match one space, with
// the fewest characters a match can take.
TEST(StripHTML, TurnsTagsIntoSpacesAsThePatternDoes)
{
    // A tag may run over line ends to its >, but [^*]* stops at a *. Only the group before it can
    // pass a *, and only by reaching a carriage return, as the dot does not match a line feed. In
    // "a<b*\rc>d" the group takes "b*\r" and the rest "c", leaving "a d"; with \n instead of \r
    // nothing matches. The inverted greediness makes each part take as little as it can, which
    // ends a tag at the nearest >.
    const QRegularExpression tag(QStringLiteral("<(.*\r)*[^*]*>"),
                                 QRegularExpression::CaseInsensitiveOption | QRegularExpression::InvertedGreedinessOption);
    // Short texts of the characters that decide where a tag ends: every one of them up to four
    // characters long, then random ones of up to twelve.
    const QString alphabet = QStringLiteral("<>*\r\nx");
    QStringList texts = {QString()};
    // The list grows while it is walked, shorter texts first, and the walk stops at the first text
    // of four characters. Six characters give 1 + 6 + 36 + 216 + 1296 = 1555 texts. The index
    // stays valid when the list reallocates; an iterator would not.
    for (qsizetype i = 0; i < texts.size() && texts.at(i).size() < 4; ++i)
        for (const QChar c : alphabet)
            texts << texts.at(i) + c;
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::minstd_rand random(24);
    for (int i = 0; i < 5000; ++i) {
        QString text;
        // The remainder by 13 gives lengths from 0 to 12.
        for (int length = int(random() % 13); length > 0; --length)
            text += alphabet.at(qsizetype(random() % alphabet.size()));
        texts << text;
    }
    for (const QString &page : texts) {
        // Line ends are written out as \r and \n to be readable in a failure. The copy is needed
        // because replace changes the string it is called on.
        SCOPED_TRACE(QString(page).replace(u'\r', QLatin1String("\\r")).replace(u'\n', QLatin1String("\\n")).toStdString());
        // An assertion, so that the first differing text ends the test instead of thousands of
        // failures following it.
        ASSERT_EQ(PageText::StripHTML(page), QString(page).replace(tag, QStringLiteral(" ")));
    }
}

TEST(StripHTML, DecodesTheTableOfReferencesOneLevelDeep)
{
    struct Case
    {
        const char *name;
        const char *page;
        const char *plain;
    };
    // The ampersand has to decode after all other references. If it went first, "&amp;quot;" would
    // become "&quot;" and then a quotation mark, two levels deep. Matching is by the exact form:
    // "&#039;" decodes and "&#39;" does not. The case of a name counts for accented letters, where
    // it tells É from é, but not for names such as quot or szlig.
    const Case cases[] = {
        {"named accented letters", "&eacute;t&eacute;", "été"},
        {"a capital's name is its own", "&Eacute;", "É"},
        {"accented letters in another case stay", "&EACUTE;", "&EACUTE;"},
        {"names of either case of a letter", "&Agrave;&agrave;&OElig;&oelig;&AElig;&aelig;", "ÀàŒœÆæ"},
        {"other names in any case", "&QUOT;&Quot;&szlig;&SZLIG;&Copy;", "\"\"ßß©"},
        {"decimal forms", "&#34;&#174;&#376;&#8482;", "\"®Ÿ™"},
        {"an ampersand decodes last", "&amp;lt;", "&lt;"},
        {"one level deep", "&amp;amp;", "&amp;"},
        {"and for a name of the table too", "&amp;quot;", "&quot;"},
        {"a no-break space stays", "&nbsp;", "&nbsp;"},
        {"only the table's digits", "&#39;", "&#39;"},
        {"the apostrophe's two forms", "&#039;&apos;", "''"},
        {"hexadecimal forms stay", "&#x27;&#X41;", "&#x27;&#X41;"},
        {"a minus is the ASCII hyphen", "&minus;5 &#8722;5", "-5 -5"},
        {"the dash's two forms", "&mdash;&#8212;", "——"},
        {"references without ; stay", "&amp &eacute", "&amp &eacute"},
        {"a bare ampersand stays", "AT&T & co", "AT&T & co"},
        {"an ampersand before a reference", "&&amp;", "&&"},
        {"references the table lacks stay", "&lt;b&gt; &ndash; &hellip;", "&lt;b&gt; &ndash; &hellip;"},
        {"tags go before references decode", "<p>&lt;</p>&amp;lt;p&amp;gt;", " &lt; &lt;p&gt;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageText::StripHTML(text(c.page)), text(c.plain));
    }
}

TEST(SearchHighlight, AQueryMarksItselfAndNothingElse)
{
    struct Case
    {
        const char *name;
        const char *query;
        // Left empty where there is no such text to try; the second check is then skipped.
        const char *other; // a text that the query as a pattern would match
    };
    const Case cases[] = {
        {"a dot", "a.b", "axb"},
        {"a star", "ab*", "a"},
        {"a group", "(ab)", "ab"},
        {"a lone parenthesis", "f(x", ""},
        {"a class", "[ab]", "a"},
        {"a closing bracket", "x]", ""},
        {"a count", "a{2}", "aa"},
        {"a lone brace", "a{", ""},
        {"a back reference", "(a)\\1", "aa"},
        {"an alternative", "a|b", "b"},
        {"anchors", "^a$", "a"},
        {"question and plus", "a?+", "a"},
        {"a quoted stretch", "\\Qa", "a"},
        {"a minus and a hash", "a-b #c", ""},
        {"letters beyond ASCII", "été", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString query = text(c.query);
        // Capitals first, escaping second: the other way round, an escaped "&amp;" would turn into
        // "&AMP;".
        const QString shown = query.toUpper().toHtmlEscaped();
        // The letters around the query show that the mark begins and ends exactly at it.
        EXPECT_EQ(PageText::highlighted(text("<body>xx") + query + text("yy</body>"), query),
                  text("<body>xx") + mark(shown.toUtf8().constData()) + text("yy</body>"));
        if (*c.other) {
            // For "a.b" the page holds "axb", which a dot read as a pattern would match. The page
            // must come back whole and unchanged, not as an empty text.
            const QString page = text("<body>") + text(c.other) + text("</body>");
            EXPECT_EQ(PageText::highlighted(page, query), page);
        }
    }
}

TEST(SearchHighlight, MarksEveryOccurrenceInTheTextOfTheBody)
{
    struct Case
    {
        const char *name;
        const char *query;
        const char *page;
        // A QString, unlike the other fields, because the rows build it with mark.
        const QString marked;
    };
    // The mark shows the query in capitals, not the page's own spelling, so "Layered" becomes
    // LAYER followed by "ed". Text right before a stray > is taken for the inside of a tag and
    // stays unmarked. In "&amp; amp &#38;amp" the name inside the reference stays, while the two
    // plain words are marked, even the one directly after a reference. No occurrence gives the
    // page back, but an empty query gives an empty text.
    const Case cases[] = {
        {"a word inside another", "layer", "<body><p>Layered</p></body>",
         text("<body><p>") + mark("LAYER") + text("ed</p></body>")},
        {"every occurrence, in the query's capitals", "Layer", "<body>layer, LAYER</body>",
         text("<body>") + mark("LAYER") + text(", ") + mark("LAYER") + text("</body>")},
        {"not before the body", "layer", "<head><title>layer</title></head><BODY>layer</BODY>",
         text("<head><title>layer</title></head><BODY>") + mark("LAYER") + text("</BODY>")},
        {"not in a tag's attributes", "layer", "<body><img alt=\"layer\" src=\"layer.png\">layer</body>",
         text("<body><img alt=\"layer\" src=\"layer.png\">") + mark("LAYER") + text("</body>")},
        {"not in a tag's name", "body", "<body>a body</body>",
         text("<body>a ") + mark("BODY") + text("</body>")},
        {"not in a comment", "layer", "<body><!-- layer > x --> layer</body>",
         text("<body><!-- layer > x --> ") + mark("LAYER") + text("</body>")},
        {"not in style or script", "layer",
         "<body><style>p.layer{}</style><SCRIPT>var layer;</SCRIPT>layer</body>",
         text("<body><style>p.layer{}</style><SCRIPT>var layer;</SCRIPT>") + mark("LAYER") + text("</body>")},
        {"not inside a character reference", "amp", "<body>&amp; amp &#38;amp</body>",
         text("<body>&amp; ") + mark("AMP") + text(" &#38;") + mark("AMP") + text("</body>")},
        {"a reference's name", "nbsp", "<body>a&nbsp;b</body>", text("<body>a&nbsp;b</body>")},
        {"text followed by a stray >", "layer", "<body>layer > 2</body>", text("<body>layer > 2</body>")},
        {"pattern characters are the text", "(a*", "<body>x (a* y (aa</body>",
         text("<body>x ") + mark("(A*") + text(" y (aa</body>")},
        {"a back reference is the text", "$1 \\1", "<body>cost $1 \\1</body>",
         text("<body>cost ") + mark("$1 \\1") + text("</body>")},
        {"markup in the query is text", "a&b<", "<body>x a&b< y</body>",
         text("<body>x ") + mark("A&amp;B&lt;") + text(" y</body>")},
        {"letters beyond ASCII", "été", "<body>Été</body>", text("<body>") + mark("ÉTÉ") + text("</body>")},
        {"a page without a body", "layer", "<p>layer</p>", text("<p>") + mark("LAYER") + text("</p>")},
        {"no occurrence: the page as it is", "layer", "<body>nothing</body>", text("<body>nothing</body>")},
        {"an empty query marks nothing", "", "<body>x</body>", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageText::highlighted(text(c.page), text(c.query)), c.marked);
    }
    // A query that makes no pattern (half of a surrogate pair) marks nothing: the page then
    // shows as it is.
    EXPECT_EQ(PageText::highlighted(text("<body>x</body>"), QString(QChar(0xD800))), QString());
}

// A large page is marked in one pass over it: 5.6 million characters with 2,000 occurrences
// among 160,000 references, each occurrence marked as the expected page is built.
TEST(SearchHighlight, MarksALargePageWithManyReferencesWhole)
{
    const QString paragraph = text("<p>Apparent resistivity of a layered earth, R&amp;D &amp; co.</p>\n");
    // The title holds the query as well and is copied into the expected page unmarked, since it
    // stands before the body.
    QString page = text("<html><head><title>sounding</title></head><body>\n");
    QString expected = page;
    for (int i = 0; i < 2000; ++i) {
        page += text("Sounding ");
        expected += mark("SOUNDING") + text(" ");
        // Twenty rounds of two paragraphs with two references each make 80 references between
        // occurrences, 160,000 over the 2,000 rounds.
        for (int j = 0; j < 20; ++j) {
            page += paragraph.repeated(2);
            expected += paragraph.repeated(2);
        }
        // The query inside an attribute, once in each round, must stay as it is all through the
        // page.
        page += text("<img alt=\"sounding\">");
        expected += text("<img alt=\"sounding\">");
    }
    page += text("</body></html>");
    expected += text("</body></html>");
    // Guards the purpose of the test: if the paragraph were shortened, the page could drop below
    // 4,194,304 characters and no longer count as large.
    ASSERT_GT(page.size(), 4 * 1024 * 1024);
    EXPECT_EQ(PageText::highlighted(page, text("sounding")), expected);
}
