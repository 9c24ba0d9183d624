#pragma once

// Performs a privileged request: the one implementation behind both the direct runner (the
// applier runs as root) and the privileged helper program, so both check alike.
//
// The application is opened as privilegedapplication.h says; each operation's path must be
// the application or lie beneath it, compared component by component, never as text, and is
// reached from the application's descriptor one component at a time with O_NOFOLLOW: a link
// on the way refuses the operation, a link at the end or met while recursing is changed
// itself (its owner) or left alone (it has no mode or flags of its own), never its target.
// Changes are made through descriptors of the entries found. Recursion does not follow links
// and goes on past an entry it cannot change, reporting each.
//
// Handing over gives entries to the caller alone, after recording what they were
// (handoverrecord.h); what a request cannot name, it cannot set. It leaves alone, and reports,
// anything that is neither a folder, a file nor a link, and a file with a name outside the
// application (a hard link to a file elsewhere). Giving back restores what the record holds
// for entries handed to the caller, and nothing else; a set-id file gets its set-id bits back
// only as a copy that root made of it and whose content is the one recorded. Before a
// request that uses the record, what runs of the caller that have ended left in the record
// and is no longer in their application is forgotten.

#include "privilegedcaller.h"
#include "privilegedrequest.h"

#include <vector>

namespace sefrin {

// One result per operation, in order. An operation whose path already failed in an earlier
// operation of the request is not attempted.
std::vector<PrivilegedResult> performPrivileged(const PrivilegedRequest &request,
                                                const PrivilegedCaller &caller);

} // namespace sefrin
