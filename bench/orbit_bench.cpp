// The orbit map engine over the generated maps of 24 and 300 nodes: laying
// a graph out, choosing the best view of its root, and painting one frame
// into a 1280 × 800 image with the labels already cached and a first-ring
// node focused.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/topic_orbit/application/orbit_camera.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "support/orbit_sample_graphs.h"
#include "theme/app_colors.h"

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
BENCHMARK(BM_Layout24)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Layout300(benchmark::State &state) { layoutFigure(state, 300); }
BENCHMARK(BM_Layout300)->Unit(benchmark::kMillisecond)->Iterations(20);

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
BENCHMARK(BM_FocusView300)->Unit(benchmark::kMillisecond)->Iterations(50);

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
BENCHMARK(BM_Frame24)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_Frame300(benchmark::State &state) { frameFigure(state, 300); }
BENCHMARK(BM_Frame300)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
