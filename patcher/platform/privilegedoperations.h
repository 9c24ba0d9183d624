#pragma once

// Performs a privileged request: the one implementation behind both the direct runner (the
// applier runs as root) and the privileged helper program, so both check alike.
//
// Each operation's path must be the application or lie beneath it, compared component by
// component, never as text. It is then reached from a descriptor of the application one
// component at a time with O_NOFOLLOW, so what is changed lies beneath the application by
// identity, whatever happens to the names meanwhile, and no symbolic link is followed: a link
// on the way refuses the operation, a link at the end or met while recursing is changed itself
// (its owner) or left alone (it has no mode or flags of its own), never its target. Changes
// are made through descriptors of the entries found. An owner text is taken only once it names
// an existing user and group. Recursion does not follow links and goes on past an entry it
// cannot change, reporting each.

#include "patcher/platform/privilegedrequest.h"

#include <vector>

namespace sefrin {

// One result per operation, in order. An operation whose path already failed in an earlier
// operation of the request is not attempted.
std::vector<PrivilegedResult> performPrivileged(const PrivilegedRequest &request);

} // namespace sefrin
