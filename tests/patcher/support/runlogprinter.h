#pragma once

// How test failures show a line of the run log: its colour and its text.

#include "runlog.h"

#include <ostream>

namespace sefrin {

inline void PrintTo(const LogLine &line, std::ostream *out)
{
    const char *colours[] = {"default", "black", "red", "success"};
    *out << colours[int(line.colour)] << " \"" << line.text.toStdString() << '"';
}

} // namespace sefrin
