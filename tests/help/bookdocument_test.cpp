// The book's XML files as the viewer keeps them: the elements with their names, places and the
// attributes read; files that are no help book files are refused.
#include "bookdocument.h"
#include "helptree.h"

#include <gtest/gtest.h>

namespace {

// Each element as "name(name attribute)", its children indented below it.
void outline(const BookDocument::Element &element, int depth, QStringList &shown)
{
    // The loop goes along the siblings and the recursion goes down. A null element ends both, so
    // an element without children adds no line.
    for (BookDocument::Element e = element; !e.isNull(); e = e.nextSibling()) {
        shown << QString(2 * depth, u' ') + e.tagName().toString() + u'(' + e.name().toString() + u')';
        outline(e.firstChild(), depth + 1, shown);
    }
}

// The outermost chapter counts as a level: nested(2) is two opening tags followed by two closing
// ones, a document element with one child.
QByteArray nested(int depth)
{
    return QByteArray("<chapter>").repeated(depth) + QByteArray("</chapter>").repeated(depth);
}

} // namespace

TEST(BookDocument, KeepsTheElementsInTheirPlacesAndTheAttributesRead)
{
    HelpTree tree;
    // The XML declaration follows the opening of the raw string directly, since nothing may stand
    // before it in a file. The comment, the loose text and the attribute "other" must leave no
    // trace in the outline.
    tree.write(QStringLiteral("Help/pgtoc.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment -->
<helpbook>
  text between
  <chapter name="Guide" other="dropped">
    <page name="A &amp; B" source="My%20Pages/A&amp;B.htm" key="k" desc="d">inner text</page>
    <x:page name="prefixed"/>
  </chapter>
  <page name="" source=""/>
</helpbook>
)");
    BookDocument document;
    ASSERT_EQ(document.read(tree.page(QStringLiteral("pgtoc.xml"))), BookDocument::Read::Parsed);
    QStringList shown;
    outline(document.documentElement(), 0, shown);
    // The prefix x is declared nowhere, yet its element is kept under the full name "x:page". An
    // empty name and an absent one look the same here, as "()".
    EXPECT_EQ(shown, lines({"helpbook()", "  chapter(Guide)", "    page(A & B)", "    x:page(prefixed)", "  page()"}));

    ASSERT_EQ(document.elementCount(), 5);
    // Elements are numbered in document order from 0: helpbook, the chapter, its two pages, then
    // the last page. Number 2 is therefore "A & B".
    const BookDocument::Element page = document.element(2);
    // The XML reference &amp; is resolved, but %20 stays: percent encoding is left to whoever
    // looks for the file.
    EXPECT_EQ(page.source(), QStringLiteral("My%20Pages/A&B.htm"));
    EXPECT_EQ(page.key(), QStringLiteral("k"));
    EXPECT_EQ(page.desc(), QStringLiteral("d"));
    EXPECT_EQ(page.parent(), document.element(1));
    EXPECT_EQ(page.parent().parent(), document.documentElement());
    EXPECT_TRUE(document.documentElement().parent().isNull());
    // An index one past the last gives a null element, not a failure.
    EXPECT_TRUE(document.element(5).isNull());
}

TEST(BookDocument, RefusesWhatIsNoHelpBookFile)
{
    struct Case
    {
        const char *name;
        QByteArray file; // empty: no file at all
        BookDocument::Read read;
    };
    // The first two cases sit on either side of the depth limit. In the entity case a file of
    // little more than 4,000 bytes would yield 4 times 2 times 4,000, that is 32,000 characters of
    // names.
    const Case cases[] = {
        {"nested as deep as a book may be", nested(BookDocument::maximumDepth), BookDocument::Read::Parsed},
        {"one level deeper", nested(BookDocument::maximumDepth + 1), BookDocument::Read::Malformed},
        {"ten thousand levels", nested(10000), BookDocument::Read::Malformed},
        {"not well-formed", "<helpbook><page></helpbook>", BookDocument::Read::Malformed},
        {"no element at all", "<?xml version=\"1.0\"?>", BookDocument::Read::Malformed},
        {"an undeclared entity", "<helpbook name=\"&nothing;\"/>", BookDocument::Read::Malformed},
        // Entities of its own that make its texts longer than the file holds.
        {"entities that grow", "<!DOCTYPE h [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]><h>"
                                   + QByteArray("<p name=\"&e;&e;\"/>").repeated(4) + "</h>",
         BookDocument::Read::Malformed},
        {"no such file", QByteArray(), BookDocument::Read::Missing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HelpTree tree;
        if (!c.file.isEmpty())
            tree.write(QStringLiteral("Help/pgtoc.xml"), c.file);
        BookDocument document;
        EXPECT_EQ(document.read(tree.page(QStringLiteral("pgtoc.xml"))), c.read);
        // A refused file leaves no elements behind, even when the error comes after some were
        // read, as with the unclosed page. A null document element thus tells that nothing can be
        // shown.
        EXPECT_EQ(document.documentElement().isNull(), c.read != BookDocument::Read::Parsed);
    }
    BookDocument none;
    // An item that names no file is answered like a file that is not there.
    EXPECT_EQ(none.read(FolderItem()), BookDocument::Read::Missing);
}
