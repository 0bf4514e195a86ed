// The orbit map engine over the generated maps of 24 and 300 nodes: laying
// a graph out, choosing the best view of its root, painting one frame
// into a 1280 × 800 image with the labels already cached and a first-ring
// node focused, rebuilding the label cache, and one tick of the map view
// during a flight with the view painted into its backing image.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/text/kit_text.h"
#include "support/manual_frame_clock.h"
#include "support/orbit_sample_graphs.h"
#include "theme/app_colors.h"
#include "utils/frame_ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace lectorio;
using lectorio::bench::median;

namespace {

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void layoutFigure(benchmark::State &state, int nodeCount)
{
    auto graph = test::generatedOrbitGraph(nodeCount);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        layoutOrbitGraph(*graph, stableSeed("bench"));
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("orbit layout " + std::to_string(nodeCount) + " nodes", median(times), "ms");
}

void BM_Layout24(benchmark::State &state) { layoutFigure(state, 24); }
BENCHMARK(BM_Layout24)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

void BM_Layout300(benchmark::State &state) { layoutFigure(state, 300); }
BENCHMARK(BM_Layout300)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_FocusView300(benchmark::State &state)
{
    auto graph = test::generatedOrbitGraph(300);
    layoutOrbitGraph(*graph, stableSeed("bench"));
    const OrbitCamera camera;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const OrbitView view = camera.focusView(*graph, *graph->root(), QSizeF(1280, 800), true);
        times.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(view);
    }
    bench::reportFigure("orbit focusView 300 nodes", median(times), "ms");
}
BENCHMARK(BM_FocusView300)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

void frameFigure(benchmark::State &state, int nodeCount)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    auto graph = test::generatedOrbitGraph(nodeCount);
    layoutOrbitGraph(*graph, stableSeed("bench"));
    OrbitLabelCache labels;
    labels.rebuild(*graph, kitFont(14));
    const QString focus = QStringLiteral("n1");
    const QSizeF size(1280, 800);
    OrbitCamera camera;
    camera.flyTo(camera.focusView(*graph, *graph->byId(focus), size, false), {.instant = true});
    QList<OrbitHit> hits;
    const OrbitMapPainter painter(graph, camera, labels, hits,
                                  {.focusId = focus, .clock = 0.4, .animate = true,
                                   .background = AppColors::background()});
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    auto frame = [&] {
        QPainter canvas(&image);
        QElapsedTimer timer;
        timer.start();
        painter.paint(canvas, size);
        return elapsedMs(timer);
    };
    image.fill(AppColors::background());
    (void)frame(); // the first frame pays once for the glyphs of the label font
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(AppColors::background()); // clearing is the view's, not the painter's
        state.ResumeTiming();
        times.push_back(frame());
    }
    bench::reportFigure("orbit frame " + std::to_string(nodeCount) + " nodes 1280x800", median(times), "ms");
}

void BM_Frame24(benchmark::State &state) { frameFigure(state, 24); }
BENCHMARK(BM_Frame24)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

void BM_Frame300(benchmark::State &state) { frameFigure(state, 300); }
BENCHMARK(BM_Frame300)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

void BM_LabelCache300(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    auto graph = test::generatedOrbitGraph(300);
    OrbitLabelCache labels;
    labels.rebuild(*graph, kitFont(14)); // the first pays once for the font's glyphs
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        labels.rebuild(*graph, kitFont(14));
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("orbit label cache 300 nodes", median(times), "ms");
}
BENCHMARK(BM_LabelCache300)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_MapTick300(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    auto graph = test::generatedOrbitGraph(300);
    layoutOrbitGraph(*graph, stableSeed("bench"));
    OrbitMapController controller;
    OrbitMapView view(graph, controller, {});
    test::ManualFrameClock clock;
    view.frameTicker().useManualTicks(clock.clock());
    view.resize(1280, 800);
    view.show();
    QCoreApplication::processEvents(); // the intro flight to the root starts
    (void)view.paintFrame();
    const QStringList goals{QStringLiteral("n1"), QStringLiteral("n7")};
    qsizetype next = 0;
    std::vector<double> times;
    for (auto _ : state) {
        if (!view.camera().flight()) {
            state.PauseTiming();
            view.focus(goals[next++ % goals.size()]);
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        clock.advanceSeconds(1.0 / 60.0);
        view.frameTicker().tick();
        benchmark::DoNotOptimize(view.paintFrame().constBits());
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("orbit map tick 300 nodes 1280x800", median(times), "ms");
}
BENCHMARK(BM_MapTick300)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(120));

} // namespace
