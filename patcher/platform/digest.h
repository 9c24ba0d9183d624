#pragma once

// MD5 and SHA1 in process through OpenSSL's EVP interface (digester.h): the digests that the
// Mac tools (md5, SHA1) give, without a child process to run and parse. A file is digested as
// it is read, a piece at a time, so that its size never decides how much memory the digest
// takes.

#include "digester.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sefrin {

class FileSystem;

// The raw bytes of the digest of bytes.
QByteArray digestOf(DigestAlgorithm algorithm, const QByteArray &bytes);
// The raw bytes of the digest of the regular file at path (links followed); nullopt when it
// cannot be read to its end.
std::optional<QByteArray> digestOfFile(DigestAlgorithm algorithm, const FileSystem &fileSystem,
                                       const QString &path);

// The 16 raw bytes of the MD5 digest of bytes.
QByteArray md5Digest(const QByteArray &bytes);
// The 20 raw bytes of the SHA1 digest of bytes.
QByteArray sha1Digest(const QByteArray &bytes);

// Raw digest bytes as lower-case hexadecimal digits, two a byte, no separators.
QString lowerHex(const QByteArray &digest);

} // namespace sefrin
