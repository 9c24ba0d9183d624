// Recognition of a chosen file: any file gives kind bits of the six kinds (or none), the same
// whether its lines are handed over one by one or the file is read from the disk (bytes that
// are not UTF-8 are never part of a key or a number, so their replacement changes nothing).

#include "filekinds.h"
#include "fuzzfile.h"

#include "textinputstream.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("chosen.txt");
    constexpr std::int32_t everyKind = 63;
    const std::int32_t fromDisk = Utilities::fileType(input.holding(data, size));
    check(fromDisk >= 0 && fromDisk <= everyKind);

    FileKinds lines;
    TextInputStream stream(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    while (!stream.isEOF())
        lines.readLine(stream.ReadLineBytes().toByteArray().toStdString());
    check(lines.kinds() == fromDisk);
    return 0;
}
