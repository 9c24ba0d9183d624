// The RTF reader: text and paragraphs through escapes, code page 1252, \u with its fallback and
// the destinations it skips; styles and colours; a description as a text editor saves it; and
// the bounds that keep hostile input small.

#include "rtfreader.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sefrin {
namespace {

// A refused document gives a marker text and not an empty list, so that a failed case shows
// whether the reader refused the input or read it without finding paragraphs.
QStringList paragraphsOf(const QByteArray &rtf)
{
    const std::optional<RichDocument> document = readRtf(rtf);
    if (!document)
        return {QStringLiteral("(not read)")};
    QStringList texts;
    for (const RichParagraph &paragraph : document->paragraphs)
        texts << paragraph.text();
    return texts;
}

// Sizes are in half points, as in \fs, so the default 24 is 12 point, the size of text for which
// no \fs was given.
TextStyle styled(bool bold, bool italic, bool underline, int halfPoints = 24,
                 std::optional<RgbColor> color = std::nullopt)
{
    return {bold, italic, underline, halfPoints, color};
}

TEST(RtfReader, ReadsTextAndParagraphs)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        QStringList paragraphs;
    } const cases[] = {
        {"paragraphs", "{\\rtf1 Hello\\par World}", {"Hello", "World"}},
        {"empty paragraphs are kept", "{\\rtf1 a\\par\\par b\\par}", {"a", "", "b"}},
        {"a backslash before a line end ends a paragraph", "{\\rtf1 a\\\nb}", {"a", "b"}},
        {"line ends in the text are not text", "{\\rtf1 a\r\nb\nc}", {"abc"}},
        {"one space ends a control word", "{\\rtf1\\b Bold\\b0  two}", {"Bold two"}},
        {"escaped symbols", "{\\rtf1 \\\\ \\{ \\}\\~\\_\\-x}", {"\\ { }\u00a0\u2011x"}},
        {"code page 1252", "{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94 \\'81}",
         {"caf\u00e9 \u20ac \u201cq\u201d \ufffd"}},
        {"a broken hex escape", "{\\rtf1 a\\'zzb\\'4}", {"azzb4"}},
        {"\\u skips one fallback by default", "{\\rtf1 \\u233?t\\u233\\'e9}", {"\u00e9t\u00e9"}},
        {"\\uc sets the fallback's length", "{\\rtf1\\uc2 \\u8364 EUx\\uc0 \\u8364 y}", {"\u20acx\u20acy"}},
        {"a group's end stops the fallback", "{\\rtf1\\uc3 {\\u233 a}bc}", {"\u00e9bc"}},
        {"\\uc lasts to the group's end", "{\\rtf1{\\uc0 \\u233 a}\\u233 bc}", {"\u00e9a\u00e9c"}},
        {"negative \\u and surrogates", "{\\rtf1 \\u-10179?\\u-8704?\\u-3?}", {"\U0001F600\ufffd"}},
        {"\\u out of range", "{\\rtf1 \\u99999?\\u-99999?}", {"\ufffd\ufffd"}},
        {"special characters", "{\\rtf1 a\\tab b\\line c\\emdash\\endash\\bullet\\lquote\\rquote"
                               "\\ldblquote\\rdblquote}",
         {"a\tb\nc\u2014\u2013\u2022\u2018\u2019\u201c\u201d"}},
        {"tables", "{\\rtf1 a\\cell b\\cell\\row c}", {"a\tb\t", "c"}},
        {"tables of fonts, styles, information", "{\\rtf1{\\fonttbl{\\f0 Helvetica;}}"
                                                 "{\\stylesheet{\\s1 Heading;}}{\\info{\\title T}}x}",
         {"x"}},
        {"groups marked \\*", "{\\rtf1{\\*\\generator Writer;}{\\*\\unknown{text}}x}", {"x"}},
        {"pictures and their binary data", "{\\rtf1 a{\\pict\\pngblip 89504e47}{\\pict\\bin5 }}{}x}b}",
         {"ab"}},
        {"a picture in a \\* group", "{\\rtf1 a{\\*\\shppict{\\pict 00}}{\\nonshppict{\\pict 00}}b}",
         {"ab"}},
        {"headers and footers", "{\\rtf1{\\header Page\\par}{\\footer 1}x\\par}", {"x"}},
        {"a field shows its result", "{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}"
                                     "{\\fldrslt link}}}",
         {"link"}},
        {"an attachment and its placeholder", "{\\rtf1 a{{\\NeXTGraphic p.png \\width9\n}\\'ac}b}",
         {"ab"}},
        {"an attachment straight in the document", "{\\rtf1 a{\\NeXTGraphic p.png}b}", {"ab"}},
        {"a \\bin longer than the input", "{\\rtf1 a\\par\\bin999 xyz", {"a"}},
        {"unclosed groups end with the input", "{\\rtf1 open{\\b bold", {"openbold"}},
        {"nothing after the document", "{\\rtf1 a}b\\par c", {"a"}},
        {"a very long control word", "{\\rtf1 a\\" + QByteArray(100, 'b') + " c}", {"ac"}},
        {"control characters", "{\\rtf1 a\tb\x01\x7f" "c}", {"a\tb\x7f" "c"}},
    };
    // A \par ends a paragraph and does not start one, so a \par at the very end adds no empty
    // paragraph, while two in a row keep the one between them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paragraphsOf(c.rtf), c.paragraphs);
    }
}

