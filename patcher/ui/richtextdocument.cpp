#include "richtextdocument.h"

#include <QTextCursor>
#include <QTextDocument>

namespace sefrin {

namespace {

constexpr double kPointsPerHalfPoint = 0.5;

// Starts the next paragraph; the first goes into the document's own first block.
void startParagraph(QTextCursor &cursor, bool first)
{
    if (!first)
        cursor.insertBlock();
}

// A line break inside a text stays inside its paragraph.
void insertText(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    cursor.insertText(QString(text).replace(u'\n', QChar::LineSeparator), format);
}

QTextCharFormat formatOf(const std::optional<RgbColor> &color)
{
    QTextCharFormat format;
    if (color)
        format.setForeground(qColorOf(*color));
    return format;
}

QTextCharFormat formatOf(const TextStyle &style)
{
    QTextCharFormat format = formatOf(style.color);
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setFontPointSize(style.halfPoints * kPointsPerHalfPoint);
    return format;
}

} // namespace

std::optional<RgbColor> rgbOf(TextColour colour)
{
    switch (colour) {
    case TextColour::Black:
        return LogColors::kBlack;
    case TextColour::Red:
        return LogColors::kRed;
    case TextColour::Success:
        return LogColors::kSuccess;
    case TextColour::Default:
        break;
    }
    return std::nullopt;
}

QColor qColorOf(const RgbColor &color)
{
    return QColor(color.red, color.green, color.blue);
}

QList<ColoredLine> coloredLinesOf(const RunLog &log)
{
    QList<ColoredLine> lines;
    lines.reserve(qsizetype(log.lines().size()));
    for (const LogLine &line : log.lines())
        lines.append({line.text, rgbOf(line.colour)});
    return lines;
}

void setLogDocument(QTextDocument &document, const RunLog &log)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const ColoredLine &line : coloredLinesOf(log)) {
        startParagraph(cursor, first);
        first = false;
        insertText(cursor, line.text, formatOf(line.color));
    }
}

void setRichDocument(QTextDocument &document, const RichDocument &rich)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RichParagraph &paragraph : rich.paragraphs) {
        startParagraph(cursor, first);
        first = false;
        for (const TextRun &run : paragraph.runs)
            insertText(cursor, run.text, formatOf(run.style));
    }
}

} // namespace sefrin
