#pragma once

// The run log: one line per event of a run, each a text with at most one attribute, its
// colour. The passes and the fork patcher append to it; the window shows it and saves it as
// RTF. The same colours serve the status line.

#include <QString>

#include <vector>

namespace sefrin {

enum class TextColour {
    Default, // the view's own text colour
    Black,   // the system's standard black
    Red,     // the system's standard red
    Success, // calibrated RGB kSuccessRed, kSuccessGreen, kSuccessBlue, alpha 1
};

inline constexpr double kSuccessRed = 0.28;
inline constexpr double kSuccessGreen = 0.56;
inline constexpr double kSuccessBlue = 0.40;

struct LogLine {
    QString text; // without its line end
    TextColour colour = TextColour::Default;

    friend bool operator==(const LogLine &, const LogLine &) = default;
};

class RunLog {
public:
    void append(const QString &text, TextColour colour) { m_lines.push_back({text, colour}); }
    void clear() { m_lines.clear(); }

    const std::vector<LogLine> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }

private:
    std::vector<LogLine> m_lines;
};

} // namespace sefrin
