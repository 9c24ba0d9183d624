#include "digest.h"

#include "filesystem.h"

#include <openssl/evp.h>

#include <memory>

namespace sefrin {

namespace {

const EVP_MD *evpOf(DigestAlgorithm algorithm)
{
    return algorithm == DigestAlgorithm::Md5 ? EVP_md5() : EVP_sha1();
}

// A digest that takes its bytes in any number of pieces.
class Digester {
public:
    explicit Digester(DigestAlgorithm algorithm)
        : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free),
          m_ok(m_context && EVP_DigestInit_ex(m_context.get(), evpOf(algorithm), nullptr) == 1)
    {
    }

    void add(QByteArrayView bytes)
    {
        m_ok = m_ok && EVP_DigestUpdate(m_context.get(), bytes.data(), size_t(bytes.size())) == 1;
    }

    // The digest of everything added; empty when OpenSSL failed.
    QByteArray result()
    {
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context.get(), out, &length) != 1)
            return {};
        return QByteArray(reinterpret_cast<const char *>(out), int(length));
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context;
    bool m_ok;
};

} // namespace

QByteArray digestOf(DigestAlgorithm algorithm, const QByteArray &bytes)
{
    Digester digester(algorithm);
    digester.add(bytes);
    return digester.result();
}

std::optional<QByteArray> digestOfFile(DigestAlgorithm algorithm, const FileSystem &fileSystem,
                                       const QString &path)
{
    Digester digester(algorithm);
    if (!fileSystem.readFileInPieces(path, [&](QByteArrayView piece) { digester.add(piece); }))
        return std::nullopt;
    return digester.result();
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
