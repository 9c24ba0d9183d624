#pragma once

// The privileged runner of an applier that does not run as root: one run of Sefrin's helper
// program through pkexec per request ("pkexec HELPER APPLICATION"), with the request on the
// helper's standard input and its results read from its standard output (privilegedframes.h),
// waited for. pkexec asks for an administrator's password in the words of Sefrin's own polkit
// action, which name the application; a refusal, a helper that cannot be started and an
// answer that cannot be read all fail every operation.

#include "privilegedrunner.h"

#include <QString>

namespace sefrin {

class PkexecPrivilegedRunner final : public PrivilegedRunner {
public:
    static constexpr char kPkexec[] = "/usr/bin/pkexec";

    // Runs helper through launcher. An empty launcher starts the helper itself, which serves
    // only a process that is root already (the helper's tests).
    PkexecPrivilegedRunner(ProcessRunner &processes, QString helper,
                           QString launcher = QString::fromLatin1(kPkexec));

    std::vector<PrivilegedResult> run(const PrivilegedRequest &request) override;

private:
    ProcessRunner &m_processes;
    const QString m_helper;
    const QString m_launcher;
};

} // namespace sefrin
