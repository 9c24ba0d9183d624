#pragma once

// The text forms of digests in a package. SHA1 text: "<", five groups of eight lower-case
// hexadecimal digits separated by single blanks, and ">" (46 characters). The applier compares
// a package's SHA1 text with the digest it computes in a normal form: every blank removed,
// then the first and last character dropped. MD5 text: 32 lower-case hexadecimal digits.

#include <QByteArray>
#include <QString>

namespace sefrin {

inline constexpr int kSHA1TextLength = 46;

// The SHA1 text of a 20-byte digest.
QString sha1Text(const QByteArray &digest);

// The normal form of a package's SHA1 text. A text too short to have a first and a last
// character after its blanks are gone gives the empty text, which matches no digest.
QString getValidSHA1FromSHA1Data(const QString &text);

// Whether the package's SHA1 text names the digest given as 40 lower-case hexadecimal digits.
bool sha1TextMatches(const QString &packageText, const QString &digestHex);

} // namespace sefrin
