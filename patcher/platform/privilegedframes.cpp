#include "patcher/platform/privilegedframes.h"

#include <array>
#include <charconv>
#include <utility>

namespace sefrin::PrivilegedFrames {

namespace {

constexpr std::string_view kRequestMagic = "sefrin-privileged-request 1";
constexpr std::string_view kResultsMagic = "sefrin-privileged-results 1";
constexpr std::size_t kMaxLengthDigits = 9;
constexpr std::size_t kMaxNumberDigits = 18;

struct ActionName {
    PrivilegedAction action;
    std::string_view name;
};
constexpr std::array<ActionName, 3> kActionNames = {{
    {PrivilegedAction::ClearLocked, "clear-locked"},
    {PrivilegedAction::ChangeOwner, "change-owner"},
    {PrivilegedAction::ChangeMode, "change-mode"},
}};

std::string_view nameOf(PrivilegedAction action)
{
    for (const ActionName &entry : kActionNames) {
        if (entry.action == action)
            return entry.name;
    }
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

bool allDigits(std::string_view text, std::string_view digits)
{
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// A decimal number of at most maxDigits digits.
std::optional<std::size_t> numberIn(std::string_view text, std::size_t maxDigits = kMaxNumberDigits)
{
    if (!allDigits(text, "0123456789") || text.size() > maxDigits)
        return std::nullopt;
    std::size_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<unsigned> modeIn(std::string_view text)
{
    unsigned value = 0;
    if (!allDigits(text, "01234567") || text.size() > 5)
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value, 8);
    if (value > PrivilegedOperation::kMaxMode)
        return std::nullopt;
    return value;
}

class FrameWriter {
public:
    void field(std::string_view bytes)
    {
        m_bytes += std::to_string(bytes.size());
        m_bytes += ':';
        m_bytes += bytes;
        m_bytes += ',';
    }
    void number(std::size_t value) { field(std::to_string(value)); }
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

class FrameReader {
public:
    explicit FrameReader(std::string_view bytes) : m_rest(bytes) {}

    std::optional<std::string_view> field()
    {
        const std::size_t colon = m_rest.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::size_t> length = numberIn(m_rest.substr(0, colon), kMaxLengthDigits);
        const std::size_t start = colon + 1;
        if (!length || *length >= m_rest.size() - start || m_rest[start + *length] != ',')
            return std::nullopt;
        const std::string_view bytes = m_rest.substr(start, *length);
        m_rest.remove_prefix(start + *length + 1);
        return bytes;
    }

    std::optional<std::size_t> number()
    {
        const std::optional<std::string_view> text = field();
        return text ? numberIn(*text) : std::nullopt;
    }

    bool expect(std::string_view wanted)
    {
        const std::optional<std::string_view> text = field();
        return text && *text == wanted;
    }

    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
};

bool holdsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

std::string argumentOf(const PrivilegedOperation &operation)
{
    switch (operation.action) {
    case PrivilegedAction::ChangeOwner:
        return operation.owner;
    case PrivilegedAction::ChangeMode: {
        std::array<char, 16> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       operation.mode, 8).ptr;
        return std::string(digits.data(), end);
    }
    case PrivilegedAction::ClearLocked:
        break;
    }
    return {};
}

std::optional<PrivilegedOperation> readOperation(FrameReader &reader)
{
    const std::optional<std::string_view> name = reader.field();
    const std::optional<std::string_view> path = reader.field();
    const std::optional<std::string_view> argument = reader.field();
    if (!name || !path || !argument || holdsNul(*path) || holdsNul(*argument))
        return std::nullopt;
    const std::optional<PrivilegedAction> action = actionNamed(*name);
    if (!action)
        return std::nullopt;
    PrivilegedOperation operation;
    operation.action = *action;
    operation.path = std::string(*path);
    switch (*action) {
    case PrivilegedAction::ClearLocked:
        if (!argument->empty())
            return std::nullopt;
        break;
    case PrivilegedAction::ChangeOwner:
        operation.owner = std::string(*argument);
        break;
    case PrivilegedAction::ChangeMode: {
        const std::optional<unsigned> mode = modeIn(*argument);
        if (!mode)
            return std::nullopt;
        operation.mode = *mode;
        break;
    }
    }
    return operation;
}

std::optional<PrivilegedResult> readResult(FrameReader &reader)
{
    const std::optional<std::size_t> count = reader.number();
    const std::optional<std::size_t> listed = reader.number();
    if (!count || !listed || *listed > *count || *listed > PrivilegedResult::kMaxListedFailures)
        return std::nullopt;
    PrivilegedResult result;
    result.failureCount = *count;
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
        writer.field(argumentOf(operation));
    }
    return writer.take();
}

std::optional<PrivilegedRequest> decodeRequest(std::string_view bytes)
{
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
    // Every operation takes at least nine bytes, so the input bounds the loop.
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<PrivilegedOperation> operation = readOperation(reader);
        if (!operation)
            return std::nullopt;
        request.operations.push_back(std::move(*operation));
    }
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
        writer.number(result.failureCount);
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
