// The search of the help book: which pages of the contents are hits, and which page files a
// search reads to find out.
#include "bookdocument.h"
#include "booksearch.h"
#include "helptree.h"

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
        write(QStringLiteral("Help/picture.png"), "findme");
        write(QStringLiteral("Help/after.htm"), "<body>findme at last</body>");
        write(QStringLiteral("outside.htm"), "<body>findme</body>");
        mkfifo(page(QStringLiteral("pipe.htm")).NativePath().constData(), 0600);
        QDir().mkpath(page(QStringLiteral("folder.htm")).AbsolutePath());
        toc.read(page(QStringLiteral("pgtoc.xml")));
    }
    QStringList hits(const QString &query, bool fullText, int *pagesRead = nullptr)
    {
        BookSearch search(at(QStringLiteral("Help")), query);
        QStringList names;
        for (const BookSearch::Hit &hit : search.SearchTOC(toc, fullText))
            names << hit.name + QStringLiteral(" <") + hit.source + QStringLiteral(">");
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
        const char *query;
        bool fullText;
        QStringList hits;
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
        int pagesRead = -1;
        EXPECT_EQ(book.hits(QString::fromUtf8(c.query), c.fullText, &pagesRead), c.hits);
        EXPECT_EQ(pagesRead, c.pagesRead);
    }
}

TEST(BookSearch, OnlyPagesOfTheBookAreRead)
{
    struct Case
    {
        const char *name;
        const char *source;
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
        BookSearch search(book.at(QStringLiteral("Help")), QStringLiteral("findme"));
        EXPECT_EQ(search.SearchPage(QString::fromUtf8(c.source)), c.hit);
        EXPECT_EQ(search.pagesRead(), c.hit ? 1 : 0);
    }
}
