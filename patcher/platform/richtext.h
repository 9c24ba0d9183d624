#pragma once

// Styled text in Qt Core types, as Sefrin's RTF writer and reader handle it: the run log (a
// list of lines, each a text with at most one foreground colour) and a document such as the
// package's description (paragraphs of runs, each with bold, italic, underline, a size and at
// most one colour), for the window to show through its own text classes.

#include <QList>
#include <QString>

#include <optional>

namespace sefrin {

struct RgbColor {
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    // The colour of calibrated components from 0 to 1, each rounded to eight bits.
    static constexpr RgbColor fromComponents(double red, double green, double blue)
    {
        return {eightBits(red), eightBits(green), eightBits(blue)};
    }

    friend bool operator==(const RgbColor &, const RgbColor &) = default;

private:
    static constexpr quint8 eightBits(double component) { return quint8(component * 255 + 0.5); }
};

// The colours of the run log's lines.
namespace LogColors {
inline constexpr RgbColor kBlack = RgbColor::fromComponents(0, 0, 0);
inline constexpr RgbColor kRed = RgbColor::fromComponents(1, 0, 0);
inline constexpr RgbColor kSuccess = RgbColor::fromComponents(0.28, 0.56, 0.40);
} // namespace LogColors

// One line of the run log.
struct ColoredLine {
    QString text;
    std::optional<RgbColor> color; // none: the view's own text colour

    friend bool operator==(const ColoredLine &, const ColoredLine &) = default;
};

struct TextStyle {
    static constexpr int kDefaultHalfPoints = 24; // 12 points

    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints; // the font size in half points
    std::optional<RgbColor> color;        // none: the view's own text colour

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// A stretch of text in one style; "\n" in it is a line break inside the paragraph, "\t" a tab.
struct TextRun {
    QString text;
    TextStyle style;

    friend bool operator==(const TextRun &, const TextRun &) = default;
};

struct RichParagraph {
    QList<TextRun> runs; // none for an empty paragraph

    // The paragraph's text without its styles.
    QString text() const;
};

struct RichDocument {
    QList<RichParagraph> paragraphs;
};

} // namespace sefrin
