// The engine fed with any model and survey that the model window lets through (values the
// engine can compute with, 1 to 19 spacings, the Preferences dialog's settings): the forward
// run, the RMS, the EM31 value and the inversion give finite results or refuse with a message.
// The input is read as: array, spacings in use, layer count, iterations, then the decimal
// exponents of the first spacing, the coil separation, the RMS threshold, each layer's thickness
// and resistivity with its fixed flags, and each observation.

#include "fuzzcheck.h"

#include "computable.h"
#include "forwardrun.h"
#include "inversion.h"
#include "measures.h"
#include "soundingstate.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <string>

namespace {

constexpr int mostLayers = 10;        // the Add Layer button's limit
constexpr int mostIterations = 1000;  // the Preferences dialog's limit

bool finiteText(const std::string &text)
{
    return text.find("NaN") == std::string::npos && text.find("INF") == std::string::npos;
}

// Every text that the engine gives the window to show must be a finite one.
void checkTexts(const engine::ForwardRun &run)
{
    for (const std::string *text : {&run.refusal, &run.EM31Text, &run.statusText})
        check(finiteText(*text));
}

void checkTexts(const engine::InversionOutcome &inversion)
{
    for (const std::string &message : inversion.messages)
        check(finiteText(message));
    for (const auto *cells : {&inversion.layerCells, &inversion.calculatedCells})
        for (const engine::CellText &cell : *cells)
            check(finiteText(cell.text));
    check(finiteText(inversion.EM31Text) && finiteText(inversion.statusText));
}

constexpr double widestDecades = 320; // beyond every value a double holds, either way

// A value of any size, drawn by its decimal exponent, kept when the window would let it through.
template<class Accepts>
bool take(FuzzedDataProvider &input, Accepts accepts, double &value)
{
    value = std::pow(10.0, input.ConsumeFloatingPointInRange(-widestDecades, widestDecades));
    if (input.ConsumeIntegralInRange(0, 15) == 0)
        value = 0;
    return accepts(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    engine::SoundingState s;
    engine::loadWenner(s);
    engine::loadSchlumberger(s);
    s.whichArray = static_cast<engine::ArrayType>(input.ConsumeIntegralInRange(0, 1));
    engine::SurveyGeometry geometry;
    geometry.numSpacings = input.ConsumeIntegralInRange(1, engine::SoundingState::soundingPoints);
    const int layers = input.ConsumeIntegralInRange(1, mostLayers);
    s.iterations = input.ConsumeIntegralInRange(1, mostIterations);
    const auto firstSpacing = [&](double v) { return engine::computableFirstSpacing(v, geometry.spacing); };
    if (!take(input, firstSpacing, geometry.firstSpacing) || !take(input, engine::computableCoilSeparation, s.EM31CoilSep))
        return 0;
    s.rmsCutoff = std::max(0.001, std::pow(10.0, input.ConsumeFloatingPointInRange(-3.0, 3.0)));
    s.layers.resize(layers);
    for (engine::layer &l : s.layers) {
        if (!take(input, engine::computableThickness, l.thickness) || !take(input, engine::computableResistivity, l.resistivity))
            return 0;
        l.fixedThickness = input.ConsumeBool();
        l.fixedResistivity = input.ConsumeBool();
    }
    s.observations.resize(engine::SoundingState::soundingPoints);
    for (engine::a_sounding &point : s.observations)
        if (input.ConsumeBool() && !take(input, engine::computableResistivity, point.appResistivity))
            return 0;
    engine::setGeometry(s, geometry);

    checkTexts(engine::Calculations(s));
    for (int i = 1; i <= engine::SoundingState::soundingPoints; ++i)
        check(std::isfinite(s.sounding(i).appResistivity));
    check(std::isfinite(engine::calcRMS(s)));
    const engine::EM31Reading reading = engine::calcEM31(s);
    check(std::isfinite(reading.conductivity) && finiteText(reading.text));
    checkTexts(engine::CalculateInverse(s));
    for (const engine::layer &l : s.layers)
        check(std::isfinite(l.thickness) && std::isfinite(l.resistivity));
    return 0;
}
