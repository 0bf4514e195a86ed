// Bible search over the imported KJV: building the verse index from the book
// files, its memory (the trigram lists' share on its own), and the scans
// behind the queries people type. Queries are timed with the answer cache
// bypassed.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/bible_search/application/bible_search_index_cache.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>

using namespace lectorio;

namespace {

constexpr int kSamples = 25;

double medianOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// A cache of its own each time, so that every build reads and parses the files.
BibleSearchIndexPtr buildKjv()
{
    BibleSearchIndexCache cache(readBibleSearchInput);
    return bench::runBenchTask(cache.load(QStringLiteral("kjv"))).value_or(nullptr);
}

const BibleSearchIndexPtr &kjv()
{
    static const BibleSearchIndexPtr index = buildKjv();
    if (!index)
        std::fprintf(stderr, "the KJV index could not be built (build the assets first)\n");
    return index;
}

void BM_IndexBuildKjv(benchmark::State &state)
{
    kjv(); // the book list is loaded once, as in the program
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BibleSearchIndexPtr index = buildKjv();
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!index || index->size() != 31102)
            state.SkipWithError("wrong index");
        benchmark::DoNotOptimize(index);
    }
    bench::reportFigure("search index build kjv", medianOf(samples), "ms");
}
BENCHMARK(BM_IndexBuildKjv)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

void BM_IndexMemoryKjv(benchmark::State &state)
{
    kjv();
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heapInUse();
        BibleSearchIndexPtr index = buildKjv();
        malloc_trim(0);
        const double after = heapInUse();
        benchmark::DoNotOptimize(index);
        bench::reportFigure("search index memory kjv", (after - before) / (1024.0 * 1024.0), "MB");
        if (index)
            bench::reportFigure("search trigram memory kjv", double(index->trigramMemoryBytes()) / (1024.0 * 1024.0), "MB");
    }
}
BENCHMARK(BM_IndexMemoryKjv)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(1));

// Times the scan of `text`; with `asHits`, every result also becomes a hit.
void timeQuery(benchmark::State &state, const std::string &figure, const QString &text, bool asHits)
{
    const BibleSearchIndexPtr &index = kjv();
    if (!index) {
        state.SkipWithError("no index");
        return;
    }
    const BibleSearchQuery query = BibleSearchQuery::parse(text);
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BibleLocalHits hits = index->scan(query);
        if (asHits)
            for (const int position : hits.indices)
                benchmark::DoNotOptimize(index->hitAt(position, hits.phraseIndices.contains(position)));
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(hits);
    }
    bench::reportFigure(figure, medianOf(samples), "ms");
}

void BM_PhraseGodSoLoved(benchmark::State &state)
{
    timeQuery(state, "search phrase \"god so loved\"", QStringLiteral("\"God so loved\""), true);
}
BENCHMARK(BM_PhraseGodSoLoved)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

void BM_WordLove(benchmark::State &state) { timeQuery(state, "search word love", QStringLiteral("love"), false); }
BENCHMARK(BM_WordLove)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

// One letter: shorter than any trigram, so the scan over every verse answers.
void BM_WordA(benchmark::State &state) { timeQuery(state, "search word a", QStringLiteral("a"), false); }
BENCHMARK(BM_WordA)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

// The most common word: nearly every verse holds it.
void BM_WordThe(benchmark::State &state) { timeQuery(state, "search word the", QStringLiteral("the"), false); }
BENCHMARK(BM_WordThe)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

void BM_WordsFaithHopeCharity(benchmark::State &state)
{
    timeQuery(state, "search words faith hope charity", QStringLiteral("faith hope charity"), true);
}
BENCHMARK(BM_WordsFaithHopeCharity)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

void BM_TenThousandCharacters(benchmark::State &state)
{
    QString text;
    for (int i = 0; text.size() < 10000; ++i)
        text += QStringLiteral("love%1 grace ").arg(i % 700);
    text.truncate(10000);
    timeQuery(state, "search 10000 chars", text, true);
}
BENCHMARK(BM_TenThousandCharacters)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(kSamples));

} // namespace
