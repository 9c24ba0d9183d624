// The rules of a style sheet that can style a page, and a page laid out with them just as with
// the whole sheet.
#include "folderitem.h"
#include "pagedocument.h"
#include "pagefiles.h"
#include "stylesheetrules.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

// A rule goes only when each of its selectors names a class or id that the page does not hold as a
// word; whatever cannot be judged that way is kept. Keeping too much costs time, dropping too much
// would change the page. What is kept must match byte for byte.
TEST(StyleSheetRules, KeepsTheRulesThatCanStyleThePageAsWritten)
{
    struct Case
    {
        const char *name;
        const char *sheet;
        const char *page;
        const char *kept;
    };
    // Blanks between rules belong to no rule: with .a dropped from ".a {...} .b {...}" the result
    // starts with the blank before .b. The page is searched for words and not parsed as HTML, so
    // the bare text "x y" is enough to keep .x and .y. A selector needs all its names, so "div.x
    // p.y" goes when only x is there, while a list needs one such selector. After a stray
    // declaration the rest stays, even a rule that would otherwise go.
    const Case cases[] = {
        {"a class the page names", ".a { color: red; }", "<p class=\"a\">x</p>", ".a { color: red; }"},
        {"a class it does not", ".a { color: red; } .b { color: blue; }", "<p class=\"b\">x</p>", " .b { color: blue; }"},
        {"names in any letter case", ".Note {} #Top {}", "<p class=note id=TOP>", ".Note {} #Top {}"},
        {"a word of the page, not part of one", ".c1 {} .c12 {}", "<p class=\"c12x c1\">", ".c1 {} "},
        {"numeric references spell a name", ".a_b {}", "<p class=\"a&#95;b\">", ".a_b {}"},
        {"every name of a selector", "div.x p.y {}", "<div class=x><p>", ""},
        {"one selector of a list is enough", ".none, .x {}", "<p class=x>", ".none, .x {}"},
        {"rules without names stay", "p {} td, th > b {} * {} a:hover {}", "", "p {} td, th > b {} * {} a:hover {}"},
        {"an id", "#nav { } #other { }", "<div id=nav>", "#nav { } "},
        {"pseudo-classes ask for nothing more", ".x:hover {} .y::first-line {}", "x y", ".x:hover {} .y::first-line {}"},
        {"attribute selectors stay", "[class~=none] {} .none[title] {}", "", "[class~=none] {} .none[title] {}"},
        {"functions stay", ".x:not(.none) {} .none:not(p) {}", "x", ".x:not(.none) {} .none:not(p) {}"},
        {"escapes stay", ".a\\:b {}", "", ".a\\:b {}"},
        {"names beyond ASCII stay", ".caf\xc3\xa9 {}", "", ".caf\xc3\xa9 {}"},
        {"comments and at-rules stay", "/* { */ @import url(x.css); .none {} @font-face { font-family: X; }",
         "", "/* { */ @import url(x.css);  @font-face { font-family: X; }"},
        {"rules inside @media go too", "@media print { .none { x: 1 } .a { y: 2 } }", "a",
         "@media print {  .a { y: 2 } }"},
        {"strings with braces", ".none { content: \"}\"; } .a { content: '{'; }", "a", " .a { content: '{'; }"},
        {"what does not read as rules stays", ".none {} color: red; .none {}", "", " color: red; .none {}"},
        {"a block that does not end stays", ".none {} .x { color: red", "", " .x { color: red"},
        {"a comment that does not end", ".none {} /* .x {}", "", " /* .x {}"},
        {"an empty sheet", "", "x", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is handed over and compared as bytes, while the page is decoded to text first.
        EXPECT_EQ(StyleSheetRules::forPage(QByteArray(c.sheet), QString::fromUtf8(c.page)), QByteArray(c.kept));
    }
}

namespace {

// A document whose style sheet is the whole sheet, as the view laid pages out before.
class WholeSheetDocument : public QTextDocument
{
public:
    explicit WholeSheetDocument(QByteArray sheet) : m_sheet(std::move(sheet)) {}

protected:
    // QTextDocument calls this while setHtml reads a page with a linked sheet. The address is
    // ignored, so any link gets this one sheet, and other kinds of resource come back empty.
    QVariant loadResource(int type, const QUrl &) override
    {
        return type == StyleSheetResource ? m_sheet : QByteArray();
    }

private:
    const QByteArray m_sheet;
};

// Every block and every fragment of text with all its formats, and the frames' formats.
QStringList formatsOf(const QTextDocument &document)
{
    // Flattens the document into lines, so that two documents compare as plain lists and a
    // mismatch can be read in the test output. Properties come from a QMap, ordered by their
    // number, so equal formats give equal lines.
    QStringList shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        shown << QStringLiteral("block %1").arg(block.text());
        for (const auto &[id, value] : block.blockFormat().properties().asKeyValueRange())
            shown << QStringLiteral("  %1=%2").arg(id).arg(value.toString());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            shown << QStringLiteral("  text %1").arg(it.fragment().text());
            const QMap<int, QVariant> properties = it.fragment().charFormat().properties();
            for (const auto &[id, value] : properties.asKeyValueRange())
                shown << QStringLiteral("    %1=%2").arg(id).arg(value.toString());
        }
    }
    // Tables are frames as well, so the table's format is included. Only direct children of the
    // root frame are visited, which covers a page whose one table is not nested.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        for (const auto &[id, value] : frame->frameFormat().properties().asKeyValueRange())
            shown << QStringLiteral("frame %1=%2").arg(id).arg(value.toString());
    return shown;
}

} // namespace

