#pragma once

// SHA-256 through OpenSSL's EVP interface, fed piece by piece, without Qt: the privileged
// helper records the digest of a set-id file it hands over and checks a copy against it
// before it gives the set-id bits back.

#include <cstddef>
#include <memory>
#include <string>

namespace sefrin {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void update(const void *bytes, std::size_t size);
    // The digest as 64 lower-case hexadecimal digits; empty when it could not be taken.
    std::string finish();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_failed = false;
};

} // namespace sefrin
