// The engine fed with any model and survey that the model window lets through (values the
// engine can compute with, 1 to 19 spacings, the Preferences dialog's settings): the forward
// run, the RMS, the EM31 value and the inversion give finite results or refuse with a message.
// The input is read as: array, spacings in use, layer count, iterations, then the decimal
// exponents of the first spacing, the coil separation, the RMS threshold, each layer's thickness
// and resistivity with its fixed flags, and each observation.

#include "fuzzcheck.h"

#include "engine/computable.h"
#include "engine/forwardrun.h"
#include "engine/inversion.h"
#include "engine/measures.h"
#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"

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

// The window as the engine sees it: every text it is given must be a finite one.
class Window : public engine::SoundingWindow
{
public:
    void setEM31Text(const std::string &text) override { check(finiteText(text)); }
    bool isEM31TextVisible() const override { return true; }
    void updateTimes() override {}
    void setStatusText(const std::string &text) override { check(finiteText(text)); }
    void setModifiedMark(bool) override {}
    void setLayerCell(int, int, const std::string &text) override { check(finiteText(text)); }
    void setTimesCell(int, int, const std::string &text) override { check(finiteText(text)); }
    void setCalcButtonEnabled(bool) override {}
    void setFromPlotButtonEnabled(bool) override {}
    void refreshPlotWindow() override {}
    void MsgBox(const std::string &text) override { check(finiteText(text)); }
};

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
    s.numSpacings = input.ConsumeIntegralInRange(1, engine::SoundingState::soundingPoints);
    const int layers = input.ConsumeIntegralInRange(1, mostLayers);
    s.iterations = input.ConsumeIntegralInRange(1, mostIterations);
    const auto firstSpacing = [&](double v) { return engine::computableFirstSpacing(v, s.spacing); };
    if (!take(input, firstSpacing, s.firstSpacing) || !take(input, engine::computableCoilSeparation, s.EM31CoilSep))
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
    engine::updateSounding(s);

    Window window;
    engine::Calculations(s, window);
    for (const engine::a_sounding &point : s.sounding)
        check(std::isfinite(point.appResistivity));
    check(std::isfinite(engine::calcRMS(s)));
    check(std::isfinite(engine::calcEM31(s, window)));
    engine::CalculateInverse(s, window);
    for (const engine::layer &l : s.layers)
        check(std::isfinite(l.thickness) && std::isfinite(l.resistivity));
    return 0;
}
