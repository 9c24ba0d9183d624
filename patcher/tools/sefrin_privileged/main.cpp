// sefrin_privileged: Sefrin's helper for the steps of the permission repair that need
// administrator rights, started through pkexec. It reads one request from standard input,
// performs its operations with the same checks as Sefrin's own direct runner
// (privilegedoperations.h) and writes one result per operation to standard output
// (privilegedframes.h). It takes no arguments and uses no environment variable.

#include "patcher/platform/privilegedframes.h"
#include "patcher/platform/privilegedoperations.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The whole of standard input, or nullopt when it cannot be read or is longer than the most
// a request may be.
std::optional<std::string> readRequestBytes()
{
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        if (bytes.size() + std::size_t(got) > sefrin::PrivilegedFrames::kMaxRequestBytes)
            return std::nullopt;
        bytes.append(chunk, std::size_t(got));
    }
}

bool writeAll(const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += std::size_t(put);
    }
    return true;
}

} // namespace

int main(int argc, char **)
{
    using namespace sefrin;
    if (argc != 1) {
        std::fprintf(stderr, "usage: sefrin_privileged < request\n");
        return PrivilegedFrames::kHelperRefused;
    }
    const std::optional<std::string> bytes = readRequestBytes();
    const std::optional<PrivilegedRequest> request =
        bytes ? PrivilegedFrames::decodeRequest(*bytes) : std::nullopt;
    if (!request) {
        std::fprintf(stderr, "sefrin_privileged: the request cannot be read\n");
        return PrivilegedFrames::kHelperRefused;
    }
    const std::string answer = PrivilegedFrames::encodeResults(performPrivileged(*request));
    return writeAll(answer) ? PrivilegedFrames::kHelperAnswered : PrivilegedFrames::kHelperRefused;
}
