// Selecting a lexeme on the word-study page over the built indexes: from
// setting the selected number until the dossier, the lexicon sources, the
// renderings, the author share, the comparison, the suggestions and the peer
// group have all been worked out again. The indexes are loaded first.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/lexicon_text/application/lexicon_preferences_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "shared/state/asset_pack_generation.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace lectorio;

namespace {

// What the word-study page's cards read; true when every value came.
QCoro::Task<bool> settleSelection(LexiconProviders *providers, std::optional<QString> strong)
{
    providers->setSelectedStrong(strong);
    const std::optional<LexemeDossier> dossier = co_await providers->dossier().get();
    co_await providers->sources().get();
    co_await providers->renderings().get();
    co_await providers->authorShare().get();
    co_await providers->comparison().get();
    co_await providers->comparisonSuggestions().get();
    co_await providers->peerGroup().get();
    co_return !strong || (dossier && dossier->stats);
}

struct ProvidersBench {
    TranslationStore translations;
    LexiconPreferencesStore sourceOrder;
    AssetPackGeneration generation;
    LexiconProviders providers{{.translations = &translations, .preferences = &sourceOrder, .generation = &generation}};

    bool select(const std::optional<QString> &strong)
    {
        return bench::runBenchTask(settleSelection(&providers, strong)).value_or(false);
    }
};

ProvidersBench &providersBench()
{
    static ProvidersBench bench;
    static const bool warmed = bench.select(QStringLiteral("G0026")) && bench.select(QStringLiteral("H0430"));
    if (!warmed)
        throw std::runtime_error("the built lexeme index is missing (build the assets first)");
    return bench;
}

void benchSelecting(benchmark::State &state, const char *strong)
{
    ProvidersBench &bench = providersBench();
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        bench.select(std::nullopt);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!bench.select(QString::fromLatin1(strong)))
            throw std::runtime_error(std::string("no dossier for ") + strong);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure(std::string("select lexeme ") + strong, bench::median(runs), "ms");
}

void BM_SelectGreekLexeme(benchmark::State &state) { benchSelecting(state, "G0026"); }
BENCHMARK(BM_SelectGreekLexeme)->Iterations(lectorio::bench::runs(15))->Unit(benchmark::kMillisecond);

void BM_SelectHebrewLexeme(benchmark::State &state) { benchSelecting(state, "H0430"); }
BENCHMARK(BM_SelectHebrewLexeme)->Iterations(lectorio::bench::runs(15))->Unit(benchmark::kMillisecond);

} // namespace
