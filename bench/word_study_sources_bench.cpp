// The Strong's-tagged study sources: parsing the whole built-in KJV source
// (66 files, read from the OS cache) into verses and tokens, aligning one
// verse of a parsed book, and what the parsed source holds in memory.

#include "bench_figures.h"
#include "bench_memory.h"
#include "bench_tasks.h"
#include "services/word_study/word_study_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

using namespace lectorio;

namespace {

using ParsedBooks = std::vector<std::shared_ptr<const ParsedUsfmBook>>;


// Every file of the source, all loads started before the first is awaited
// so that the parses share the worker threads.
QCoro::Task<ParsedBooks> parseWholeSource(QString sourceId)
{
    WordStudyService &study = WordStudyService::instance();
    const QHash<QString, QString> books = co_await study._loadSourceBookAssetMap(sourceId);
    std::vector<SharedTask<std::shared_ptr<const ParsedUsfmBook>>> loads;
    for (const QString &path : books)
        loads.emplace_back(study._loadParsedUsfm(path));
    ParsedBooks parsed;
    for (const auto &load : loads)
        parsed.push_back(co_await load.get());
    co_return parsed;
}

ParsedBooks parseKjv()
{
    std::optional<ParsedBooks> books = bench::runBenchTask(parseWholeSource(QStringLiteral("kjv")));
    if (!books || books->size() != 66)
        throw std::runtime_error("the built-in kjv source is missing (build the assets first)");
    return std::move(*books);
}

void BM_KjvSourceMemory(benchmark::State &state)
{
    for (auto _ : state) {
        WordStudyService::resetForTesting();
        // The listing is not part of the parsed source.
        bench::runBenchTask(WordStudyService::instance()._loadSourceBookAssetMap(QStringLiteral("kjv")));
        malloc_trim(0);
        const double before = bench::residentBytes();
        ParsedBooks books = parseKjv();
        malloc_trim(0);
        const double grown = bench::residentBytes() - before;
        qsizetype tokens = 0;
        for (const auto &book : books)
            tokens += book->tokenCount();
        state.counters["tokens"] = double(tokens);
        bench::reportFigure("kjv source memory", grown / (1024.0 * 1024.0), "MB");
    }
}
BENCHMARK(BM_KjvSourceMemory)->Iterations(lectorio::bench::runs(1))->Unit(benchmark::kMillisecond);

void BM_ParseKjvSource(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WordStudyService::resetForTesting();
        bench::runBenchTask(WordStudyService::instance()._loadSourceBookAssetMap(QStringLiteral("kjv")));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        ParsedBooks books = parseKjv();
        total += double(clock.nsecsElapsed()) / 1e6;
        ++runs;
        benchmark::DoNotOptimize(books.size());
    }
    bench::reportFigure("parse kjv source", total / runs, "ms");
}
BENCHMARK(BM_ParseKjvSource)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_AlignVerseWarm(benchmark::State &state)
{
    WordStudyService::resetForTesting();
    WordStudyService &study = WordStudyService::instance();
    // Psalms: the longest book; a new verse each time, so no alignment is cached.
    bench::runBenchTask(study.alignVerseTokens(QStringLiteral("psalms"), 1, QStringLiteral("kjv"), 1));
    int chapter = 1;
    int verse = 1;
    double total = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        if (++verse > 6) {
            verse = 1;
            chapter = chapter % 150 + 1;
        }
        QElapsedTimer clock;
        clock.start();
        const auto map = bench::runBenchTask(study.alignVerseTokens(QStringLiteral("psalms"), chapter, QStringLiteral("kjv"), verse));
        total += double(clock.nsecsElapsed()) / 1e3;
        ++runs;
        benchmark::DoNotOptimize(map);
    }
    bench::reportFigure("align verse warm", total / double(runs), "us");
}
BENCHMARK(BM_AlignVerseWarm)->Iterations(lectorio::bench::runs(600))->Unit(benchmark::kMicrosecond);

} // namespace
