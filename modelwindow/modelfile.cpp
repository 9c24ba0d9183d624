/*
 * Turns a layer model into lines of text and back. Saving formats the layers in order. Reading
 * passes each line to a Reader, which overwrites layers in its own copy of the current model,
 * lengthens that copy when a line names a deeper layer, and in model() cuts it to the highest
 * number read. A malformed layer line is skipped with a message, but a resistivity the engine
 * cannot use refuses the whole file. model() is meant to be called once, after the last line.
 */
#include "modelfile.h"

#include "folderitem.h"
#include "keyedline.h"
#include "windowfile.h"

#include "computable.h"
#include "numbertext.h"
#include "textfiles.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr std::string_view layerKey = "Layer";
constexpr std::size_t layerFieldCount = 4;

} // namespace

bool ModelFile::save(const FolderItem &f, const Layers &layers)
{
    return WindowFile::save(f, text(layers));
}

std::optional<ModelFile::Model> ModelFile::read(const FolderItem &f, const Layers &current)
{
    Reader reader(current, WindowFile::showMessage);
    if (!WindowFile::read(f, [&](std::string_view line) { reader.readLine(line); }))
        return std::nullopt;
    std::optional<Layers> layers = reader.model();
    if (!layers)
        return std::nullopt;
    return Model{std::move(*layers), reader.largestLayerCount()};
}

std::string ModelFile::text(const Layers &layers)
{
    std::string text;
    for (std::int32_t i = 1; i <= layers.upperBound(); ++i) {
        const engine::layer &l = layers(i);
        text += "Layer," + Str(i) + "," + Str(l.thickness) + "," + Str(l.resistivity);
        text += EndOfLine;
    }
    return text;
}

ModelFile::Reader::Reader(const Layers &current, ShowMessage showMessage)
    : m_layers(current), m_showMessage(std::move(showMessage)), m_largestLayerCount(current.upperBound())
{
    // growTo copies from the bottom layer, so there has to be one from the start.
    assert(m_layers.upperBound() >= 1 && "the window's model always holds a layer");
}

void ModelFile::Reader::readLine(std::string_view line)
{
    // After a refusal the remaining lines are passed over, so the user gets no further messages
    // about them.
    if (m_refused)
        return;
    const KeyedLine fields(line);
    if (!fields.isKey(layerKey))
        return;
    if (fields.fieldCount() < layerFieldCount) {
        m_showMessage("A layer line was too short and was ignored");
        return;
    }
    // Fields count from 1 and the key is the first, so the layer number is field 2.
    const std::int32_t n = toInt32(fields.number(2));
    if (n < 1 || n > maxLayerNumber) {
        m_showMessage("A layer line with a layer number outside 1 to " + Str(maxLayerNumber)
                      + " was ignored");
        return;
    }
    // Signs are dropped before the check: a resistivity of -20 is taken as 20.
    const double thickness = std::fabs(fields.number(3));
    const double resistivity = std::fabs(fields.number(4));
    if (!engine::computableResistivity(resistivity)) {
        m_showMessage("Layer " + Str(n)
                      + " of this file has a resistivity of 0 or one too large or too small to compute with; the model was not read");
        m_refused = true;
        return;
    }
    m_largestLayerNumber = std::max(m_largestLayerNumber, n);
    growTo(n);
    m_largestLayerCount = std::max(m_largestLayerCount, m_layers.upperBound());
    engine::layer &l = m_layers(n);
    l.thickness = thickness;
    l.resistivity = resistivity;
    // True for a line that lengthened the model as well as for one that names its present bottom
    // layer. From then on growTo copies the thickness unchanged.
    if (n == m_layers.upperBound())
        m_halfSpaceRead = true;
}

// New layers go in just above the half-space as copies of it, so that in a file whose lines
// come in order each new layer keeps the values of its own line, whatever its thickness. Only
// the window's own half-space, whose thickness is a placeholder, gives the window's rule.
void ModelFile::Reader::growTo(std::int32_t count)
{
    while (m_layers.upperBound() < count) {
        const engine::layer &halfSpace = m_layers(m_layers.upperBound());
        engine::layer inserted;
        inserted.thickness = m_halfSpaceRead ? halfSpace.thickness
                                             : engine::insertedLayerThickness(halfSpace.thickness);
        inserted.resistivity = halfSpace.resistivity;
        m_layers.insert(m_layers.upperBound(), inserted);
    }
}

std::optional<ModelFile::Layers> ModelFile::Reader::model()
{
    if (m_refused)
        return std::nullopt;
    if (m_largestLayerNumber < 1) {
        m_showMessage("No layer could be read from this file");
        return std::nullopt;
    }
    // growTo made the list at least this long, so this can only cut: a window with five layers and
    // a file that names 1 to 3 give three.
    m_layers.resize(m_largestLayerNumber);
    // The flags came along with the copy of the window's model.
    for (engine::layer &l : m_layers)
        l.fixedThickness = l.fixedResistivity = false;
    return m_layers;
}