TEST(RtfReader, KeepsStylesAndColoursPerRun)
{
    const std::optional<RichDocument> document = readRtf(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "plain {\\b bold {\\i both}}\\ul under\\ulnone\\fs48 big\\fs99999999999 huge\\fs-3 tiny"
        "\\fs24\\cf1 red\\cf2 blue\\cf9 none\\cf1\\b\\i\\ul\\plain reset}");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->paragraphs.size(), 1);
    const RgbColor red{255, 0, 0};
    const RgbColor blue{0, 0, 255};
    const QList<TextRun> expected = {
        {QStringLiteral("plain "), styled(false, false, false)},
        {QStringLiteral("bold "), styled(true, false, false)},
        {QStringLiteral("both"), styled(true, true, false)},
        {QStringLiteral("under"), styled(false, false, true)},
        {QStringLiteral("big"), styled(false, false, false, 48)},
        {QStringLiteral("huge"), styled(false, false, false, 576)}, // sizes are bounded
        {QStringLiteral("tiny"), styled(false, false, false, 2)},
        {QStringLiteral("red"), styled(false, false, false, 24, red)},
        {QStringLiteral("blue"), styled(false, false, false, 24, blue)},
        // Beyond the colour table, then everything undone by \plain: one style, one run.
        {QStringLiteral("nonereset"), styled(false, false, false)},
    };
    EXPECT_EQ(document->paragraphs[0].runs, expected);
}

TEST(RtfReader, ReadsADescriptionAsATextEditorSavesIt)
{
    // The path is joined at compile time: DURNIX_TEST_FIXTURES must be defined as a string
    // literal, or the two literals do not merge.
    QFile file(QStringLiteral(DURNIX_TEST_FIXTURES "/Description.rtfd/TXT.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    EXPECT_EQ(paragraphsOf(rtf), (QStringList{
                         "Durnix 1.1 update",
                         "",
                         "This package brings Durnix 1.0 up to 1.1. Drop the application on the "
                         "window, or choose it with Select Durnix.",
                         "",
                         "", // the paragraph of the picture
                         "Quit Durnix before updating.",
                         "",
                         "What changed",
                         "\u2022 Faster inversion",
                         "\u2022 The EM31 label keeps its digits",
                         "Caf\u00e9 \u20ac5 \u2013 \u201cquoted\u201d",
                     }));
    const std::optional<RichDocument> document = readRtf(rtf);
    ASSERT_TRUE(document);
    const QList<RichParagraph> &paragraphs = document->paragraphs;
    // The indexes follow the list above, empty paragraphs included: 0 is the title, in 36 half
    // points or 18 point, 2 the introduction, 5 the red warning and 7 the underlined heading. In
    // paragraph 2, run 1 is the italic button name, after the plain text before it.
    EXPECT_EQ(paragraphs[0].runs.first().style, styled(true, false, false, 36));
    EXPECT_EQ(paragraphs[2].runs[1], (TextRun{QStringLiteral("Select Durnix"), styled(false, true, false)}));
    EXPECT_EQ(paragraphs[5].runs.first().style.color, (RgbColor{196, 26, 22}));
    EXPECT_TRUE(paragraphs[7].runs.first().style.underline);
}

TEST(RtfReader, RefusesWhatIsNotRtfOrGoesBeyondItsBounds)
{
    // The document's own group counts as the first level, so depth - 1 braces follow it: nested(3)
    // is "{\rtf1{{x}}}".
    const auto nested = [](int depth) {
        return "{\\rtf1" + QByteArray(depth - 1, '{') + 'x' + QByteArray(depth, '}');
    };
    EXPECT_FALSE(readRtf(QByteArray()));
    EXPECT_FALSE(readRtf("plain text"));
    // The signature must be the first thing in the input; even one space before it is refused.
    EXPECT_FALSE(readRtf(" {\\rtf1 x}"));
    // The opening takes seven bytes and the closing brace one, so this input is eight bytes over
    // the bound.
    EXPECT_FALSE(readRtf("{\\rtf1 " + QByteArray(kMaxRtfBytes, 'x') + '}'));
    // The deepest nesting allowed is still read and one level more is refused, which pins the
    // bound from both sides.
    EXPECT_EQ(paragraphsOf(nested(kMaxRtfGroupDepth)), QStringList{"x"});
    EXPECT_FALSE(readRtf(nested(kMaxRtfGroupDepth + 1)));
    // Depth is counted inside skipped groups too.
    EXPECT_FALSE(readRtf("{\\rtf1{\\*\\x" + QByteArray(kMaxRtfGroupDepth, '{')));
}

} // namespace
} // namespace sefrin
