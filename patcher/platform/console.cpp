/*
 * Writes each line in the local 8-bit encoding and flushes it at once.
 */
#include "console.h"

#include <cstdio>

namespace sefrin {

void StderrConsole::line(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace sefrin
