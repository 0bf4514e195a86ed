// The lexicon finder over the built indexes: the finder index read and
// parsed on the worker, a prefix search of the originals over the whole
// index, an English search, and the root families read and parsed.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/root_family_index.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Times the finder's two searches and the parsing of the two indexes behind the lexicon's lookups.
// The loaders run a task to its end and throw when a known lexeme, G0026, is not found, so no
// benchmark goes on with an index that lacks it. Parses are timed one by one and reported as a
// median. Searches share one clock for the whole loop and are reported as a mean in microseconds.
LexiconFinderIndexPtr loadFinderIndex()
{
    const std::optional<LexiconFinderIndexPtr> index = bench::runBenchTask(LexiconFinderIndex::load());
    if (!index || !(*index)->lemma(QStringLiteral("G0026")))
        throw std::runtime_error("the built finder index is missing (build the assets first)");
    return *index;
}

// Checks the family of G0026 for the same purpose as the finder's loader: an index without it
// counts as not built.
RootFamilyIndexPtr loadRootFamilies()
{
    const std::optional<RootFamilyIndexPtr> index = bench::runBenchTask(RootFamilyIndex::load());
    if (!index || !(*index)->familyFor(QStringLiteral("G0026")))
        throw std::runtime_error("the built root families are missing (build the assets first)");
    return *index;
}

void BM_FinderIndexParse(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        // Both resets come before the clock. They make the load read and parse again instead of
        // handing back what an earlier run or benchmark had loaded.
        AssetPacks::resetForTesting();
        LexiconFinderIndex::resetForTesting();
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(loadFinderIndex());
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("finder index parse", bench::median(runs), "ms");
}
BENCHMARK(BM_FinderIndexParse)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_FinderSearchOriginal(benchmark::State &state)
{
    const LexiconFinderIndexPtr index = loadFinderIndex();
    // Asked once outside the clock, since a search that finds nothing would otherwise pass as a
    // very fast one.
    if (index->searchOriginal(QStringLiteral("aga")).isEmpty())
        throw std::runtime_error("no lemma begins with aga");
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->searchOriginal(QStringLiteral("aga")));
        ++runs;
    }
    // The clock runs across all rounds, so the loop's own small cost is spread into the mean.
    bench::reportFigure("finder search original aga", double(clock.nsecsElapsed()) / 1e3 / double(runs), "us");
}
BENCHMARK(BM_FinderSearchOriginal)->Unit(benchmark::kMicrosecond);

void BM_FinderSearchEnglish(benchmark::State &state)
{
    const LexiconFinderIndexPtr index = loadFinderIndex();
    // Checks the plain word before timing starts; the loop then sends it with spaces and a
    // capital.
    if (index->searchEnglish(QStringLiteral("love"), QStringLiteral("kjv")).isEmpty())
        throw std::runtime_error("no original is rendered love");
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (auto _ : state) {
        // What the finder's English mode does with the list: each hit's lemma.
        int found = 0;
        // The untidy query leaves any trimming and case folding to the search itself, inside the
        // time. A rendering whose lemma is not in the index adds 0 but still costs its lookup.
        for (const EnglishRendering &rendering : index->searchEnglish(QStringLiteral("  Love "), QStringLiteral("kjv")))
            found += index->lemma(rendering.strong) ? 1 : 0;
        // Without a use of the count the compiler could drop the lookups.
        benchmark::DoNotOptimize(found);
        ++runs;
    }
    bench::reportFigure("finder search english love", double(clock.nsecsElapsed()) / 1e3 / double(runs), "us");
}
BENCHMARK(BM_FinderSearchEnglish)->Unit(benchmark::kMicrosecond);

void BM_RootFamiliesParse(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        // Cleared along with the family index, so that reading the pack is part of every run and
        // not only of the first.
        AssetPacks::resetForTesting();
        RootFamilyIndex::resetForTesting();
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(loadRootFamilies());
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("root families parse", bench::median(runs), "ms");
}
BENCHMARK(BM_RootFamiliesParse)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

} // namespace
