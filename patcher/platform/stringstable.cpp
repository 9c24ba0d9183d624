#include "stringstable.h"

#include "filesystem.h"

#include <optional>

namespace sefrin {

namespace {

QString decodeText(const QByteArray &bytes)
{
    const auto utf16 = [&](qsizetype skip, bool bigEndian) {
        const QByteArray body = bytes.mid(skip);
        QString text(body.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar a = uchar(body[2 * i]);
            const uchar b = uchar(body[2 * i + 1]);
            text[i] = QChar(bigEndian ? ushort(a << 8 | b) : ushort(b << 8 | a));
        }
        return text;
    };
    if (bytes.startsWith("\xFF\xFE"))
        return utf16(2, false);
    if (bytes.startsWith("\xFE\xFF"))
        return utf16(2, true);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)
        return utf16(0, false);
    if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)
        return utf16(0, true);
    return QString::fromUtf8(bytes);
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reads the statements of a strings file one token at a time.
class Reader {
public:
    explicit Reader(const QString &text) : m_text(text) {}

    // Skips blanks and comments; false at the end of the text or in an unclosed comment.
    bool skipSpace()
    {
        while (m_at < m_text.size()) {
            if (m_text[m_at].isSpace()) {
                ++m_at;
            } else if (m_text.mid(m_at, 2) == u"//") {
                const qsizetype end = m_text.indexOf(u'\n', m_at);
                m_at = end < 0 ? m_text.size() : end + 1;
            } else if (m_text.mid(m_at, 2) == u"/*") {
                const qsizetype end = m_text.indexOf(QStringLiteral("*/"), m_at + 2);
                if (end < 0)
                    return false;
                m_at = end + 2;
            } else {
                return true;
            }
        }
        return false;
    }

    bool take(QChar c)
    {
        if (!skipSpace() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }

    // A quoted string with its escapes, or an unquoted word of letters, digits and "_.-".
    std::optional<QString> token()
    {
        if (!skipSpace())
            return std::nullopt;
        if (m_text[m_at] == u'"')
            return quoted();
        const qsizetype start = m_at;
        while (m_at < m_text.size()
               && (m_text[m_at].isLetterOrNumber() || QStringLiteral("_.-$/:").contains(m_text[m_at])))
            ++m_at;
        if (m_at == start)
            return std::nullopt;
        return m_text.mid(start, m_at - start);
    }

private:
    std::optional<QString> quoted()
    {
        QString out;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const QChar c = m_text[m_at];
            if (c == u'"') {
                ++m_at;
                return out;
            }
            if (c != u'\\') {
                out.append(c);
                continue;
            }
            if (++m_at >= m_text.size())
                return std::nullopt;
            out.append(escaped());
        }
        return std::nullopt;
    }

    // The character of the escape whose letter is at m_at; leaves m_at on its last character.
    QString escaped()
    {
        const QChar c = m_text[m_at];
        switch (c.unicode()) {
        case u'n': return QStringLiteral("\n");
        case u't': return QStringLiteral("\t");
        case u'r': return QStringLiteral("\r");
        case u'a': return QStringLiteral("\a");
        case u'b': return QStringLiteral("\b");
        case u'f': return QStringLiteral("\f");
        case u'v': return QStringLiteral("\v");
        case u'U':
        case u'u': {
            int value = 0;
            int digits = 0;
            while (digits < 4 && m_at + 1 < m_text.size() && hexValue(m_text[m_at + 1]) >= 0) {
                value = value * 16 + hexValue(m_text[++m_at]);
                ++digits;
            }
            return digits == 0 ? QString(c) : QString(QChar(char16_t(value)));
        }
        default:
            return QString(c); // \" \\ \' and any other character stand for themselves
        }
    }

    const QString &m_text;
    qsizetype m_at = 0;
};

} // namespace

StringsTable StringsTable::parse(const QByteArray &bytes)
{
    StringsTable table;
    const QString text = decodeText(bytes);
    Reader reader(text);
    while (reader.skipSpace()) {
        const std::optional<QString> key = reader.token();
        if (!key)
            break;
        std::optional<QString> value = key;
        if (reader.take(u'=')) {
            value = reader.token();
            if (!value)
                break;
        }
        if (!reader.take(u';'))
            break;
        table.m_entries.insert(*key, *value);
    }
    return table;
}

QStringList localizedFolders(const QStringList &languages)
{
    QStringList candidates;
    for (const QString &language : languages) {
        const QString name = QString(language).replace(u'-', u'_');
        candidates << name << name.section(u'_', 0, 0);
    }
    candidates << QStringLiteral("en") << QStringLiteral("English") << QStringLiteral("Base");
    QStringList folders;
    for (const QString &language : candidates) {
        if (language.isEmpty() || language.contains(u'/') || language.startsWith(u'.'))
            continue;
        folders << language + QStringLiteral(".lproj");
    }
    return folders;
}

StringsTable StringsTable::load(const FileSystem &fileSystem, const QString &resources,
                                const QStringList &languages)
{
    for (const QString &folder : localizedFolders(languages)) {
        if (const std::optional<QByteArray> bytes = fileSystem.readFileBeneath(
                resources, folder + QStringLiteral("/Localizable.strings"), kMaxBytes))
            return parse(*bytes);
    }
    return {};
}

QString StringsTable::lookup(const QString &key) const
{
    return m_entries.value(key, key);
}

} // namespace sefrin
