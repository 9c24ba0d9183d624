/*
 * Writes requests and results as a flat run of fields and numbers, each list preceded by its
 * length, and rebuilds them by reading in the same order. A change to what one direction writes
 * therefore needs the matching change in the other. Decoding is all or nothing: the first missing
 * or unacceptable piece discards what was built so far. No state outlives a call.
 */
#include "privilegedframes.h"

#include "frames.h"

#include <array>
#include <utility>

namespace sefrin::PrivilegedFrames {

namespace {

constexpr std::string_view kRequestMagic = "sefrin-privileged-request 2";
constexpr std::string_view kResultsMagic = "sefrin-privileged-results 2";

struct ActionName {
    PrivilegedAction action;
    std::string_view name;
};
// Serves both directions, so an action is written and recognised by the same name. A new action
// needs a row here and a larger array size.
constexpr std::array<ActionName, 3> kActionNames = {{
    {PrivilegedAction::ClearLocked, "clear-locked"},
    {PrivilegedAction::HandToUser, "hand-to-user"},
    {PrivilegedAction::GiveBack, "give-back"},
}};

std::string_view nameOf(PrivilegedAction action)
{
    for (const ActionName &entry : kActionNames) {
        if (entry.action == action)
            return entry.name;
    }
    // An action without a row is written as an empty field, which matches no name when read, so
    // decodeRequest refuses the whole request.
    return {};
}

std::optional<PrivilegedAction> actionNamed(std::string_view name)
{
    for (const ActionName &entry : kActionNames) {
        if (entry.name == name)
            return entry.action;
    }
    return std::nullopt;
}

std::optional<PrivilegedOperation> readOperation(FrameReader &reader)
{
    const std::optional<std::string_view> name = reader.field();
    const std::optional<std::string_view> path = reader.field();
    // A path holding a NUL would end early once passed to a system call as a C string, naming a
    // different entry from the one decoded.
    if (!name || !path || holdsNul(*path))
        return std::nullopt;
    const std::optional<PrivilegedAction> action = actionNamed(*name);
    if (!action)
        return std::nullopt;
    return PrivilegedOperation{*action, std::string(*path)};
}

std::optional<PrivilegedResult> readResult(FrameReader &reader)
{
    const std::optional<std::size_t> count = reader.number();
    const std::optional<std::size_t> changed = reader.number();
    const std::optional<std::size_t> listed = reader.number();
    // The total may exceed the listed failures, because addFailure counts on past its cap: 250
    // counted with 100 listed is accepted, while 3 counted with 5 listed, or 101 listed, is
    // refused.
    if (!count || !changed || !listed || *listed > *count
        || *listed > PrivilegedResult::kMaxListedFailures)
        return std::nullopt;
    PrivilegedResult result;
    // Taken from the message rather than counted through addFailure, since failures beyond the
    // listed ones have no path or reason here.
    result.failureCount = *count;
    result.changed = *changed;
    for (std::size_t i = 0; i < *listed; ++i) {
        const std::optional<std::string_view> path = reader.field();
        const std::optional<std::string_view> reason = reader.field();
        if (!path || !reason)
            return std::nullopt;
        result.failures.push_back({std::string(*path), std::string(*reason)});
    }
    return result;
}

} // namespace

std::string encodeRequest(const PrivilegedRequest &request)
{
    FrameWriter writer;
    writer.field(kRequestMagic);
    writer.field(request.application);
    writer.number(request.operations.size());
    for (const PrivilegedOperation &operation : request.operations) {
        writer.field(nameOf(operation.action));
        writer.field(operation.path);
    }
    return writer.take();
}

std::optional<PrivilegedRequest> decodeRequest(std::string_view bytes)
{
    // Exactly kMaxRequestBytes is still accepted; one byte more is refused before anything is
    // parsed.
    if (bytes.size() > kMaxRequestBytes)
        return std::nullopt;
    FrameReader reader(bytes);
    if (!reader.expect(kRequestMagic))
        return std::nullopt;
    const std::optional<std::string_view> application = reader.field();
    const std::optional<std::size_t> count = reader.number();
    if (!application || holdsNul(*application) || !count)
        return std::nullopt;
    PrivilegedRequest request;
    request.application = std::string(*application);
    // Every operation takes bytes of the input, so the input bounds the loop.
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<PrivilegedOperation> operation = readOperation(reader);
        if (!operation)
            return std::nullopt;
        request.operations.push_back(std::move(*operation));
    }
    // A count of 1 followed by two operations ends here as nullopt, not as a request with the
    // second one dropped.
    if (!reader.atEnd())
        return std::nullopt;
    return request;
}

std::string encodeResults(const std::vector<PrivilegedResult> &results)
{
    FrameWriter writer;
    writer.field(kResultsMagic);
    writer.number(results.size());
    for (const PrivilegedResult &result : results) {
        // readResult expects this order: total, changed, listed.
        writer.number(result.failureCount);
        writer.number(result.changed);
        writer.number(result.failures.size());
        for (const PrivilegedFailure &failure : result.failures) {
            writer.field(failure.path);
            writer.field(failure.reason);
        }
    }
    return writer.take();
}

std::optional<std::vector<PrivilegedResult>> decodeResults(std::string_view bytes)
{
    FrameReader reader(bytes);
    if (!reader.expect(kResultsMagic))
        return std::nullopt;
    const std::optional<std::size_t> count = reader.number();
    if (!count)
        return std::nullopt;
    std::vector<PrivilegedResult> results;
    // The count reserves no memory; one larger than the results present ends at the first failed
    // read.
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<PrivilegedResult> result = readResult(reader);
        if (!result)
            return std::nullopt;
        results.push_back(std::move(*result));
    }
    if (!reader.atEnd())
        return std::nullopt;
    return results;
}

} // namespace sefrin::PrivilegedFrames
