// The lexicon's corpus data over the built lexeme index: the index read and
// parsed on the worker, one lexeme's statistics with its dispersion, author
// share and usage line, decoding mixed morphology codes, and a parsing
// matrix over 3,000 tagged tokens.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/lexeme_analysis/application/author_share.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexeme_analysis/application/lexeme_usage_line.h"
#include "services/lexicon/morphology_decoder.h"
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "services/asset_packs/asset_pack_service.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace lectorio;

namespace {

// Times the lexicon's data work with no widgets involved. The index benchmark clears the caches
// before each load and times each load by itself, to keep the clearing out. The other three run
// one clock around the whole loop and divide by the work done, so starting and reading a timer
// adds next to nothing to short operations. The statistics need the built index; the decoder and
// the matrix work on generated lists.
constexpr int kDecodedCodes = 10000;
constexpr int kMatrixTokens = 3000;

// Runs the load to its end and throws unless the Hebrew corpus and its H0430 record are there.
// Callers rely on this and use both without checking again.
LexemeIndexPtr loadLexemeIndex()
{
    const std::optional<LexemeIndexPtr> index = bench::runBenchTask(LexemeIndex::load());
    if (!index || !(*index)->hebrew() || !(*index)->record(QStringLiteral("H0430")))
        throw std::runtime_error("the built lexeme index is missing (build the assets first)");
    return *index;
}

// Goes round 20 kinds of Greek, Hebrew and Aramaic codes, so each comes up 500 times in the
// 10,000, and simple and compound codes are mixed evenly.
QStringList mixedMorphologyCodes()
{
    const QStringList kinds{"V-AAI-3S",  "N-GSF",     "V-PAP-NSM", "T-NSM",          "CONJ",     "P-1NS",
                            "A-APN",     "PREP",      "V-2AAN",    "ADV-I",          "HVqp3ms",  "HNcmpa",
                            "HC/Ncfsa",  "HVqw3ms + Sp3ms",        "HR/Ncmpc/Sp3ms", "HTd/Ncmsa", "HVhi3mp",
                            "HPp3fs",    "HNpm",      "AVqp3ms"};
    QStringList codes;
    codes.reserve(kDecodedCodes);
    for (int i = 0; i < kDecodedCodes; ++i)
        codes << kinds.at(i % kinds.size());
    return codes;
}

QList<LexemeToken> matrixBenchTokens()
{
    const QStringList codes{"N-NSM", "N-GSM", "N-DSM", "N-ASM", "N-NPM", "N-GPM", "N-DPM", "N-APM", "V-PAI-3S"};
    // Runs parallel to the codes: entry 5 is N-GPM there and λόγων here. The two lists must keep
    // the same length and order.
    const QStringList forms{"λόγος", "λόγου", "λόγῳ", "λόγον", "λόγοι", "λόγων", "λόγοις", "λόγους", "λέγει"};
    QList<LexemeToken> tokens;
    tokens.reserve(kMatrixTokens);
    for (int i = 0; i < kMatrixTokens; ++i) {
        // The extra i / 5 shifts the cycle every five tokens, so the kinds do not repeat in one
        // fixed order. Token 12 gives (84 + 2) % 9 = 5.
        const qsizetype kind = (i * 7 + i / 5) % codes.size();
        // Every eleventh form, from index 0, ends in a comma, 273 of them, so the matrix also
        // meets forms with punctuation attached.
        tokens << LexemeToken{.form = forms.at(kind) + (i % 11 == 0 ? QStringLiteral(",") : QString()),
                              .strong = QStringLiteral("G3056"),
                              .morph = codes.at(kind)};
    }
    return tokens;
}

void BM_LexemeIndexParse(benchmark::State &state)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        // Both the asset packs and the parsed index are reset, before the clock starts; with
        // either still held, the load would skip part of the work to be measured.
        AssetPacks::resetForTesting();
        LexemeIndex::resetForTesting();
        QElapsedTimer clock;
        clock.start();
        // The loader's check for H0430 is inside the time as well, a few lookups beside a whole
        // parse.
        benchmark::DoNotOptimize(loadLexemeIndex());
        total += double(clock.nsecsElapsed()) / 1e6;
        ++runs;
    }
    // The mean of the runs, not the median that the widget benchmarks report.
    bench::reportFigure("lexeme index parse", total / runs, "ms");
}
BENCHMARK(BM_LexemeIndexParse)->Iterations(lectorio::bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_LexemeStatsH0430(benchmark::State &state)
{
    // Held for the whole function, because the corpus and record below are references into the
    // index.
    const LexemeIndexPtr index = loadLexemeIndex();
    const LexemeCorpus &corpus = *index->hebrew();
    const LexemeRecord &record = *corpus.record(QStringLiteral("H0430"));
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (auto _ : state) {
        const LexemeStats stats = LexemeStats::from(corpus, record);
        benchmark::DoNotOptimize(stats.dispersion());
        benchmark::DoNotOptimize(stats.dispersionInWords());
        benchmark::DoNotOptimize(AuthorShare::from(stats).caption());
        benchmark::DoNotOptimize(LexemeUsageLine::forStrong(QStringLiteral("H0430"), *index));
        ++runs;
    }
    // Nanoseconds over 1e3 are microseconds. One run covers the statistics, both dispersions, the
    // author share's caption and the usage line together.
    bench::reportFigure("lexeme stats H0430", double(clock.nsecsElapsed()) / 1e3 / double(runs), "us");
}
BENCHMARK(BM_LexemeStatsH0430)->Unit(benchmark::kMicrosecond);

void BM_MorphologyDecode(benchmark::State &state)
{
    const QStringList codes = mixedMorphologyCodes();
    QElapsedTimer clock;
    clock.start();
    qint64 decoded = 0;
    for (auto _ : state) {
        for (const QString &code : codes)
            benchmark::DoNotOptimize(MorphologyDecoder::decode(code));
        // Counts codes, not rounds, so the figure is the time for one code: three rounds make
        // 30,000.
        decoded += codes.size();
    }
    bench::reportFigure("morphology decode", double(clock.nsecsElapsed()) / double(decoded), "ns");
}
BENCHMARK(BM_MorphologyDecode)->Unit(benchmark::kMillisecond);

void BM_ParsingMatrix3000(benchmark::State &state)
{
    const QList<LexemeToken> tokens = matrixBenchTokens();
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (auto _ : state) {
        const std::optional<ParsingMatrix> matrix = ParsingMatrix::build(false, std::nullopt, tokens);
        // An empty matrix would be quick to build and give a misleading figure, so it stops the
        // benchmark.
        if (!matrix || matrix->total == 0)
            throw std::runtime_error("no parsing matrix");
        benchmark::DoNotOptimize(matrix->finding());
        ++runs;
    }
    bench::reportFigure("parsing matrix 3000 tokens", double(clock.nsecsElapsed()) / 1e6 / double(runs), "ms");
}
BENCHMARK(BM_ParsingMatrix3000)->Unit(benchmark::kMillisecond);

} // namespace
