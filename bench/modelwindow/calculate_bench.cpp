// "Calculate from model" on a five-layer model in an offscreen model window: from the button's
// handler to the rebuilt data table and status line, and the same with both drawn afterwards.
#include "label.h"
#include "listbox.h"
#include "modeltable.h"
#include "textfield.h"
#include "unixbutton.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void fiveLayerModel(ModelTable &window)
{
    while (window.state.layers.upperBound() < 5)
        window.AddLayerButton_Action(window.AddLayerButton());
    const double thicknesses[] = {2, 5, 12, 30};           // m
    const double resistivities[] = {80, 20, 150, 40, 300}; // ohm-m
    for (int i = 1; i <= 5; ++i) {
        if (i < 5)
            window.state.layers(i).thickness = thicknesses[i - 1];
        window.state.layers(i).resistivity = resistivities[i - 1];
    }
    window.updateLayers();
}

void CalculateFromModel(benchmark::State &state)
{
    ModelTable window;
    fiveLayerModel(window);
    for (auto _ : state)
        window.CalcButton_Action(window.CalcButton());
}
BENCHMARK(CalculateFromModel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void CalculateFromModelAndDraw(benchmark::State &state)
{
    ModelTable window;
    fiveLayerModel(window);
    for (auto _ : state) {
        window.CalcButton_Action(window.CalcButton());
        // grab() draws the widget as the screen would, into a picture.
        benchmark::DoNotOptimize(window.TimesListBox()->widget()->grab());
        benchmark::DoNotOptimize(window.StatusText()->widget()->grab());
    }
}
BENCHMARK(CalculateFromModelAndDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its preferences when it opens: keep the user's own out of the run.
    const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
