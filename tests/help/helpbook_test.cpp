/*
 * Checks the rules by which a source in the help book is read, without opening a window. A source
 * is first sorted by its form; a script link then yields its script text, and a page path is
 * followed name by name from the help folder to an item. Separate checks decide whether a file
 * belongs to the book and what its path within the book is. The tests on files work on a fresh
 * copy of the fixture book, which must be in place before any item is taken from it.
 */
#include "helpbook.h"
#include "helptree.h"

#include <gtest/gtest.h>

using HelpBook::SourceForm;

TEST(HelpBook, ASourceIsClassifiedByItsFormInOrder)
{
    struct Case
    {
        const char *source;
        SourceForm form;
    };
    const Case cases[] = {
        {"#top", SourceForm::Anchor},
        {"http://durnix.example.org/", SourceForm::ExternalAddress},
        {"HTTPS://DURNIX.EXAMPLE.ORG/", SourceForm::ExternalAddress},
        {"ftp://ftp.example.org/x", SourceForm::ExternalAddress},
        {"MAILTO:someone", SourceForm::ExternalAddress}, // case is ignored
        {"file:///x", SourceForm::OtherAddress},        // an address, but not for the system
        {"news://x", SourceForm::OtherAddress},
        {"a b://c", SourceForm::PagePath},               // a space: a path
        {"pages/mailto:x.htm", SourceForm::PagePath},    // mailto: not at the start
        {"PGScript:do%20it", SourceForm::ScriptLink},
        {"http://x.org/PGScript:y", SourceForm::ExternalAddress}, // external first
        {"a.htm#part", SourceForm::PagePath},
        {"", SourceForm::PagePath},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(HelpBook::formOf(QString::fromLatin1(c.source)), c.form);
    }
}

TEST(HelpBook, ScriptTextDecodesSpacesAmpersandsAndQuotes)
{
    struct Case
    {
        const char *address;
        const char *text;
    };
    // The text runs from behind the first mark to the next mark or the end, so "PGScript:one
    // PGScript:two" gives "one " with its space. In the first case %20 becomes a space, %26 an
    // ampersand and each single quote a double one. Without a mark the text is empty.
    const Case cases[] = {
        {"PGScript:open%20the%26door 'now'", "open the&door \"now\""},
        {"pgscript:lower", "lower"},
        {"file:///help/PGScript:one PGScript:two", "one "},
        {"no script", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(HelpBook::scriptText(QString::fromLatin1(c.address)), QString::fromLatin1(c.text));
    }
}

// The lookup tells two failures apart: a path that cannot be followed to its last name, and one
// whose last name gives no item. Neither says whether the file exists.
TEST(HelpBook, APagePathIsFollowedNameByNameFromTheHelpFolder)
{
    struct Case
    {
        const char *source;
        const char *item; // below the help folder; nullptr: no item
        bool brokeOff;
    };
    // "005-Durnix/" gets as far as its empty last name, so it has no item but did not break off.
    // In "005-Durnix//x.htm" the empty name stands in the middle, and there the path breaks off.
    const Case cases[] = {
        {"005-Durnix/001-Introduction.htm", "005-Durnix/001-Introduction.htm", false},
        {"My%20Pages/A%26B.htm", "My Pages/A&B.htm", false},
        {"My Pages/A&B.htm", "My Pages/A&B.htm", false},
        {"missing/page.htm", "missing/page.htm", false}, // formed, need not exist
        {"005-Durnix/", nullptr, false},                 // the last name forms nothing
        {"../outside.htm", nullptr, true},               // ".." leaves nothing on the way
        {"005-Durnix//x.htm", nullptr, true},
    };
    HelpTree tree;
    tree.copyBook();
    const FolderItem help = tree.at(QStringLiteral("Help"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        const HelpBook::PageLookup lookup = HelpBook::followPagePath(help, QString::fromLatin1(c.source));
        // Without an expected item the result must equal an empty FolderItem. The expected items
        // are named by their plain, decoded names.
        EXPECT_EQ(lookup.item, c.item ? tree.page(QString::fromLatin1(c.item)) : FolderItem());
        EXPECT_EQ(lookup.brokeOff, c.brokeOff);
    }
}

TEST(HelpBook, OnlyFilesInsideTheHelpFolderBelongToTheBook)
{
    HelpTree tree;
    tree.copyBook();
    // The link lies in the help folder by its path but leads to a file outside it. It must not
    // count as part of the book, so comparing the paths alone would not be enough.
    QFile::link(tree.at(QStringLiteral("outside.htm")).AbsolutePath(),
                tree.page(QStringLiteral("linked.htm")).AbsolutePath());
    const FolderItem help = tree.at(QStringLiteral("Help"));
    const FolderItem intro = tree.page(QStringLiteral("005-Durnix/001-Introduction.htm"));
    EXPECT_TRUE(HelpBook::liesInside(help, intro));
    EXPECT_FALSE(HelpBook::liesInside(help, tree.at(QStringLiteral("outside.htm"))));
    EXPECT_FALSE(HelpBook::liesInside(help, tree.page(QStringLiteral("linked.htm"))));
    // The folder does not lie inside itself; only what is below it does.
    EXPECT_FALSE(HelpBook::liesInside(help, help));
    EXPECT_EQ(HelpBook::relativePath(help, intro), QStringLiteral("005-Durnix/001-Introduction.htm"));
    EXPECT_EQ(HelpBook::relativePath(help, tree.page(QStringLiteral("My Pages/A&B.htm"))),
              QStringLiteral("My Pages/A&B.htm"));
    // An empty path is the answer for a file that is not in the book.
    EXPECT_EQ(HelpBook::relativePath(help, tree.at(QStringLiteral("outside.htm"))), QString());
}
