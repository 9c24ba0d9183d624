// Forward curves and a whole inversion, on the ready state. The scheduled forward curve is
// timed against today's forward function (kept in tests/engine/referenceforward.h) in the same
// run; each benchmark with a paint argument first paints a Qt image, as the plot does, which
// leaves the upper halves of the AVX registers in use.

#include "referenceforward.h"

#include "forwardrun.h"
#include "inversion.h"
#include "soundingstate.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::SoundingState;
using Clock = std::chrono::steady_clock;

// A Qt image filled through QPainter; side 0 paints nothing.
class Painting {
public:
    explicit Painting(int side) : m_image(side, side, QImage::Format_ARGB32_Premultiplied) {}

    void paint()
    {
        if (m_image.isNull())
            return;
        QPainter painter(&m_image);
        painter.fillRect(m_image.rect(), QColor(m_shade++ % 256, 120, 40));
    }

private:
    QImage m_image;
    int m_shade = 0;
};

std::unique_ptr<SoundingState> readyState(const std::vector<engine::layer> &model, engine::ArrayType whichArray)
{
    auto state = std::make_unique<SoundingState>(SoundingState::ready());
    state->whichArray = whichArray;
    state->layers = {};
    for (const engine::layer &l : model)
        state->layers.append(l);
    return state;
}

// layers alternating between 100 and 20 ohm-m, growing thicker with depth.
std::vector<engine::layer> modelOf(int layers)
{
    std::vector<engine::layer> model;
    for (int i = 1; i <= layers; ++i)
        model.push_back({2.0 * i, i % 2 == 1 ? 100.0 : 20.0, false, false});
    model.back().thickness = SoundingState::halfSpaceThickness;
    return model;
}

double nanosecondsOf(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::nano>(to - from).count();
}

// Today's forward function and forwardCurve on one model in turns, each timed alone (the
// reported time is forwardCurve's). Counters: reference_ns, forward_ns and speedup, their
// ratio. Arguments: array (0 Wenner, 1 Schlumberger), layers, side of the painted image: a
// small one, because filling 800 x 600 also empties the caches, which costs a curve of a few
// microseconds more than the register state does.
void ForwardAgainstReference(benchmark::State &bench)
{
    auto state = readyState(modelOf(static_cast<int>(bench.range(1))), static_cast<engine::ArrayType>(bench.range(0)));
    Painting painting(static_cast<int>(bench.range(2)));
    engine::Curve curve{};
    double reference = 0;
    double forward = 0;
    for (auto _ : bench) {
        painting.paint();
        const auto beforeReference = Clock::now();
        engine::Curve expected = enginereference::forwardCurve(*state);
        const auto afterReference = Clock::now();
        benchmark::DoNotOptimize(expected);
        painting.paint();
        const auto beforeForward = Clock::now();
        engine::forwardCurve(*state, curve);
        const auto afterForward = Clock::now();
        benchmark::DoNotOptimize(curve);
        reference += nanosecondsOf(beforeReference, afterReference);
        forward += nanosecondsOf(beforeForward, afterForward);
        bench.SetIterationTime(nanosecondsOf(beforeForward, afterForward) * 1e-9);
    }
    const double runs = static_cast<double>(bench.iterations());
    bench.counters["reference_ns"] = reference / runs;
    bench.counters["forward_ns"] = forward / runs;
    bench.counters["speedup"] = reference / forward;
}
BENCHMARK(ForwardAgainstReference)
    ->ArgNames({"array", "layers", "paint"})
    ->ArgsProduct({{0, 1}, {1, 3, 10}, {0, 64}})
    ->UseManualTime();

// The forward run with the texts it gives the window (EM31 line, status text with the RMS), as
// the "Calculate from model" button runs it. Arguments: array, layers.
void Calculations(benchmark::State &bench)
{
    auto state = readyState(modelOf(static_cast<int>(bench.range(1))), static_cast<engine::ArrayType>(bench.range(0)));
    for (auto _ : bench) {
        const engine::ForwardRun run = engine::Calculations(*state);
        benchmark::DoNotOptimize(run.statusText);
        benchmark::DoNotOptimize(state->sounding(19).appResistivity);
    }
}
BENCHMARK(Calculations)->ArgNames({"array", "layers"})->ArgsProduct({{0, 1}, {3}});

// Noise-free data of 5 m of 50 ohm-m and 20 m of 500 ohm-m over 20 ohm-m at 19 spacings,
// inverted from a perturbed start, each run timed alone. Arguments: array, RMS cutoff in
// hundredths of a percent, side of the image painted before each run (800: the plot's size).
void Inversion(benchmark::State &bench)
{
    const auto array = static_cast<engine::ArrayType>(bench.range(0));
    const std::vector<engine::layer> truth = {{5, 50, false, false}, {20, 500, false, false}, {9e10, 20, false, false}};
    const std::vector<engine::layer> start = {{7, 40, false, false}, {15, 700, false, false}, {9e10, 30, false, false}};
    auto observed = readyState(truth, array);
    engine::Curve curve{};
    engine::forwardCurve(*observed, curve);
    auto state = readyState(start, array);
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        state->observations(i).appResistivity = curve[i];
    state->rmsCutoff = bench.range(1) / 100.0;
    Painting painting(static_cast<int>(bench.range(2)));
    for (auto _ : bench) {
        for (int L = 1; L <= 3; ++L)
            state->layers(L) = start[L - 1];
        painting.paint();
        const auto before = Clock::now();
        const engine::InversionOutcome outcome = engine::CalculateInverse(*state);
        const auto after = Clock::now();
        benchmark::DoNotOptimize(outcome.rms);
        bench.SetIterationTime(nanosecondsOf(before, after) * 1e-9);
    }
}
BENCHMARK(Inversion)
    ->ArgNames({"array", "cutoff_centipercent", "paint"})
    ->ArgsProduct({{0, 1}, {200, 5}, {0, 800}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
