/*
 * Wraps an OpenSSL digest context that is set up on construction, fed by add() and closed by
 * finish(). One failure flag links the three: once set, later calls leave the context alone and
 * finish() gives an empty string.
 */
#include "digester.h"

#include <openssl/evp.h>

namespace sefrin {

namespace {

const EVP_MD *evpOf(DigestAlgorithm algorithm)
{
    switch (algorithm) {
    case DigestAlgorithm::Md5:
        return EVP_md5();
    case DigestAlgorithm::Sha1:
        return EVP_sha1();
    case DigestAlgorithm::Sha256:
        break;
    }
    return EVP_sha256();
}

} // namespace

struct Digester::Context {
    EVP_MD_CTX *evp = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(evp); }
};

Digester::Digester(DigestAlgorithm algorithm) : m_context(std::make_unique<Context>())
{
    // A context that could not be allocated also sets the flag, so no later call uses the null
    // pointer.
    m_failed = !m_context->evp || EVP_DigestInit_ex(m_context->evp, evpOf(algorithm), nullptr) != 1;
}

// Defined here because unique_ptr needs the complete Context to delete it.
Digester::~Digester() = default;

void Digester::add(const void *bytes, std::size_t size)
{
    m_failed = m_failed || EVP_DigestUpdate(m_context->evp, bytes, size) != 1;
}

std::string Digester::finish()
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (m_failed || EVP_DigestFinal_ex(m_context->evp, out, &length) != 1)
        return {};
    m_failed = true; // a finished digest takes nothing more
    return std::string(reinterpret_cast<const char *>(out), length);
}

std::string lowerHexDigits(std::string_view digest)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : digest) {
        // Where char is signed, a byte such as 0xa5 would give a negative index without the cast;
        // with it the digits are "a" and "5".
        text += kDigits[(unsigned char)byte >> 4];
        text += kDigits[(unsigned char)byte & 0x0f];
    }
    return text;
}

} // namespace sefrin
