// Word study over the built-in KJV source: building its Strong's index from
// nothing parsed (files in the OS cache), listing one number's occurrences
// from the built index, and the fast answer of a word lookup, warm (book
// parsed, lexicon file decoded, entry not yet looked up) and cold.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace lectorio;

namespace {

const QString kKjv = QStringLiteral("kjv");

// A task without a value as one the bench runner can wait for.
QCoro::Task<bool> completed(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

double elapsedMs(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

void freshServices()
{
    WordStudyService::resetForTesting();
    LexiconService::resetForTesting();
}

void buildKjvIndex()
{
    if (!bench::runBenchTask(completed(WordStudyService::instance()._ensureStrongIndexBuilt(kKjv))).has_value()
        || !WordStudyService::instance().builtStrongIndex(kKjv))
        throw std::runtime_error("the built-in kjv source is missing (build the assets first)");
}

// Milliseconds to the fast answer for "loved" in John 3:16; the enriched
// one is awaited after the clock stops.
double timeLookUpLoved()
{
    QElapsedTimer clock;
    clock.start();
    const WordLookup lookup = WordStudyService::instance().lookupWord(QStringLiteral("john"), 3, QStringLiteral("loved"),
                                                                      0, kKjv, 16);
    const std::optional<WordStudyResult> fast = bench::runBenchTask(lookup.fast.get());
    const double ms = elapsedMs(clock);
    if (!fast || fast->strong != QStringLiteral("G0025") || !fast->lexiconEntry)
        throw std::runtime_error("the lookup did not find G0025");
    bench::runBenchTask(lookup.enriched.get());
    return ms;
}

void BM_StrongIndexKjv(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        freshServices();
        QElapsedTimer clock;
        clock.start();
        buildKjvIndex();
        total += elapsedMs(clock);
        ++runs;
    }
    bench::reportFigure("strong index kjv", total / runs, "ms");
}
BENCHMARK(BM_StrongIndexKjv)->Iterations(lectorio::bench::runs(3))->Unit(benchmark::kMillisecond);

void BM_OccurrencesG0026(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshServices();
        buildKjvIndex();
        bench::runBenchTask(WordStudyService::instance()._loadBookMetaMap(kKjv));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const auto list = bench::runBenchTask(WordStudyService::instance()._loadOccurrencesByStrong(kKjv, QStringLiteral("G0026")));
        total += elapsedMs(clock);
        ++runs;
        if (!list || list->isEmpty())
            throw std::runtime_error("no occurrences of G0026");
        benchmark::DoNotOptimize(list->size());
    }
    bench::reportFigure("occurrences G0026", total / runs, "ms");
}
BENCHMARK(BM_OccurrencesG0026)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_WordLookupWarm(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshServices();
        WordStudyService &study = WordStudyService::instance();
        const auto books = bench::runBenchTask(study._loadSourceBookAssetMap(kKjv));
        bench::runBenchTask(study._loadParsedUsfm(books->value(QStringLiteral("john"))));
        bench::runBenchTask(completed(study._ensureStrongAggregatesLoaded(kKjv)));
        // Another Greek number decodes the file without looking G0025 up.
        bench::runBenchTask(LexiconService::instance().lookupByStrong(QStringLiteral("G2316")));
        state.ResumeTiming();
        total += timeLookUpLoved();
        ++runs;
    }
    bench::reportFigure("word lookup warm", total / runs, "ms");
}
BENCHMARK(BM_WordLookupWarm)->Iterations(lectorio::bench::runs(20))->Unit(benchmark::kMillisecond);

void BM_WordLookupCold(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshServices();
        AssetPacks::resetForTesting();
        AssetPackBundleProbe::resetForTesting();
        state.ResumeTiming();
        total += timeLookUpLoved();
        ++runs;
    }
    bench::reportFigure("word lookup cold", total / runs, "ms");
}
BENCHMARK(BM_WordLookupCold)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

} // namespace
