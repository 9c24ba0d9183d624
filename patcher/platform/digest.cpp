/*
 * Feeds bytes in memory or a file's pieces into a Digester and returns the raw result as a
 * QByteArray. The named MD5 and SHA1 helpers only choose the algorithm.
 */
#include "digest.h"

#include "filesystem.h"

namespace sefrin {

QByteArray digestOf(DigestAlgorithm algorithm, const QByteArray &bytes)
{
    Digester digester(algorithm);
    digester.add(bytes.constData(), std::size_t(bytes.size()));
    // An empty array means that the digest could not be taken.
    return QByteArray::fromStdString(digester.finish());
}

std::optional<QByteArray> digestOfFile(DigestAlgorithm algorithm, const FileSystem &fileSystem,
                                       const QString &path)
{
    Digester digester(algorithm);
    // When reading fails, the digest of the part already added is dropped.
    if (!fileSystem.readFileInPieces(path, [&](QByteArrayView piece) {
            digester.add(piece.data(), std::size_t(piece.size()));
        }))
        return std::nullopt;
    return QByteArray::fromStdString(digester.finish());
}

QByteArray md5Digest(const QByteArray &bytes)
{
    return digestOf(DigestAlgorithm::Md5, bytes);
}

QByteArray sha1Digest(const QByteArray &bytes)
{
    return digestOf(DigestAlgorithm::Sha1, bytes);
}

QString lowerHex(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex());
}

} // namespace sefrin
