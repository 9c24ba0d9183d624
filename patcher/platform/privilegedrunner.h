#pragma once

// The steps of the permission repair that need administrator rights. The permission solver
// hands all operations of one phase to a PrivilegedRunner in a single call and gets back the
// outcome of each, in order; it never runs a privileged tool itself. DirectPrivilegedRunner
// performs them in process when the applier runs as root; PkexecPrivilegedRunner hands them to
// Sefrin's privileged helper through pkexec, which asks for an administrator's password; tests
// use a fake that records and can refuse. Either way performPrivileged does the work, with its
// checks (privilegedoperations.h).

#include "privilegedrequest.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace sefrin {

class ProcessRunner;

class PrivilegedRunner {
public:
    virtual ~PrivilegedRunner() = default;
    // Performs the operations in order and waits for them; one result per operation.
    virtual std::vector<PrivilegedResult> run(const PrivilegedRequest &request) = 0;
};

// A path as the privileged operations take it (the file system's bytes), and back.
std::string privilegedPath(const QString &path);
QString fromPrivilegedPath(const std::string &path);

// Where the privileged helper lies in Sefrin's resources folder.
inline constexpr char kPrivilegedHelperInResources[] = "tools/sefrin_privileged/sefrin_privileged";

// The helper of this installation, in the resources folder beside Sefrin's own program: never
// one from a package folder given on the command line, since it runs as root.
QString installedPrivilegedHelper();

// The runner for this process: the direct one when it runs as root, otherwise the installed
// helper through pkexec.
std::unique_ptr<PrivilegedRunner> makePrivilegedRunner(ProcessRunner &processes);

} // namespace sefrin
