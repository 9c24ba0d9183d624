// Forward curves and a whole inversion, on the state as the model window holds it.

#include "engine/forwardrun.h"
#include "engine/inversion.h"
#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using engine::SoundingState;

// A window that shows nothing.
class QuietWindow : public engine::SoundingWindow {
public:
    void setEM31Text(const std::string &) override {}
    bool isEM31TextVisible() const override { return false; }
    void updateTimes() override {}
    void setStatusText(const std::string &) override {}
    void setModifiedMark(bool) override {}
    void setLayerCell(int, int, const std::string &) override {}
    void setTimesCell(int, int, const std::string &) override {}
    void setCalcButtonEnabled(bool) override {}
    void setFromPlotButtonEnabled(bool) override {}
    void refreshPlotWindow() override {}
    void MsgBox(const std::string &) override {}
};

std::unique_ptr<SoundingState> openedState(const std::vector<engine::layer> &model, int whichArray)
{
    auto state = std::make_unique<SoundingState>();
    engine::loadWenner(*state);
    engine::loadSchlumberger(*state);
    state->whichArray = whichArray;
    for (const engine::layer &l : model)
        state->layers.append(l);
    state->observations.resize(SoundingState::soundingPoints);
    engine::updateSounding(*state);
    return state;
}

// layers alternating between 100 and 20 ohm-m, growing thicker with depth.
std::vector<engine::layer> modelOf(int layers)
{
    std::vector<engine::layer> model;
    for (int i = 1; i <= layers; ++i)
        model.push_back({2.0 * i, i % 2 == 1 ? 100.0 : 20.0, false, false});
    model.back().thickness = 9e10;
    return model;
}

// Arguments: array (0 Wenner, 1 Schlumberger), number of layers.
void ForwardCurve(benchmark::State &bench)
{
    auto state = openedState(modelOf(static_cast<int>(bench.range(1))), static_cast<int>(bench.range(0)));
    QuietWindow window;
    for (auto _ : bench) {
        engine::Calculations(*state, window);
        benchmark::DoNotOptimize(state->sounding(19).appResistivity);
    }
}
BENCHMARK(ForwardCurve)->ArgNames({"array", "layers"})->ArgsProduct({{0, 1}, {1, 3, 10}});

// Noise-free data of 5 m of 50 ohm-m and 20 m of 500 ohm-m over 20 ohm-m at 19 spacings,
// inverted from a perturbed start. Arguments: array, RMS cutoff in hundredths of a percent.
void Inversion(benchmark::State &bench)
{
    const int array = static_cast<int>(bench.range(0));
    const std::vector<engine::layer> truth = {{5, 50, false, false}, {20, 500, false, false}, {9e10, 20, false, false}};
    const std::vector<engine::layer> start = {{7, 40, false, false}, {15, 700, false, false}, {9e10, 30, false, false}};
    auto observed = openedState(truth, array);
    QuietWindow window;
    engine::Calculations(*observed, window);
    auto state = openedState(start, array);
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        state->observations(i).appResistivity = observed->sounding(i).appResistivity;
    state->rmsCutoff = bench.range(1) / 100.0;
    for (auto _ : bench) {
        for (int L = 1; L <= 3; ++L)
            state->layers(L) = start[L - 1];
        engine::CalculateInverse(*state, window);
        benchmark::DoNotOptimize(state->layers(1).thickness);
    }
}
BENCHMARK(Inversion)->ArgNames({"array", "cutoff_centipercent"})->ArgsProduct({{0, 1}, {200, 5}})->Unit(benchmark::kMicrosecond);

} // namespace
