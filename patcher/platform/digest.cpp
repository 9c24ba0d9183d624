#include "patcher/platform/digest.h"

#include <openssl/evp.h>

#include <memory>

namespace sefrin {

namespace {

QByteArray digestOf(const EVP_MD *algorithm, const QByteArray &bytes)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1
        || EVP_DigestUpdate(context.get(), bytes.constData(), size_t(bytes.size())) != 1
        || EVP_DigestFinal_ex(context.get(), out, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}

} // namespace

QByteArray md5Digest(const QByteArray &bytes)
{
    return digestOf(EVP_md5(), bytes);
}

QByteArray sha1Digest(const QByteArray &bytes)
{
    return digestOf(EVP_sha1(), bytes);
}

QString lowerHex(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex());
}

} // namespace sefrin
