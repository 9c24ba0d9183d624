// The run log saved as RTF: its exact form, what is escaped, and that the reader gives the
// lines back with their colours.

#include "rtfreader.h"
#include "rtfwriter.h"

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// The writer gives a line one colour, so the first run speaks for the whole paragraph. A paragraph
// without runs has no place to keep a colour: a coloured empty line would read back without one,
// and the cases that compare lines read back have none.
std::optional<RgbColor> colorOf(const RichParagraph &paragraph)
{
    return paragraph.runs.isEmpty() ? std::nullopt : paragraph.runs.first().style.color;
}

QList<ColoredLine> readBack(const QByteArray &rtf)
{
    const std::optional<RichDocument> document = readRtf(rtf);
    if (!document)
        return {};
    QList<ColoredLine> lines;
    for (const RichParagraph &paragraph : document->paragraphs)
        lines.append({paragraph.text(), colorOf(paragraph)});
    return lines;
}

TEST(RtfWriter, WritesAColourTableAndOneParagraphPerLine)
{
    const QList<ColoredLine> log = {
        {QStringLiteral("Examining files"), std::nullopt},
        {QStringLiteral("Bad \\ {x}"), LogColors::kRed},
        {QStringLiteral("caf\u00e9 \u2713 \U0001F600"), LogColors::kSuccess},
        {QStringLiteral("tab\there\nnext"), LogColors::kRed},
        {QString(), LogColors::kBlack},
    };
    EXPECT_EQ(writeRtf(log),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                         "{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}}\n"
                         "{\\colortbl;\\red255\\green0\\blue0;\\red71\\green143\\blue102;"
                         "\\red0\\green0\\blue0;}\n"
                         "\\pard\\plain\\f0\\fs24\n"
                         "\\cf0 Examining files\\par\n"
                         "\\cf1 Bad \\\\ \\{x\\}\\par\n"
                         "\\cf2 caf\\u233? \\u10003? \\u-10179?\\u-8704?\\par\n"
                         "\\cf1 tab\\tab here\\line next\\par\n"
                         "\\cf3 \\par\n"
                         "}\n"));
}

TEST(RtfWriter, ASavedLogReadsBackWithItsColours)
{
    struct Case {
        const char *name;
        QList<ColoredLine> lines;
    } const cases[] = {
        {"no lines", {}},
        {"the three colours and none",
         {{QStringLiteral("Patch 1 applied"), LogColors::kSuccess},
          {QStringLiteral("SHA1 mismatch: /Contents/MacOS/App"), LogColors::kRed},
          {QStringLiteral("Examining"), LogColors::kBlack},
          {QStringLiteral("plain"), std::nullopt},
          {QStringLiteral("red again"), LogColors::kRed}}},
        {"spaces where a control word ends",
         {{QStringLiteral("  two leading"), LogColors::kRed},
          {QStringLiteral("\t tab then space"), std::nullopt}}},
        {"what must be escaped",
         {{QStringLiteral("C:\\path\\{braces}\\u123 \\par"), LogColors::kRed}}},
        {"beyond ASCII, digits after it",
         {{QStringLiteral("\u00e9t\u00e9 2024 \u00fc1 \u20ac5 \U0001F600!"), LogColors::kSuccess},
          {QStringLiteral("\x01" "control\x7f"), std::nullopt}}},
        {"a line break inside a line", {{QStringLiteral("first\nsecond"), LogColors::kRed}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBack(writeRtf(c.lines)), c.lines);
    }
}

TEST(RtfWriter, EveryLineBreakReadsBackAsOne)
{
    // The pair \r\n counts as one break and a lone \r as one too. They come back as \n, so the
    // result differs from the input and needs its own expectation.
    const QList<ColoredLine> lines = {{QStringLiteral("a\r\nb\rc\nd"), std::nullopt}};
    EXPECT_EQ(readBack(writeRtf(lines)),
              (QList<ColoredLine>{{QStringLiteral("a\nb\nc\nd"), std::nullopt}}));
}

} // namespace
} // namespace sefrin
