#pragma once

// MD5 and SHA1 in process through OpenSSL's EVP interface: the digests that the Mac tools
// (md5, SHA1) give, without a child process to run and parse.

#include <QByteArray>
#include <QString>

namespace sefrin {

// The 16 raw bytes of the MD5 digest of bytes.
QByteArray md5Digest(const QByteArray &bytes);
// The 20 raw bytes of the SHA1 digest of bytes.
QByteArray sha1Digest(const QByteArray &bytes);

// Raw digest bytes as lower-case hexadecimal digits, two a byte, no separators.
QString lowerHex(const QByteArray &digest);

} // namespace sefrin
