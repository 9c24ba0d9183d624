// The search of the help book: which pages of the contents are hits, and which page files a
// search reads to find out.
#include "bookdocument.h"
#include "booksearch.h"
#include "helptree.h"
#include "htmlview.h"
#include "pagetext.h"
#include "plaintextfilter.h"

#include <QStringMatcher>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Pages that hold the query 'findme' in every place a search could look, and in some that
// it must not.
const QByteArray contents = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<helpbook>
  <page name="Units (Ohm-m)" source="missing-units.htm"/>
  <chapter name="findme chapter">
    <page name="By key" source="plain.htm" key="a FINDME key"/>
    <page name="By description" source="plain.htm" desc="Findme here"/>
    <page name="In the text" source="text.htm"/>
    <chapter name="Deeper">
      <page name="In a text page" source="notes.txt"/>
      <page name="Encoded path" source="My%20Pages/A%26B.htm"/>
    </chapter>
    <page name="In the head only" source="head.htm"/>
    <page name="In a tag only" source="tag.htm"/>
    <page name="Split by a tag" source="split.htm"/>
    <page name="Behind a reference" source="reference.htm"/>
    <page name="A picture" source="picture.png"/>
    <page name="An anchor" source="#findme"/>
    <page name="An address" source="https://example.org/findme"/>
    <page name="Mail" source="mailto:findme@example.org"/>
    <page name="A script" source="PGScript:findme"/>
    <page name="Missing" source="missing.htm"/>
    <page name="A pipe" source="pipe.htm"/>
    <page name="A folder" source="folder.htm"/>
    <page name="A path that breaks off" source="nowhere/at/all.htm"/>
    <page name="Outside" source="../outside.htm"/>
    <page name="After them all" source="after.htm"/>
    <page name="In the text again" source="text.htm"/>
  </chapter>
</helpbook>
)xml";

// A help folder on disk together with its contents as read from it. The pages missing-units.htm,
// missing.htm and nowhere/at/all.htm are not written, so their entries lead to nothing.
struct SearchBook : HelpTree
{
    SearchBook()
    {
        write(QStringLiteral("Help/pgtoc.xml"), contents);
        write(QStringLiteral("Help/plain.htm"), "<body>nothing</body>");
        write(QStringLiteral("Help/text.htm"), "<html><body><p>Please FindMe.</p></body></html>");
        write(QStringLiteral("Help/notes.txt"), "notes: findme");
        write(QStringLiteral("Help/My Pages/A&B.htm"), "<body>findme</body>");
        write(QStringLiteral("Help/head.htm"), "<head><title>findme</title></head><body>nothing</body>");
        write(QStringLiteral("Help/tag.htm"), "<body><img alt=\"findme\"></body>");
        write(QStringLiteral("Help/split.htm"), "<body>find<b>me</b></body>");
        write(QStringLiteral("Help/reference.htm"), "<body>fin&#100;me &eacute;t&eacute;</body>");
        // Holds the query as plain bytes, so a search that read pictures would report it.
        write(QStringLiteral("Help/picture.png"), "findme");
        write(QStringLiteral("Help/after.htm"), "<body>findme at last</body>");
        // Lies beside the Help folder and holds the query, so a search that followed "../" out of
        // the book would find it.
        write(QStringLiteral("outside.htm"), "<body>findme</body>");
        // Opening a named pipe for reading normally waits until something opens it for writing.
        // Nothing does so here, and a search that opened it like a file would hang.
        mkfifo(page(QStringLiteral("pipe.htm")).NativePath().constData(), 0600);
        QDir().mkpath(page(QStringLiteral("folder.htm")).AbsolutePath());
        toc.read(page(QStringLiteral("pgtoc.xml")));
    }
    // Makes a new search for each call and shows each hit as "name <source>", with the source as
    // the contents give it, still percent-encoded.
    QStringList hits(const QString &query, bool fullText, int *pagesRead = nullptr)
    {
        BookSearch search(at(QStringLiteral("Help")), query);
        QStringList names;
        for (const BookSearch::Hit &hit : search.SearchTOC(toc, fullText))
            names << hit.name + QStringLiteral(" <") + hit.source + QStringLiteral(">");
        // Asked after SearchTOC has run, since the count comes from the reading done there.
        if (pagesRead)
            *pagesRead = search.pagesRead();
        return names;
    }
    BookDocument toc;
};

} // namespace

