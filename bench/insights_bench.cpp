// The insights dashboard: the built Psalms insight file read and parsed on a
// worker, its whole-book topic graph, and the John 3 dashboard from creation
// to its first painted frame with the topic map drawn.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/topic_graph.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "services/insights/book_insights_index.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

BookInsightsIndex freshInsightsIndex(const QString &bookId)
{
    BookInsightsIndex::resetLoadsForTesting();
    const std::optional<BookInsightsIndex> index = bench::runBenchTask(BookInsightsIndex::load(bookId));
    if (!index || index->isEmpty())
        throw std::runtime_error("the built insight file of " + bookId.toStdString() + " is missing");
    return *index;
}

void BM_BookInsightsIndexPsalms(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BookInsightsIndex index = freshInsightsIndex(QStringLiteral("psalms"));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(index);
    }
    bench::reportFigure("book insights index psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_BookInsightsIndexPsalms)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

void BM_TopicGraphPsalms(benchmark::State &state)
{
    const BookInsightsIndex index = freshInsightsIndex(QStringLiteral("psalms"));
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const TopicGraph graph = TopicGraphService::graphOf(index, InsightsScope(QStringLiteral("psalms")),
                                                            [](const QString &id) { return id; });
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (graph.isEmpty())
            throw std::runtime_error("the Psalms have no topic graph");
        benchmark::DoNotOptimize(graph);
    }
    bench::reportFigure("topic graph psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicGraphPsalms)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

void BM_InsightsOpenJohn3(benchmark::State &state)
{
    // The index is loaded once per run, as the dashboard's providers keep it.
    (void)freshInsightsIndex(QStringLiteral("john"));
    std::vector<double> runs;
    for (auto _ : state) {
        InsightsProviders providers({});
        QElapsedTimer clock;
        clock.start();
        InsightsScreen screen({.providers = &providers}, {.bookId = QStringLiteral("john"), .chapter = 3});
        screen.resize(1280, 800);
        screen.show();
        while (!screen.topicMap()->map())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        screen.render(&frame);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("insights open john 3 to first frame", bench::median(runs), "ms");
}
BENCHMARK(BM_InsightsOpenJohn3)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

} // namespace
