// The model file's reader: any file gives a refusal with a message or a model of 1 to 100
// layers whose resistivities the engine can compute with, and what the writer writes of that
// model reads back as the same model to the 7 significant digits that files keep.

#include "fuzzfile.h"
#include "keyedline.h"
#include "modelfile.h"

#include "computable.h"
#include "numbertext.h"

#include <string>

namespace {

ModelFile::Layers halfSpace()
{
    ModelFile::Layers layers(1);
    layers(1) = {9e10, 100};
    return layers;
}

std::optional<ModelFile::Layers> readFile(const FolderItem &file, int &messages)
{
    ModelFile::Reader reader(halfSpace(), [&](const std::string &) { ++messages; });
    check(readLines(file, [&](std::string_view line) { reader.readLine(line); }));
    return reader.model();
}

// The value as a file keeps it: its default number text read back.
double asWritten(double value)
{
    return Val(Str(value));
}

bool sameValuesAsWritten(const ModelFile::Layers &read, const ModelFile::Layers &written)
{
    if (read.upperBound() != written.upperBound())
        return false;
    for (int i = 1; i <= read.upperBound(); ++i)
        if (read(i).thickness != asWritten(written(i).thickness)
            || read(i).resistivity != asWritten(written(i).resistivity))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const FuzzFile input("model.txt");
    int messages = 0;
    const std::optional<ModelFile::Layers> model = readFile(input.holding(data, size), messages);
    if (!model) {
        check(messages > 0);
        return 0;
    }
    check(model->upperBound() >= 1 && model->upperBound() <= ModelFile::maxLayerNumber);
    for (const engine::layer &l : *model) {
        check(engine::computableThickness(l.thickness));
        check(engine::computableResistivity(l.resistivity));
        check(!l.fixedThickness && !l.fixedResistivity);
    }
    const std::string written = ModelFile::text(*model);
    int again = 0;
    const auto reread = readFile(input.holding(reinterpret_cast<const std::uint8_t *>(written.data()), written.size()), again);
    check(reread && again == 0 && sameValuesAsWritten(*reread, *model));
    return 0;
}
