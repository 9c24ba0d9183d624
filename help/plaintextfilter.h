#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A first look at a page's bytes for a search: whether the page's plain text can hold the
// query at all. The plain text keeps every character of the page that is no markup and no
// character reference as it stands, and what it puts in place of markup and references is a
// space or a character of the reference table; a letter of the query, in any case, can only
// come from a page's own byte of that letter. So every stretch of the query made of such
// characters stands in the bytes of every page that holds the query, in some letter case; a
// page that lacks one need not be decoded and converted. The look holds for pages whose
// bytes decode with each ASCII byte as its own character (UTF-8, Latin-1).
class PlainTextFilter
{
public:
    explicit PlainTextFilter(const QString &query);

    // False when the page's plain text cannot hold the query.
    bool mayHold(QByteArrayView page) const;

    // Whether the plain text holds the character only where the page holds its byte, with no
    // other character standing for it when letter case is ignored: ASCII other than the space
    // that markup becomes, the characters that references become (PageText::referenceReadsAs:
    // " & ' -), and the two letters that characters beyond ASCII fold to (k for the Kelvin
    // sign, s for the long s).
    static bool standsForItself(QChar c);

private:
    // A stretch of the query, in lower case.
    using Stretch = QByteArray;
    static bool holds(QByteArrayView page, const Stretch &stretch);

    QList<Stretch> m_stretches; // the longest first
};
