// The daily verse pick: the seeded shuffle over a whole-canon pool and the
// selection of the day's verse with its pool already loaded (built-in assets
// of the run build).

#include "bench_figures.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_verse_pools.h"
#include "services/daily/daily_verse_selection.h"
#include "services/daily/daily_verse_shuffle.h"

#include <QDate>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>

using namespace lectorio;

namespace {

constexpr qint64 kWholeCanon = 1189;

// Microseconds per call over the benchmark's own timed loop.
double microsecondsPerCall(const benchmark::State &state, std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::micro>(elapsed).count() / double(state.iterations());
}

void BM_ShuffledIndexForStep(benchmark::State &state)
{
    qint64 step = 2000;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(shuffledIndexForStep(step++, 41, kWholeCanon));
    bench::reportFigure("shuffledIndexForStep over 1,189 entries",
                        microsecondsPerCall(state, std::chrono::steady_clock::now() - started), "us/call");
}
BENCHMARK(BM_ShuffledIndexForStep);

// waitFor of a failing task never returns, so the load reports instead of throwing.
QCoro::Task<bool> benchPoolLoads(DailyVersePool pool)
{
    try {
        co_await DailyVersePools::instance().load(pool);
        co_return true;
    } catch (...) {
        co_return false;
    }
}

void BM_SelectDailyVerseRef(benchmark::State &state, DailyVersePool pool)
{
    if (!QCoro::waitFor(benchPoolLoads(pool))) {
        state.SkipWithError("the verse pool does not load: build the assets or set LECTORIO_ASSETS");
        return;
    }
    QDate day(2025, 1, 1);
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(
            selectDailyVerseRef(std::nullopt, day, DailyContentService::dayOrdinal(day), pool, 41)));
        day = day.addDays(1);
    }
    bench::reportFigure(std::string("selectDailyVerseRef, ") + dailyVersePoolName(pool).toStdString() + " pool loaded",
                        microsecondsPerCall(state, std::chrono::steady_clock::now() - started), "us/call");
}
BENCHMARK_CAPTURE(BM_SelectDailyVerseRef, wholeCanon, DailyVersePool::wholeCanon);
BENCHMARK_CAPTURE(BM_SelectDailyVerseRef, curated, DailyVersePool::curated);

} // namespace
