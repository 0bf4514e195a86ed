// Read-aloud pagination: Psalm 119 (176 verses of the built-in KJV) laid
// out at 26 px into the text box of a 600 × 800 page, first from scratch and
// then again through the cache the page asks on every position tick.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/listening/presentation/widgets/read_aloud_pagination.h"
#include "services/bible/bible_json_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace lectorio;

namespace {

constexpr double kPageHeight = 800;
constexpr double kTextWidth = 600;

const QList<ReadAloudVerse> &psalm119()
{
    // The lambda runs on the first call only, and both benchmarks then share the list. If it
    // throws, nothing is kept and the next call starts again.
    static const QList<ReadAloudVerse> verses = [] {
        auto &text = BibleJsonService::instance();
        // The translation has to be loaded before its chapter is asked for. A task that brings no
        // value counts as a failed load.
        if (!bench::runBenchTask(bench::doneWith(text.loadBibleData(QStringLiteral("kjv")))).value_or(false))
            throw std::runtime_error("the built-in KJV did not load (build the assets first)");
        const auto chapter = bench::runBenchTask(text.getChapterScripture(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
        if (!chapter)
            throw std::runtime_error("Psalm 119 did not load");
        QList<ReadAloudVerse> list;
        for (auto it = chapter->cbegin(); it != chapter->cend(); ++it)
            list.append({it.key(), it.value()});
        // Any other length would time a different amount of text, and the figures could no longer
        // be compared between runs.
        if (list.size() != 176)
            throw std::runtime_error("Psalm 119 should have 176 verses");
        return list;
    }();
    return verses;
}

void BM_PaginatePsalm119(benchmark::State &state)
{
    const QList<ReadAloudVerse> &verses = psalm119();
    // The font is made once, outside the timed part.
    const QFont base = readAloudBaseFont({});
    double totalMs = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Only the layout is timed: the clock is read before the pages are handed on, and they are
        // freed at the end of the pass.
        const ReadAloudPages pages = paginateReadAloud(base, 1.0, verses, kPageHeight, kTextWidth);
        totalMs += timer.nsecsElapsed() / 1e6;
        ++runs;
        benchmark::DoNotOptimize(pages);
    }
    bench::reportFigure("read-aloud pagination psalm 119", totalMs / runs, "ms");
}
BENCHMARK(BM_PaginatePsalm119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_PaginatePsalm119Cached(benchmark::State &state)
{
    const QList<ReadAloudVerse> &verses = psalm119();
    const QFont base = readAloudBaseFont({});
    ReadAloudPaginationCache cache;
    // The key and every other argument stay the same from here on, so the loop asks again for the
    // pages laid out by the untimed call below.
    const QString key = QStringLiteral("kjv:psalms:119");
    (void)cache.pages(key, base, 1.0, verses, kPageHeight, kTextWidth);
    double totalMs = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Bound by reference, so that no copy of the pages is added to the lookup's time.
        const ReadAloudPages &pages = cache.pages(key, base, 1.0, verses, kPageHeight, kTextWidth);
        totalMs += timer.nsecsElapsed() / 1e6;
        ++runs;
        benchmark::DoNotOptimize(pages.size());
    }
    // The figure is in milliseconds although the table shows microseconds: a lookup of 2 us is
    // reported as 0.002 ms.
    bench::reportFigure("read-aloud pagination cached", totalMs / runs, "ms");
}
BENCHMARK(BM_PaginatePsalm119Cached)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(2000));

} // namespace
