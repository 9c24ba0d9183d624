#pragma once

// Digests through OpenSSL's EVP interface, fed piece by piece, without Qt: the applier's MD5
// and SHA1 (digest.h), and the SHA-256 that the privileged helper records of a set-id file it
// hands over and checks a copy against before it gives the set-id bits back.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sefrin {

enum class DigestAlgorithm {
    Md5,    // 16 bytes
    Sha1,   // 20 bytes
    Sha256, // 32 bytes
};

class Digester {
public:
    explicit Digester(DigestAlgorithm algorithm);
    ~Digester();
    Digester(const Digester &) = delete;
    Digester &operator=(const Digester &) = delete;

    void add(const void *bytes, std::size_t size);
    // The raw bytes of the digest of everything added; empty when it could not be taken.
    std::string finish();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_failed = false;
};

// Raw digest bytes as lower-case hexadecimal digits, two a byte, no separators.
std::string lowerHexDigits(std::string_view digest);

} // namespace sefrin
