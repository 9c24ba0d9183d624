#include "rtfwriter.h"

namespace sefrin {

namespace {

// The colours in first use, as the colour table lists them after its automatic entry 0.
QList<RgbColor> colorsUsed(const QList<ColoredLine> &lines)
{
    QList<RgbColor> colors;
    for (const ColoredLine &line : lines) {
        if (line.color && !colors.contains(*line.color))
            colors.append(*line.color);
    }
    return colors;
}

QByteArray colorTable(const QList<RgbColor> &colors)
{
    QByteArray table = "{\\colortbl;";
    for (const RgbColor &color : colors)
        table += "\\red" + QByteArray::number(color.red) + "\\green" + QByteArray::number(color.green)
            + "\\blue" + QByteArray::number(color.blue) + ';';
    return table + "}\n";
}

// \uN takes a signed 16-bit number.
QByteArray unicodeEscape(char16_t unit)
{
    return "\\u" + QByteArray::number(qint16(unit)) + '?';
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue; // the line break is the "\n" that follows
        } else if (unit == u'\n' || unit == u'\r') {
            out += "\\line ";
        } else if (unit >= 0x20 && unit < 0x7f) {
            out += char(unit);
        } else {
            out += unicodeEscape(unit);
        }
    }
    return out;
}

} // namespace

QByteArray writeRtf(const QList<ColoredLine> &lines)
{
    const QList<RgbColor> colors = colorsUsed(lines);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}}\n";
    rtf += colorTable(colors);
    rtf += "\\pard\\plain\\f0\\fs" + QByteArray::number(TextStyle::kDefaultHalfPoints) + '\n';
    for (const ColoredLine &line : lines) {
        const qsizetype index = line.color ? colors.indexOf(*line.color) + 1 : 0;
        rtf += "\\cf" + QByteArray::number(index) + ' ' + escaped(line.text) + "\\par\n";
    }
    return rtf + "}\n";
}

} // namespace sefrin
