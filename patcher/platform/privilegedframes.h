#pragma once

// The privileged helper's request (on its standard input) and its results (on its standard
// output) as frames (frames.h).
//
// Request: "sefrin-privileged-request 2", the application, the number of operations, then
// per operation its action ("clear-locked", "hand-to-user", "give-back") and its path.
// Results: "sefrin-privileged-results 2", the number of results, then per result its
// failure count, the number of entries changed, the number of failures listed and, per listed
// failure, its path and reason.
//
// The readers take outside input: each answers nullopt, never more than the input holds,
// for anything that is not exactly one well-formed message.

#include "privilegedrequest.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sefrin::PrivilegedFrames {

// The most the helper reads of a request; a longer one is refused whole.
inline constexpr std::size_t kMaxRequestBytes = 16 * 1024 * 1024;

// The helper's exit statuses (pkexec keeps 126 and 127 for itself).
inline constexpr int kHelperAnswered = 0; // the results are on standard output, whatever they say
inline constexpr int kHelperRefused = 2;  // no request could be read, or no answer written

std::string encodeRequest(const PrivilegedRequest &request);
std::optional<PrivilegedRequest> decodeRequest(std::string_view bytes);

std::string encodeResults(const std::vector<PrivilegedResult> &results);
std::optional<std::vector<PrivilegedResult>> decodeResults(std::string_view bytes);

} // namespace sefrin::PrivilegedFrames