// A page of a book made by a writing tool: a sheet of many classes, of which the page uses a few,
// with descendant and grouped selectors, ids, pseudo-classes and a block of rules for print.
TEST(PageDocument, LaysAPageOutAsTheWholeStyleSheetWould)
{
    QByteArray sheet = "body { font-size: 12pt; } p { margin-top: 4px; } h1 { color: #1f3f6f; }\n"
                       "a:hover { color: red; } div.section p { text-indent: 12px; } #footer { font-size: 8pt; }\n"
                       "@media print { .c1 { color: black; } }\n";
    // Sixty classes with two rules each. For c = 5 the first is ".c5 { color: #10703f;
    // margin-left: 5px; }"; the largest colour, at c = 59, is 13d0e1, so the number always has the
    // six digits a colour needs.
    for (int c = 0; c < 60; ++c) {
        const QByteArray name = "c" + QByteArray::number(c);
        sheet += "." + name + " { color: #" + QByteArray::number(0x102030 + c * 4099, 16) + "; margin-left: "
            + QByteArray::number(c % 7) + "px; }\n";
        sheet += "div.section p." + name + " span, td." + name + " { font-weight: bold; }\n";
    }
    // Of the sixty classes the page uses c3, c5, c7, c9 and c11. The last is written "c&#49;1",
    // where the reference stands for the digit 1; if it were not decoded, the rules for c11 would
    // be dropped and that paragraph would lose its margin.
    const QString page = QStringLiteral(
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"book.css\"></head><body>"
        "<h1 class=\"c3\">Title</h1><div class=\"section\"><p class=\"c5 c7\">One <span>two</span> "
        "<a href=\"x.htm\" class=\"c9\">link</a></p><p class=\"c&#49;1\">Eleven</p></div>"
        "<table><tr><td class=\"c5\">cell</td><td>plain</td></tr></table>"
        "<p id=\"footer\">The end</p></body></html>");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("book.css")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sheet);
    // Closed before the document is made, so that the whole sheet is on disk when the page's link
    // is followed.
    file.close();
    // Only the sheet is written, not page.htm: the address serves as the base from which
    // "book.css" is resolved.
    const QUrl address = QUrl::fromLocalFile(folder.filePath(QStringLiteral("page.htm")));

    PageDocument pruned(PageFiles(FolderItem(folder.path())), address, QFont());
    pruned.setPage(page);
    WholeSheetDocument whole(sheet);
    // Both documents get the same default font, so a difference can come only from the sheets.
    whole.setDefaultFont(QFont());
    whole.setHtml(page);
    EXPECT_EQ(formatsOf(pruned), formatsOf(whole));
    // Without this, keeping the whole sheet would pass as well. Five classes of sixty are about a
    // twelfth of the rules, which leaves room below a fifth for the rules without class names.
    EXPECT_LT(StyleSheetRules::forPage(sheet, page).size(), sheet.size() / 5);
}
