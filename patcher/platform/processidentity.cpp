#include "processidentity.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sefrin {

namespace {

std::optional<std::string> contentOf(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The boot this system is in, as the kernel names it.
std::string currentBootId()
{
    std::string id = contentOf("/proc/sys/kernel/random/boot_id").value_or(std::string());
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

// The start time of a living process from its stat line: the 22nd field, counted after the
// command name, which is in parentheses and may hold anything but ends at the last ")". A
// process that has ended but is not yet reaped (state Z or X) is not living.
std::optional<std::uint64_t> startTicksIn(const std::string &stat)
{
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string state;
    if (!(fields >> state) || state == "Z" || state == "X")
        return std::nullopt;
    std::string field;
    for (int number = 4; number <= 22; ++number) {
        if (!(fields >> field))
            return std::nullopt;
    }
    std::uint64_t ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return ticks;
}

} // namespace

std::optional<ProcessIdentity> ProcessIdentity::of(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    const std::optional<std::string> stat = contentOf("/proc/" + std::to_string(pid) + "/stat");
    const std::optional<std::uint64_t> ticks = stat ? startTicksIn(*stat) : std::nullopt;
    if (!ticks)
        return std::nullopt;
    return ProcessIdentity{pid, *ticks, currentBootId()};
}

bool ProcessIdentity::isRunning() const
{
    const std::optional<ProcessIdentity> now = of(pid);
    return now && *now == *this;
}

bool RunningProcesses::isRunning(const ProcessIdentity &process)
{
    const auto [known, added] = m_known.try_emplace(process, false);
    if (added)
        known->second = process.isRunning();
    return known->second;
}

} // namespace sefrin
