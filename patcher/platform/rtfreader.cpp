#include "rtfreader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace sefrin {

namespace {

constexpr int kMinHalfPoints = 2;       // 1 point
constexpr int kMaxHalfPoints = 2 * 288; // the largest size a font panel offers
constexpr int kMaxFallbackLength = 255;
constexpr std::size_t kMaxWordLetters = 32; // longer words are nobody's, and do nothing

// Windows code page 1252 from 0x80 to 0x9f; the rest of its upper half is Latin-1. Its five
// unassigned bytes read as the replacement character.
constexpr std::array<char16_t, 32> kCp1252From80 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char16_t fromCp1252(quint8 byte)
{
    return byte >= 0x80 && byte < 0xa0 ? kCp1252From80[byte - 0x80] : char16_t(byte);
}

// Destinations that hold no text to show (those marked \* are skipped whatever their name).
constexpr auto kSkippedDestinations = std::to_array<std::string_view>({
    "fonttbl", "stylesheet", "info", "pict", "nonshppict", "header", "headerl", "headerr",
    "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "object",
    "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata",
    "colorschememapping", "datastore", "latentstyles", "NeXTGraphic",
});

// An attachment of an RTFD document: its group, and the placeholder character after it in the
// enclosing group, are left out.
constexpr std::string_view kAttachment = "NeXTGraphic";

constexpr auto kParagraphEnds = std::to_array<std::string_view>({"par", "sect", "page", "row"});

struct SpecialCharacter {
    std::string_view word;
    char16_t character;
};
constexpr auto kSpecialCharacters = std::to_array<SpecialCharacter>({
    {"tab", u'\t'},
    {"cell", u'\t'},
    {"line", u'\n'},
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"emspace", 0x2003},
    {"enspace", 0x2002},
    {"bullet", 0x2022},
    {"lquote", 0x2018},
    {"rquote", 0x2019},
    {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
});

constexpr auto kUnderlines = std::to_array<std::string_view>({
    "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulth", "ulw", "ulwave",
});

template <std::size_t N>
bool among(std::string_view word, const std::array<std::string_view, N> &words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

enum class Destination {
    Text,       // shown
    ColorTable, // the colour table being read
    Skipped,    // nothing in it is shown
};

// What a group starts with and restores when it closes.
struct GroupState {
    TextStyle style;
    int fallbackLength = 1; // the characters after \uN that stand in for it (\ucN)
    Destination destination = Destination::Text;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class RtfParser {
public:
    explicit RtfParser(const QByteArray &bytes) : m_bytes(bytes) {}

    std::optional<RichDocument> parse()
    {
        if (m_bytes.size() > kMaxRtfBytes || !m_bytes.startsWith("{\\rtf"))
            return std::nullopt;
        while (m_at < m_bytes.size()) {
            const char c = m_bytes[m_at++];
            if (c == '{') {
                if (!openGroup())
                    return std::nullopt;
            } else if (c == '}') {
                closeGroup();
                if (m_saved.empty())
                    break; // the document's group has closed
            } else if (c == '\\') {
                readControl();
            } else if (c != '\r' && c != '\n') {
                textByte(quint8(c));
            }
        }
        if (!m_paragraph.runs.isEmpty())
            m_document.paragraphs.append(m_paragraph);
        return m_document;
    }

private:
    bool openGroup()
    {
        m_fallbackLeft = 0;
        m_ignorableNext = false;
        if (m_saved.size() >= std::size_t(kMaxRtfGroupDepth))
            return false;
        m_saved.push_back(m_state);
        return true;
    }

    void closeGroup()
    {
        m_fallbackLeft = 0;
        m_ignorableNext = false;
        if (m_saved.empty())
            return;
        m_state = m_saved.back();
        m_saved.pop_back();
    }

    // After a backslash: a control word (letters, an optional signed number, an optional
    // space) or a control symbol (any other one character).
    void readControl()
    {
        if (m_at >= m_bytes.size())
            return;
        if (!isLetter(m_bytes[m_at])) {
            controlSymbol(m_bytes[m_at++]);
            return;
        }
        const qsizetype start = m_at;
        while (m_at < m_bytes.size() && isLetter(m_bytes[m_at]))
            ++m_at;
        const std::size_t letters = std::size_t(m_at - start);
        const std::string_view word = letters <= kMaxWordLetters
            ? std::string_view(m_bytes.constData() + start, letters)
            : std::string_view();
        const std::optional<int> parameter = readParameter();
        if (m_at < m_bytes.size() && m_bytes[m_at] == ' ')
            ++m_at;
        controlWord(word, parameter);
    }

    // A signed decimal number, saturated to the range of int.
    std::optional<int> readParameter()
    {
        const bool negative = m_at + 1 < m_bytes.size() && m_bytes[m_at] == '-'
            && isDigit(m_bytes[m_at + 1]);
        if (negative)
            ++m_at;
        if (m_at >= m_bytes.size() || !isDigit(m_bytes[m_at]))
            return std::nullopt;
        constexpr qint64 kLimit = std::numeric_limits<int>::max();
        qint64 value = 0;
        while (m_at < m_bytes.size() && isDigit(m_bytes[m_at]))
            value = std::min(kLimit, value * 10 + (m_bytes[m_at++] - '0'));
        return int(negative ? -value : value);
    }

    void controlSymbol(char symbol)
    {
        if (symbol == '\'') {
            readHexCharacter();
            return;
        }
        if (skipsFallback())
            return;
        switch (symbol) {
        case '*':
            m_ignorableNext = true;
            break;
        case '\\':
        case '{':
        case '}':
            character(char16_t(symbol));
            break;
        case '~':
            character(0x00A0); // no-break space
            break;
        case '_':
            character(0x2011); // no-break hyphen
            break;
        case '\r':
        case '\n':
            endParagraph();
            break;
        default:
            break; // optional hyphens, index marks and the like show nothing
        }
    }

    // \'hh: one byte of code page 1252.
    void readHexCharacter()
    {
        const int high = m_at < m_bytes.size() ? hexValue(m_bytes[m_at]) : -1;
        const int low = m_at + 1 < m_bytes.size() ? hexValue(m_bytes[m_at + 1]) : -1;
        if (high < 0 || low < 0)
            return;
        m_at += 2;
        if (!skipsFallback())
            character(fromCp1252(quint8(high * 16 + low)));
    }

    void controlWord(std::string_view word, std::optional<int> parameter)
    {
        if (word == "bin") {
            skipBinary(parameter.value_or(0));
            skipsFallback();
            return;
        }
        if (skipsFallback())
            return;
        if (std::exchange(m_ignorableNext, false)) {
            m_state.destination = Destination::Skipped;
            return;
        }
        if (m_state.destination == Destination::Skipped)
            return;
        if (among(word, kSkippedDestinations)) {
            skipDestination(word);
            return;
        }
        if (word == "colortbl") {
            m_state.destination = Destination::ColorTable;
            m_colors.clear();
            m_pendingColor.reset();
            return;
        }
        if (m_state.destination == Destination::ColorTable)
            colorComponent(word, parameter);
        else
            textControl(word, parameter);
    }

    void skipBinary(int length)
    {
        m_at += std::min<qsizetype>(std::max(length, 0), m_bytes.size() - m_at);
    }

    void skipDestination(std::string_view word)
    {
        m_state.destination = Destination::Skipped;
        // An attachment sits in a group of its own followed by its placeholder character; that
        // enclosing group goes too, unless it is the document itself.
        if (word == kAttachment && m_saved.size() >= 3)
            m_saved.back().destination = Destination::Skipped;
    }

    void colorComponent(std::string_view word, std::optional<int> parameter)
    {
        const quint8 value = quint8(std::clamp(parameter.value_or(0), 0, 255));
        if (word != "red" && word != "green" && word != "blue")
            return;
        RgbColor &color = m_pendingColor ? *m_pendingColor : m_pendingColor.emplace();
        if (word == "red")
            color.red = value;
        else if (word == "green")
            color.green = value;
        else
            color.blue = value;
    }

    void textControl(std::string_view word, std::optional<int> parameter)
    {
        TextStyle &style = m_state.style;
        const bool on = parameter.value_or(1) != 0;
        if (word == "u" && parameter) {
            unicodeCharacter(*parameter);
        } else if (word == "uc") {
            m_state.fallbackLength = std::clamp(parameter.value_or(1), 0, kMaxFallbackLength);
        } else if (among(word, kParagraphEnds)) {
            endParagraph();
        } else if (word == "plain") {
            style = TextStyle();
        } else if (word == "b") {
            style.bold = on;
        } else if (word == "i") {
            style.italic = on;
        } else if (among(word, kUnderlines)) {
            style.underline = on;
        } else if (word == "ulnone") {
            style.underline = false;
        } else if (word == "fs") {
            style.halfPoints = std::clamp(parameter.value_or(TextStyle::kDefaultHalfPoints),
                                          kMinHalfPoints, kMaxHalfPoints);
        } else if (word == "cf") {
            style.color = colorAt(parameter.value_or(0));
        } else {
            specialCharacter(word);
        }
    }

    // \uN takes a signed 16-bit number; its fallback characters follow.
    void unicodeCharacter(int value)
    {
        const int unit = value < 0 ? value + 0x10000 : value;
        character(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : char16_t(0xFFFD));
        m_fallbackLeft = m_state.fallbackLength;
    }

    void specialCharacter(std::string_view word)
    {
        for (const SpecialCharacter &special : kSpecialCharacters) {
            if (special.word == word) {
                character(special.character);
                return;
            }
        }
    }

    std::optional<RgbColor> colorAt(int index) const
    {
        if (index < 0 || index >= m_colors.size())
            return std::nullopt;
        return m_colors[index];
    }

    void textByte(quint8 byte)
    {
        if (skipsFallback())
            return;
        if (byte >= 0x20 || byte == '\t')
            character(fromCp1252(byte));
    }

    // Whether this character is one of the fallback characters of the last \uN.
    bool skipsFallback()
    {
        if (m_fallbackLeft == 0)
            return false;
        --m_fallbackLeft;
        return true;
    }

    void character(char16_t c)
    {
        if (m_state.destination == Destination::ColorTable && c == u';') {
            m_colors.append(m_pendingColor);
            m_pendingColor.reset();
        } else if (m_state.destination == Destination::Text) {
            appendText(c);
        }
    }

    void appendText(char16_t c)
    {
        QList<TextRun> &runs = m_paragraph.runs;
        if (runs.isEmpty() || runs.last().style != m_state.style)
            runs.append(TextRun{QString(), m_state.style});
        runs.last().text += QChar(c);
    }

    void endParagraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        m_document.paragraphs.append(m_paragraph);
        m_paragraph = RichParagraph();
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    GroupState m_state;
    std::vector<GroupState> m_saved; // the states of the enclosing groups, innermost last
    int m_fallbackLeft = 0;          // fallback characters of the last \uN still to skip
    bool m_ignorableNext = false;    // after \*: the next control word begins a skipped group
    QList<std::optional<RgbColor>> m_colors; // the colour table; none: the automatic colour
    std::optional<RgbColor> m_pendingColor;  // the table entry being read
    RichParagraph m_paragraph;
    RichDocument m_document;
};

} // namespace

std::optional<RichDocument> readRtf(const QByteArray &bytes)
{
    return RtfParser(bytes).parse();
}

} // namespace sefrin
