// How deeply a page's elements nest, as the view would build them.
#include "htmlnesting.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// Latin-1 is enough for the markup used here. A count of 0 gives an empty string.
QString repeated(const char *part, int times)
{
    return QString::fromLatin1(part).repeated(times);
}

} // namespace

TEST(HtmlNesting, CountsTheElementsOpenAtOnce)
{
    struct Case
    {
        const char *name;
        QString html;
        // The greatest number of elements open at the same time, not the number left open at the
        // end: in "<div><b><i>x</div><div>y" the first div with b and i makes 3, the closing tag
        // ends all three, and the second div stands at 1, so 3 is kept.
        int depth;
    };
    const Case cases[] = {
        {"a page", QStringLiteral("<html><body><div><p>a <b>b</b></p></div></body></html>"), 5},
        {"text only", QStringLiteral("no markup < here"), 0},
        {"elements in a row", QStringLiteral("<body>") + repeated("<p>x</p>", 1000), 2},
        {"a closing tag closes what it holds", QStringLiteral("<div><b><i>x</div><div>y"), 3},
        {"a closing tag of nothing open", QStringLiteral("</b></div><p>x"), 1},
        {"letter case of the names", QStringLiteral("<DIV><div>x</Div></DIV>"), 2},
        {"elements without content", QStringLiteral("<p>") + repeated("<br><img src=x><hr>", 100), 1},
        {"elements written empty", repeated("<span/>", 100), 0},
        {"a paragraph closes the one before", repeated("<p><b><i>text", 1000), 3},
        {"list items and options", QStringLiteral("<ul>") + repeated("<li>x", 500) + QStringLiteral("<select>") + repeated("<option>y", 500), 4},
        {"cells go into their row, rows into their table",
         QStringLiteral("<table>") + repeated("<tr><td><p>a<td><b>b", 500), 4},
        {"comments, scripts and styles hold no markup",
         QStringLiteral("<!-- <div><div> --><script>if (a<b) x = '<div>';</script><style>p>a{}</style><p>x"), 1},
        {"deep nesting", repeated("<div>", 300) + repeated("</div>", 300), 300},
        {"deep text elements", repeated("<b>", 300), 300},
        {"past the limit", repeated("<div>", 100000), 513},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 512 is the limit of the count: 300 nested elements are counted exactly, while 100000
        // give 513, one more than the limit, which says no more than that it was passed.
        EXPECT_EQ(HtmlNesting::depthOf(c.html, 512), c.depth);
    }
}
