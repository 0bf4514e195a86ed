// The chronology engine over the built-in assets of the run build: the cold
// load of both assets, the rail stops of every pericope, a rail window of a
// twelfth of the rail and the meanwhile list of every dated pericope.

#include "bench_figures.h"
#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/chronology_rail_window.h"
#include "features/chronology/application/harmony_index.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsPer(Clock::duration elapsed, double count)
{
    return std::chrono::duration<double, std::milli>(elapsed).count() / count;
}

// waitFor of a failing task never returns, so the load reports instead of throwing.
QCoro::Task<bool> chronologyLoads(ChronologyIndex *index)
{
    try {
        co_await index->ensureLoaded();
        co_return index->isLoaded();
    } catch (...) {
        co_return false;
    }
}

bool loadShared(benchmark::State &state)
{
    if (!QCoro::waitFor(chronologyLoads(&ChronologyIndex::instance()))) {
        state.SkipWithError("the chronology does not load: build the assets or set LECTORIO_ASSETS");
        return false;
    }
    QCoro::waitFor(HarmonyIndex::instance().ensureLoaded());
    return true;
}

void BM_ChronologyLoad(benchmark::State &state)
{
    Clock::duration elapsed{};
    for (auto _ : state) {
        auto index = std::make_unique<ChronologyIndex>();
        const auto started = Clock::now();
        if (!QCoro::waitFor(chronologyLoads(index.get()))) {
            state.SkipWithError("the chronology does not load: build the assets or set LECTORIO_ASSETS");
            return;
        }
        elapsed += Clock::now() - started;
    }
    bench::reportFigure("chronology load", millisecondsPer(elapsed, double(state.iterations())), "ms");
}
BENCHMARK(BM_ChronologyLoad)->Unit(benchmark::kMillisecond);

void BM_RailStopsBuild(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    const ChronologyIndex &index = ChronologyIndex::instance();
    const QList<Pericope> all = index.allPericopes();
    const ChronologyRailScale &scale = index.scale();
    const auto started = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChronologyRailStops::build(
            all, [&scale](double year) { return scale.fractionForYear(year); },
            [&scale](double count) { return scale.fractionForCount(count); }));
    }
    bench::reportFigure("rail stops build", millisecondsPer(Clock::now() - started, double(state.iterations())), "ms");
}
BENCHMARK(BM_RailStopsBuild);

void BM_RailWindowQuery(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    const ChronologyIndex &index = ChronologyIndex::instance();
    (void)index.railStops();
    constexpr double kWidth = 1.0 / 12;
    double start = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChronologyRailWindow::pericopesInRailRange(index, start, start + kWidth));
        start = start + 0.01 > 1 - kWidth ? 0 : start + 0.01;
    }
    bench::reportFigure("rail window query",
                        1000 * millisecondsPer(Clock::now() - started, double(state.iterations())), "us");
}
BENCHMARK(BM_RailWindowQuery);

void BM_MeanwhileEntries(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    QList<Pericope> dated;
    for (const Pericope &p : ChronologyIndex::instance().allPericopes()) {
        if (!p.isPrehistory())
            dated.push_back(p);
    }
    const auto started = Clock::now();
    for (auto _ : state) {
        for (const Pericope &p : dated)
            benchmark::DoNotOptimize(meanwhileEntries(p));
    }
    bench::reportFigure("meanwhile entries",
                        1000 * millisecondsPer(Clock::now() - started, double(state.iterations()) * double(dated.size())),
                        "us");
}
BENCHMARK(BM_MeanwhileEntries);

} // namespace
