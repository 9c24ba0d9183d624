/*
 * Makes one chosen file call fail by replacing its entry in the shared table of file calls. The
 * fault and the remaining byte budget are file-level variables because the replacements capture
 * nothing, so only one FailingFileCalls can be in use at a time.
 */
#include "failingfilecalls.h"

#include <cerrno>

namespace {

SaveFault fault;
qint64 bytesLeft = 0;

template<class Result> Result fail()
{
    errno = fault.error;
    return Result(-1);
}

// Passes bytes to the real write until the budget is used up. With 10 left, a write of 16 stores
// 10 and returns 10 as a short write; the next call fails with the fault's errno.
ssize_t cutWrite(int fd, const void *bytes, size_t count)
{
    if (bytesLeft == 0)
        return fail<ssize_t>();
    const size_t allowed = size_t(qMin<qint64>(qint64(count), bytesLeft));
    const ssize_t written = systemFileCalls().write(fd, bytes, allowed);
    // A real error returns -1 and must not change the budget.
    if (written > 0)
        bytesLeft -= written;
    return written;
}

} // namespace

std::vector<SaveFault> everySaveFault(qint64 byteCount)
{
    using Step = SaveFault::Step;
    std::vector<SaveFault> faults;
    // Offsets stop below byteCount, since a cut there would let the whole save through. Three
    // bytes give offsets 0, 1 and 2, so seven faults in all.
    for (qint64 offset = 0; offset < byteCount; ++offset)
        faults.push_back({QStringLiteral("disk full after %1 bytes").arg(offset), Step::Write, ENOSPC, offset});
    faults.push_back({QStringLiteral("read-only place"), Step::Open, EROFS});
    faults.push_back({QStringLiteral("fdatasync fails"), Step::Fdatasync, EIO});
    faults.push_back({QStringLiteral("close fails"), Step::Close, EIO});
    faults.push_back({QStringLiteral("rename fails"), Step::Rename, EXDEV});
    return faults;
}

FailingFileCalls::FailingFileCalls(const SaveFault &f)
{
    fault = f;
    bytesLeft = f.bytesBeforeFailure;
    FileCalls &calls = fileCalls();
    switch (f.step) {
    case SaveFault::Step::Open:
        calls.open = [](const char *, int, mode_t) { return fail<int>(); };
        break;
    case SaveFault::Step::Write:
        calls.write = cutWrite;
        break;
    case SaveFault::Step::Fdatasync:
        calls.fdatasync = [](int) { return fail<int>(); };
        break;
    case SaveFault::Step::Close:
        // The descriptor goes all the same, as the system's close does when it reports an error.
        calls.close = [](int fd) { systemFileCalls().close(fd); return fail<int>(); };
        break;
    case SaveFault::Step::Rename:
        calls.rename = [](const char *, const char *) { return fail<int>(); };
        break;
    }
}

FailingFileCalls::~FailingFileCalls()
{
    // Resets the whole table, whichever entry was replaced.
    fileCalls() = systemFileCalls();
}
