// The orbit graphs of the word-study page: a lexeme's connections gathered
// and built over the built indexes (loaded, and the translation's books
// parsed, by a first run), and a root family of thirty words laid out.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/root_family_orbit_graph.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Times two ways to an orbit graph and reports the median of each. The lexeme graph goes through
// the loader's task, run to its end, and needs the built assets; one untimed load comes first, so
// the timed ones find the indexes in place. The root family graph is built directly from generated
// words and needs no assets. A lexeme load that gives no graph, or an empty one, ends its
// benchmark with an exception.
bool loadLove()
{
    const std::optional<std::optional<OrbitGraphPtr>> graph =
        bench::runBenchTask(loadLexemeOrbitGraph({}, QStringLiteral("G0026"), QStringLiteral("kjv")));
    // Four layers, each guarding the next: the task's result, the loader's own optional, the
    // pointer in it, and whether the graph holds anything.
    return graph && *graph && **graph && !(**graph)->isEmpty();
}

void BM_LexemeOrbitGraph(benchmark::State &state)
{
    // Static, so the warming load happens once however often the benchmark function is entered. A
    // failed one is remembered too, and is not tried again.
    static const bool warmed = loadLove();
    if (!warmed)
        throw std::runtime_error("no orbit graph for G0026 (build the assets first)");
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!loadLove())
            throw std::runtime_error("no orbit graph for G0026");
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("lexeme orbit graph G0026", bench::median(runs), "ms");
}
BENCHMARK(BM_LexemeOrbitGraph)->Iterations(lectorio::bench::runs(15))->Unit(benchmark::kMillisecond);

RootFamily thirtyWords()
{
    RootFamily family;
    family.rootStrong = QStringLiteral("G5000");
    // The parent is the member at a third of the index, so words 1 and 2 hang from G5000 and 3 to
    // 5 from G5001. A parent always comes earlier in the list, which rules out cycles. Every fifth
    // word, from index 4, carries the name flag, six in all.
    for (int i = 0; i < 30; ++i)
        family.members.append(RootFamilyMember{.strong = QStringLiteral("G%1").arg(5000 + i),
                                               .lemma = QStringLiteral("word%1").arg(i),
                                               .translit = QStringLiteral("w%1").arg(i),
                                               .gloss = QStringLiteral("gloss %1").arg(i),
                                               .count = 100 - i,
                                               .flags = i % 5 == 4 ? RootFamilyMember::kName : 0,
                                               .parent = i ? std::optional<QString>(QStringLiteral("G%1").arg(5000 + i / 3))
                                                           : std::nullopt});
    return family;
}

void BM_RootFamilyGraph(benchmark::State &state)
{
    const RootFamily family = thirtyWords();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The focus word lies deep in the tree: 27 leads to 9, 3, 1 and then the root, four steps
        // up.
        const OrbitGraphPtr graph = buildRootFamilyOrbitGraph(QStringLiteral("G5027"), 0xFF3366CC, family);
        benchmark::DoNotOptimize(graph.get());
        // Read while the graph is still alive, so freeing it is not counted.
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("root family graph 30 members", bench::median(runs), "ms");
}
BENCHMARK(BM_RootFamilyGraph)->Iterations(lectorio::bench::runs(50))->Unit(benchmark::kMillisecond);

} // namespace