TEST(BookSearch, FindsPagesByTheirAttributesAndTheirPlainText)
{
    struct Case
    {
        const char *name;
        // UTF-8, turned into a QString by the test, since one query has letters beyond ASCII.
        const char *query;
        bool fullText;
        // Compared as a whole list, so hits must come in the order of the contents, and a page
        // listed twice counts twice. The chapter named "findme chapter" is no hit, nor is an entry
        // with the word in its source alone, such as "#findme".
        QStringList hits;
        // For "findme" nine: text.htm twice, and notes.txt, A&B.htm, head.htm, tag.htm, split.htm,
        // reference.htm and after.htm once each. Where the attributes of the two plain.htm entries
        // do not match, that file is read for both of them, which makes eleven.
        int pagesRead; // the page files that the search read
    };
    // Every page whose attributes do not hold the query is read once, if it can be: found by
    // its attributes, plain.htm is not read; listed twice, text.htm is read twice.
    const Case cases[] = {
        {"full text", "findme", true,
         lines({"By key <plain.htm>", "By description <plain.htm>", "In the text <text.htm>",
                "In a text page <notes.txt>", "Encoded path <My%20Pages/A%26B.htm>",
                "After them all <after.htm>", "In the text again <text.htm>"}),
         9},
        {"attributes only", "findme", false, lines({"By key <plain.htm>", "By description <plain.htm>"}), 0},
        {"a name, without reading its missing page", "ohm", true, lines({"Units (Ohm-m) <missing-units.htm>"}), 11},
        {"decoded references are text", "été", true, lines({"Behind a reference <reference.htm>"}), 11},
        {"a phrase matches whole", "please findme", true,
         lines({"In the text <text.htm>", "In the text again <text.htm>"}), 11},
        {"a phrase's words apart are no hit", "findme please", true, {}, 11},
        {"three spaces are a query like any other: three tags in a row", "   ", true,
         lines({"In the text <text.htm>", "In a tag only <tag.htm>", "In the text again <text.htm>"}), 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchBook book;
        // No search can report -1, so a count that was never set cannot pass for the 0 that the
        // search by attributes expects.
        int pagesRead = -1;
        EXPECT_EQ(book.hits(QString::fromUtf8(c.query), c.fullText, &pagesRead), c.hits);
        EXPECT_EQ(pagesRead, c.pagesRead);
    }
}

// Hands each source straight to SearchPage, so no name, key or description from the contents can
// make it a hit.
TEST(BookSearch, OnlyPagesOfTheBookAreRead)
{
    struct Case
    {
        const char *name;
        const char *source;
        // Also tells whether the file is read: the pages that may be read here all hold the query,
        // so a hit means one page read and a miss none.
        bool hit;
    };
    const Case cases[] = {
        {"an HTML page", "text.htm", true},
        {"a text page", "notes.txt", true},
        {"an encoded path", "My%20Pages/A%26B.htm", true},
        {"a picture is never read", "picture.png", false},
        {"an anchor", "#findme", false},
        {"an address", "https://example.org/findme", false},
        {"a mail address", "mailto:findme@example.org", false},
        {"a script link", "PGScript:findme", false},
        {"a missing page", "missing.htm", false},
        {"a named pipe is no page, and no search waits for it", "pipe.htm", false},
        {"a folder", "folder.htm", false},
        {"a path that breaks off", "nowhere/at/all.htm", false},
        {"a page outside the book", "../outside.htm", false},
    };
    SearchBook book;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The book is shared by the cases, but each has its own search, so that the count of pages
        // read starts at zero.
        BookSearch search(book.at(QStringLiteral("Help")), QStringLiteral("findme"));
        EXPECT_EQ(search.SearchPage(QString::fromUtf8(c.source)), c.hit);
        EXPECT_EQ(search.pagesRead(), c.hit ? 1 : 0);
    }
}

