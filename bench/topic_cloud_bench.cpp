// The topic cloud over a generated asset of 531 topics (as many as the
// built-in topics) with twelve connections each: building the cloud from the
// decoded asset, choosing the close view of a topic, and painting one
// 1280 × 800 frame with that topic focused and its labels already cached,
// the camera at rest and, apart, turning before every frame.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/topic_orbit/application/topic_cloud_framing.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "shared/widgets/text/kit_text.h"
#include "support/topic_cloud_samples.h"
#include "theme/app_colors.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace lectorio;
using lectorio::bench::median;

namespace {

constexpr int kTopics = 531;

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

TopicCloudPtr generatedCloud()
{
    static const TopicCloudPtr cloud =
        TopicCloud::fromJson(test::generatedTopicCloudJson(kTopics), test::generatedTopicCloudNames(kTopics));
    return cloud;
}

void BM_Build(benchmark::State &state)
{
    const Json asset = test::generatedTopicCloudJson(kTopics);
    const QHash<QString, QString> names = test::generatedTopicCloudNames(kTopics);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const TopicCloudPtr cloud = TopicCloud::fromJson(asset, names);
        times.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(cloud.get());
    }
    bench::reportFigure("topic cloud build 531 topics", median(times), "ms");
}
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_FocusFraming(benchmark::State &state)
{
    const TopicCloudPtr cloud = generatedCloud();
    const TopicCloudNode &node = cloud->nodes()[7];
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const OrbitView view = topicCloudFocus(*cloud, node, QSizeF(1280, 800));
        times.push_back(elapsedMs(timer));
        benchmark::DoNotOptimize(view);
    }
    bench::reportFigure("topic cloud focus framing 531 topics", median(times), "ms");
}
BENCHMARK(BM_FocusFraming)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

// A focused frame as the view paints it, the camera at rest (the moving dots
// repaint it) or turning a little before every frame.
double medianFocusedFrameMs(benchmark::State &state, bool turning)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    const TopicCloudPtr cloud = generatedCloud();
    const TopicCloudNode &focus = cloud->nodes()[7];
    const QSizeF size(1280, 800);
    OrbitCamera camera;
    camera.flyTo(topicCloudFocus(*cloud, focus, size), {.instant = true});
    TopicCloudLabels labels;
    labels.style = kitFont(14);
    labels.maxLabels = topicCloudMaxLabels(size.width());
    QList<TopicCloudHit> hits;
    TopicCloudFaintCache faint;
    const TopicCloudPainter painter(*cloud, camera, labels, hits,
                                    {.focused = &focus,
                                     .hovered = nullptr,
                                     .spotlight = std::nullopt,
                                     .clock = 0.4,
                                     .animate = true,
                                     .palette = TopicCloudPalette::over(AppColors::background()),
                                     .faintCache = &faint});
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    auto frame = [&] {
        QPainter canvas(&image);
        QElapsedTimer timer;
        timer.start();
        painter.paint(canvas, size);
        return elapsedMs(timer);
    };
    image.fill(AppColors::background());
    (void)frame(); // the first frame lays out the labels and pays for the font's glyphs
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(AppColors::background()); // clearing is the view's, not the painter's
        if (turning)
            camera.orbit(0.002, 0.0);
        state.ResumeTiming();
        times.push_back(frame());
    }
    return median(times);
}

void BM_Frame(benchmark::State &state)
{
    bench::reportFigure("topic cloud frame 531 topics 1280x800", medianFocusedFrameMs(state, false), "ms");
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

void BM_TurningFrame(benchmark::State &state)
{
    bench::reportFigure("topic cloud turning frame 531 topics 1280x800", medianFocusedFrameMs(state, true), "ms");
}
BENCHMARK(BM_TurningFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

} // namespace
