#include "pkexecprivilegedrunner.h"

#include "privilegedframes.h"
#include "processrunner.h"

#include <utility>

namespace sefrin {

namespace {

// pkexec's own exit statuses: the user dismissed the authentication dialog, or no
// authorization could be obtained (refused, no authentication agent, or pkexec failed).
constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorized = 127;

constexpr char kNotStarted[] = "the privileged helper could not be started";
constexpr char kNotAuthorized[] = "no administrator's authorization could be obtained";
constexpr char kNoAnswer[] = "the privileged helper gave no readable answer";

} // namespace

PkexecPrivilegedRunner::PkexecPrivilegedRunner(ProcessRunner &processes, QString helper,
                                               QString launcher)
    : m_processes(processes), m_helper(std::move(helper)), m_launcher(std::move(launcher))
{
}

std::vector<PrivilegedResult> PkexecPrivilegedRunner::run(const PrivilegedRequest &request)
{
    if (request.operations.empty())
        return {}; // nothing to ask the administrator for
    ProcessRequest process;
    // The application is the helper's one argument, so that the password dialog names it.
    process.program = m_launcher.isEmpty() ? m_helper : m_launcher;
    process.arguments = {fromPrivilegedPath(request.application)};
    if (!m_launcher.isEmpty())
        process.arguments.prepend(m_helper);
    process.input = QByteArray::fromStdString(PrivilegedFrames::encodeRequest(request));
    process.channels = OutputChannels::OutputOnly;
    const ProcessResult ran = m_processes.run(process);

    if (!ran.started)
        return everyOperationFailed(request, kNotStarted);
    if (!ran.crashed && ran.exitCode == kPkexecDismissed)
        return everyOperationFailed(request, PrivilegedReason::kRefused);
    if (!ran.crashed && ran.exitCode == kPkexecNotAuthorized)
        return everyOperationFailed(request, kNotAuthorized);
    std::optional<std::vector<PrivilegedResult>> results =
        PrivilegedFrames::decodeResults(ran.output.toStdString());
    if (!ran.succeeded() || !results || results->size() != request.operations.size())
        return everyOperationFailed(request, kNoAnswer);
    return std::move(*results);
}

} // namespace sefrin
