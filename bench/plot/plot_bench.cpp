// Repainting the sounding plot: a whole repaint of an 800 x 600 plot with nothing changed, which
// copies the kept picture, and a load of new data from the model window followed by the repaint,
// which draws the picture anew. The surface's fill before each paint stands for the window
// system's.
#include "plotcanvas.h"
#include "plotwindow.h"

#include "app.h"
#include "modeltable.h"
#include "paintergraphics.h"
#include "picture.h"
#include "utilities.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The plot window of a three-layer model with observed values at every spacing, 800 x 600.
struct Scene {
    Scene()
    {
        Utilities::SetFonts();
        PlotWindowBase::setFactory([] { return new PlotWindow; });
        mt = ModelTable::instance();
        mt->state.layers.resize(3);
        mt->state.layers(1) = {2.0, 50.0, false, false};
        mt->state.layers(2) = {10.0, 500.0, false, false};
        mt->state.layers(3) = {9e10, 20.0, false, false};
        mt->Calculations();
        for (int i = 1; i <= mt->state.numSpacings(); ++i)
            mt->state.observations(i).appResistivity = mt->state.sounding(i).appResistivity * 1.05;
        plot = static_cast<PlotWindow *>(mt->OpenPlotWindow());
        plot->myPlotCanvas()->setBounds(0, 0, kWidth, kHeight);
        plot->loadModelData(*mt);
    }

    void repaint()
    {
        surface.fill(Qt::transparent);
        plot->myPlotCanvas()->Event_Paint(graphics);
        graphics.suspend();
    }

    App app;
    ModelTable *mt = nullptr;
    PlotWindow *plot = nullptr;
    QImage surface{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    PainterGraphics graphics{&surface, kWidth, kHeight};
};

Scene &scene()
{
    static Scene s;
    return s;
}

void BM_FullRepaint800x600(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state) {
        s.repaint();
        benchmark::DoNotOptimize(s.surface.constBits());
    }
    if (!s.plot->myPlotCanvas()->offscreenPicture())
        state.SkipWithError("the plot was not drawn");
}
BENCHMARK(BM_FullRepaint800x600)->Unit(benchmark::kMillisecond);

void BM_LoadAndRedrawAfterDataChange(benchmark::State &state)
{
    Scene &s = scene();
    int step = 0;
    for (auto _ : state) {
        s.mt->state.observations(step % 19 + 1).appResistivity = 40 + step % 50;
        ++step;
        s.plot->loadModelData(*s.mt);
        s.repaint();
        benchmark::DoNotOptimize(s.surface.constBits());
    }
}
BENCHMARK(BM_LoadAndRedrawAfterDataChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The model window reads its preferences from a folder of the run's own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