namespace {

// The text as UTF-16 with a byte order mark, low byte first: é, U+00E9, becomes E9 00. It goes by
// code units, so a surrogate pair would come out right as well.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xff\xfe", 2);
    // The comma joins both appends into one statement, so the loop without braces covers the low
    // and the high byte.
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xff), bytes += char(c.unicode() >> 8);
    return bytes;
}

// A page of about 40 KB whose turns of text, markup and references stand across the places
// at which a search decodes the page in parts (4 KB, 8 KB, 16 KB, 32 KB).
QByteArray acrossTheParts()
{
    QByteArray page = "headword ";
    // Pads with "x" until the next byte added has the offset given. It adds nothing if the page is
    // already that long, so a longer text before it could push the next piece off its boundary.
    const auto fillTo = [&](qsizetype at) {
        while (page.size() < at)
            page += "x";
    };
    // "<body>" takes bytes 4093 to 4098, so the boundary at 4096 falls inside the tag.
    fillTo(4093);
    page += "<body>";
    // The "<b" ends at byte 8191 and its ">" is byte 8192: the tag opens in one part and closes in
    // the next.
    fillTo(8190);
    page += "<b>fi";
    // The first byte of é is the last before 16384 and its second byte the first after it.
    // Decoding the parts separately would give two invalid bytes instead of a letter.
    fillTo(16383);
    page += "\xc3\xa9t\xc3\xa9 "; // a letter of two bytes across the third part
    // "findme" starts three bytes before 32768, so "fin" and "dme" stand in different parts and
    // neither part alone holds the query.
    fillTo(32765);
    page += "findme &eacute;t&eacute; ";
    fillTo(36000);
    page += "if a<b and findme at last"; // no ">" after this "<": the rest is text
    fillTo(40000);
    return page;
}

} // namespace

