// RTF documents: reading ends within bounds, gives no more characters than the input has
// bytes, and what is read, written as a log, reads back the same.

#include "rtfreader.h"
#include "rtfwriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A paragraph as a log line: its text with every line break as "\n" (as the writer keeps
// them) and the colour of its first run.
sefrin::ColoredLine asLine(const sefrin::RichParagraph &paragraph)
{
    QString text = paragraph.text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.isEmpty())
        return {};
    return {text, paragraph.runs.first().style.color};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<sefrin::RichDocument> document = sefrin::readRtf(bytes);
    if (!document)
        return 0;
    QList<sefrin::ColoredLine> lines;
    qsizetype characters = 0;
    for (const sefrin::RichParagraph &paragraph : document->paragraphs) {
        characters += paragraph.text().size();
        lines.append(asLine(paragraph));
    }
    if (characters > bytes.size())
        std::abort();
    const std::optional<sefrin::RichDocument> again = sefrin::readRtf(sefrin::writeRtf(lines));
    if (!again || again->paragraphs.size() != lines.size())
        std::abort();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!(asLine(again->paragraphs[i]) == lines[i]))
            std::abort();
    }
    return 0;
}
