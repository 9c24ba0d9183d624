#pragma once

#include "filecalls.h"

#include <QString>

#include <vector>

// One way for a save to fail, as the system would make it fail.
struct SaveFault
{
    enum class Step { Open, Write, Fdatasync, Close, Rename };

    QString name;
    Step step;
    int error;                    // the errno of the failing call
    qint64 bytesBeforeFailure = 0; // Write: the bytes that reach the file before it fails
};

// Every way a save of byteCount bytes can fail: the write cut at every byte offset (a full
// disk), then a read-only place, a failing fdatasync, a failing close and a failing rename.
std::vector<SaveFault> everySaveFault(qint64 byteCount);

// While it lives, the file calls make the fault happen; the system's calls come back after.
class FailingFileCalls
{
public:
    explicit FailingFileCalls(const SaveFault &fault);
    ~FailingFileCalls();
    FailingFileCalls(const FailingFileCalls &) = delete;
    FailingFileCalls &operator=(const FailingFileCalls &) = delete;
};