// The search reads pages through the help folder, looks through their bytes first and makes
// their plain text only as far as it must: it finds exactly what decoding each page whole,
// turning it into plain text and looking for the query there finds.
TEST(BookSearch, FindsExactlyWhatThePlainTextOfEachWholePageHolds)
{
    // Some literals are split after a hex escape because the next letter is itself a hex digit:
    // unsplit, "\xaa" followed by "elvin" would be read as the escape \xaae. The long s in
    // longs.htm and the Kelvin sign in kelvin.htm take two and three bytes, but match a plain s
    // and k when case is ignored, so looking for the bytes of "ask" or "kelvin" would miss them.
    const QList<std::pair<const char *, QByteArray>> pages = {
        {"references.htm", "<body>fin&#100;me r&eacute;sum&eacute; AT&amp;T &QUOT;q&quot; &minus;5 &#039;x&apos; "
                           "&amp;amp; &EACUTE; caf&#233; a&nbsp;b</body>"},
        {"tags.htm", "<body>find<b>me</b> fi<!-- c -->nd wor<br\n>d <p\nclass=x>para</body>"},
        {"longs.htm", "<body>a\xc5\xbfk</body>"},
        {"kelvin.htm", "<body>\xe2\x84\xaa" "elvin</body>"},
        {"folding.htm", "<body>STRASSE stra\xc3\x9f" "e \xce\xa3\xce\x8a\xce\xa3\xce\xa5\xce\xa6"
                        "\xce\x9f\xce\xa3 \xc3\x89T\xc3\x89</body>"},
        {"invalid.htm", "<body>\xc3" "find \xc1\xa6ind \xe2\x84 fin\xed\xa0\x80" "dme \xf0\x9f</body>"},
        {"head.htm", "<html><head><title>findme</title></head><body>other</body>"},
        {"nobody.htm", "<p>findme in a page without a body</p>"},
        {"latin1.htm", "<html><head><meta charset=iso-8859-1></head><body>r\xe9sum\xe9 caf\xe9 \xc9T\xc9</body>"},
        {"utf16.htm", utf16le(QStringLiteral("<body>findme r\u00e9sum\u00e9 &amp; co</body>"))},
        {"unclosed.htm", "<body>if a<b and findme"},
        {"stars.htm", "<body>a<b*c>d find<i*\r>me\r>z <x\r*>q fi<*\r\r>nd<*\n>me</body>"},
        {"notes.txt", "plain <b>findme</b> &amp; r&eacute;sum&eacute; caf\xc3\xa9"},
        {"parts.htm", acrossTheParts()},
    };
    // Also UTF-8. The bytes ef bf bd are U+FFFD, the character that decoding puts in place of
    // invalid bytes, so these queries look for what invalid.htm turns into. Qt folds one character
    // to one, so "strasse" matches STRASSE but not the spelling with ß.
    const char *const queries[] = {
        "findme", "find me", "FINDME", "fin", "r\xc3\xa9sum\xc3\xa9", "R\xc3\x89SUM\xc3\x89", "\xc3\xa9t\xc3\xa9",
        "caf\xc3\xa9", "at&t", "&amp;", "&amp", "\"q\"", "-5", "'x'", "a\xc2\xa0" "b", "a&nbsp;b", "ask", "kelvin",
        "stra\xc3\x9f" "e", "strasse", "\xcf\x83\xce\xaf\xcf\x83\xcf\x85\xcf\x86\xce\xbf\xcf\x82", "\xef\xbf\xbd" "find",
        "\xef\xbf\xbd" "ind", "   ", " ", "<b", "a d", "word", "wor d", "if a", "findme in", "other", "para", "co",
        "x fi", "b fi", "xxx findme", "findme at last", "xxxx", "headword", "a<b*c>d", "d find", "z q",
        "me\r>z", "nd<*",
    };
    HelpTree tree;
    for (const auto &[name, bytes] : pages)
        tree.write(QStringLiteral("Help/") + QLatin1String(name), bytes);
    // 45 queries against 14 pages give 630 answers. The counts show that both kinds occur, since a
    // table with hardly any hits would prove little.
    int found = 0;
    int missed = 0;
    for (const char *utf8 : queries) {
        const QString query = QString::fromUtf8(utf8);
        const QStringMatcher matcher(query, Qt::CaseInsensitive);
        // One search serves all pages for a query, so anything it keeps from one page must not
        // change its answer for the next, though they differ in encoding and kind.
        BookSearch search(tree.at(QStringLiteral("Help")), query);
        for (const auto &[name, bytes] : pages) {
            SCOPED_TRACE(std::string(name) + " for " + utf8);
            // The slow way that sets the expected answer: the whole page is decoded according to
            // its kind, stripped of markup, and then searched without regard to case.
            const QString plain = PageText::StripHTML(HtmlView::pageText(HtmlView::kindOf(QLatin1String(name)), bytes));
            const bool holds = matcher.indexIn(plain) >= 0;
            EXPECT_EQ(search.SearchPage(QLatin1String(name)), holds);
            ++(holds ? found : missed);
        }
    }
    // Neither answer is one that the table never asks for.
    EXPECT_GT(found, 60);
    EXPECT_GT(missed, 60);
}

// No character beyond ASCII folds to one that the search takes for itself in a page's bytes.
TEST(PlainTextFilter, NoCharacterBeyondASCIIStandsForALetterItLooksFor)
{
    // Goes through all code points above ASCII, since the rule has to hold without exception.
    // U+017F, the long s, folds to s and U+212A, the Kelvin sign, folds to k, so neither letter
    // may count as standing for itself.
    for (char32_t c = 0x80; c <= 0x10ffff; ++c) {
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded < 0x80) {
            EXPECT_FALSE(PlainTextFilter::standsForItself(QChar(char16_t(folded)))) << std::hex << unsigned(c);
        }
    }
    // A page's bytes can hold something else where its text has one of these: a tag becomes a
    // space, references such as &quot; and &amp; become the signs they name, and k and s have the
    // partners beyond ASCII. Both cases of the two letters are asked.
    for (const char c : {' ', '"', '&', '\'', '-', 'k', 'K', 's', 'S'})
        EXPECT_FALSE(PlainTextFilter::standsForItself(QLatin1Char(c))) << c;
    // Without this line a function that always answered false would pass the test, and the filter
    // would have no letter left to look for.
    EXPECT_TRUE(PlainTextFilter::standsForItself(QLatin1Char('a')));
}
