// The score map reader over the engraved Old Hundredth (four stanzas, melody
// and bass, with its note roll), and a load of that score from the disk
// cache: both files read and the map parsed.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "services/hymns/playback/hymn_score_map.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace lectorio;

namespace {

// Returns one file of the engraved hymn as text. The folder is a string literal set at build time
// and joined to the path by the preprocessor. A missing file ends the whole process with status 1,
// so no benchmark after it runs either.
QString engravedText(const QString &file)
{
    QFile source(QStringLiteral(LECTORIO_HYMN_SCORES_DIR "/old-hundredth/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing %s: build hymn_score_fixtures\n", qPrintable(source.fileName()));
        std::exit(1);
    }
    return QString::fromUtf8(source.readAll());
}

double elapsedUs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

void BM_ParseOldHundredth(benchmark::State &state)
{
    // Read once, ahead of the loop, so the figure covers parsing text already in memory.
    const QString text = engravedText(QStringLiteral("score.map.json"));
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto map = _parseScoreMap(text);
        times.push_back(elapsedUs(std::chrono::steady_clock::now() - started));
        // Checked after the time is taken, so a map that fails to parse cannot pass as a fast one.
        if (!map || !map->isUsable())
            state.SkipWithError("the engraved map did not parse");
        benchmark::DoNotOptimize(map);
    }
    bench::reportFigure("hymn score map parse old-hundredth", bench::median(times), "us");
}
BENCHMARK(BM_ParseOldHundredth)->Unit(benchmark::kMicrosecond);

void BM_LoadFromDiskCache(benchmark::State &state)
{
    // The variable is set before the cache is first asked for here, and the folder lives until the
    // loop has ended.
    QTemporaryDir documents;
    qputenv("LECTORIO_DOCUMENTS_DIR", documents.path().toUtf8());
    const HymnScoreCache &cache = HymnScoreCache::instance();
    // Mind the order of the arguments: the map text comes before the drawing, but the drawing's
    // address comes before the map's. All are strings, so the compiler would not notice a swap.
    bench::runBenchTask(cache.write(QStringLiteral("old-hundredth"), QStringLiteral("All people that on earth do dwell"),
                               engravedText(QStringLiteral("score.map.json")), engravedText(QStringLiteral("score.svg")),
                               QStringLiteral("https://example.org/old-hundredth.svg"),
                               QStringLiteral("https://example.org/old-hundredth.map.json")));
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const auto entry = bench::runBenchTask(cache.read(QStringLiteral("old-hundredth")));
        // There are two levels to test: what runBenchTask hands back, and the entry inside it. If
        // either is empty, nothing is parsed and the check below reports the failure.
        const auto map = entry && *entry ? _parseScoreMap((*entry)->mapJson) : std::nullopt;
        // Microseconds divided by 1000, as this figure is reported in milliseconds.
        times.push_back(elapsedUs(std::chrono::steady_clock::now() - started) / 1000.0);
        if (!map)
            state.SkipWithError("the cached score did not load");
        benchmark::DoNotOptimize(map);
    }
    bench::reportFigure("hymn score load from disk cache", bench::median(times), "ms");
}
BENCHMARK(BM_LoadFromDiskCache)->Unit(benchmark::kMillisecond);

} // namespace
