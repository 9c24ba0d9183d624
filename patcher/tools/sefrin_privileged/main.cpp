// sefrin_privileged: Sefrin's helper for the steps of the permission repair that need
// administrator rights, started through pkexec as "sefrin_privileged APPLICATION", so that the
// password dialog names the application. It reads one request about that application from
// standard input, performs its operations for the user who started it (PKEXEC_UID) with the
// same checks as Sefrin's own direct runner (privilegedoperations.h), and writes one result
// per operation to standard output (privilegedframes.h). The run it acts for is the process
// that started it.

#include "descriptor.h"
#include "privilegedcaller.h"
#include "privilegedframes.h"
#include "privilegedoperations.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr char kNotRoot[] = "the helper runs without administrator rights";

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

// The results for the request: every operation failed when the helper cannot act for the
// user who started it.
std::vector<sefrin::PrivilegedResult> resultsFor(const sefrin::PrivilegedRequest &request)
{
    using namespace sefrin;
    std::string reason = kNotRoot;
    const std::optional<PrivilegedCaller> caller =
        ::geteuid() == 0 ? PrivilegedCaller::whoStartedThisProcess(::getppid(), reason) : std::nullopt;
    return caller ? performPrivileged(request, *caller) : everyOperationFailed(request, reason);
}

} // namespace

int main(int argc, char **argv)
{
    using namespace sefrin;
    if (argc != 2) {
        std::fprintf(stderr, "usage: sefrin_privileged APPLICATION < request\n");
        return PrivilegedFrames::kHelperRefused;
    }
    const std::optional<std::string> bytes = readRequestBytes();
    const std::optional<PrivilegedRequest> request =
        bytes ? PrivilegedFrames::decodeRequest(*bytes) : std::nullopt;
    if (!request || request->application != argv[1]) {
        std::fprintf(stderr, "sefrin_privileged: the request cannot be read, or is not about the application named\n");
        return PrivilegedFrames::kHelperRefused;
    }
    const std::string answer = PrivilegedFrames::encodeResults(resultsFor(*request));
    return writeAll(STDOUT_FILENO, answer) ? PrivilegedFrames::kHelperAnswered : PrivilegedFrames::kHelperRefused;
}
