// Compressed patch containers: any bytes either expand to exactly the declared length or give
// nothing, without reading past the input or taking more memory than the stream expands to.

#include "compress.h"
#include "console.h"
#include "prompter.h"
#include "stringstable.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentConsole final : public sefrin::Console {
public:
    void line(const QString &) override {}
};

class SilentPrompter final : public sefrin::Prompter {
public:
    int ask(const sefrin::Alert &) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SilentConsole console;
    SilentPrompter prompter;
    const sefrin::StringsTable strings;
    sefrin::Compress compress(console, prompter, strings);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> content = compress.decompress(bytes);
    if (content && (size < 4 || quint32(content->size()) != qFromLittleEndian<quint32>(data)))
        std::abort(); // the content always has the declared length
    if (content && compress.decompress(compress.compress(content)) != content)
        std::abort();
    return 0;
}
