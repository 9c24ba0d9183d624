/*
 * Builds the bracketed SHA1 text from raw bytes, and compares the normal form of such a text with
 * plain hexadecimal digits.
 */
#include "digesttext.h"

#include <QStringList>

namespace sefrin {

namespace {

constexpr int kSHA1Bytes = 20;
constexpr int kGroupDigits = 8;

} // namespace

QString sha1Text(const QByteArray &digest)
{
    if (digest.size() != kSHA1Bytes)
        return QString();
    const QString hex = QString::fromLatin1(digest.toHex());
    QStringList groups;
    for (qsizetype at = 0; at < hex.size(); at += kGroupDigits)
        groups << hex.mid(at, kGroupDigits);
    return u'<' + groups.join(u' ') + u'>';
}

QString getValidSHA1FromSHA1Data(const QString &text)
{
    const QString compact = QString(text).remove(u' ');
    if (compact.size() < 2)
        return QString();
    // A 46-character text loses its 4 blanks and then its two brackets, which leaves the 40 digits
    // that are compared.
    return compact.mid(1, compact.size() - 2);
}

bool sha1TextMatches(const QString &packageText, const QString &digestHex)
{
    const QString normal = getValidSHA1FromSHA1Data(packageText);
    return !normal.isEmpty() && normal == digestHex;
}

} // namespace sefrin
