#include "sha256.h"

#include <openssl/evp.h>

namespace sefrin {

struct Sha256::Context {
    EVP_MD_CTX *evp = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(evp); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    m_failed = !m_context->evp || EVP_DigestInit_ex(m_context->evp, EVP_sha256(), nullptr) != 1;
}

Sha256::~Sha256() = default;

void Sha256::update(const void *bytes, std::size_t size)
{
    m_failed = m_failed || EVP_DigestUpdate(m_context->evp, bytes, size) != 1;
}

std::string Sha256::finish()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (m_failed || EVP_DigestFinal_ex(m_context->evp, out, &length) != 1)
        return {};
    m_failed = true; // a finished digest takes nothing more
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kDigits[out[i] >> 4];
        text += kDigits[out[i] & 0x0f];
    }
    return text;
}

} // namespace sefrin
