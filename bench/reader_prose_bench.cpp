// The reader's prose and parallel layouts over the built-in KJV and WEB in a
// 1280 × 800 window: from go() to the first painted frame of Psalm 119 as
// one prose chapter (poetry lines on), and of John 1 as KJV tiles with their
// WEB rows filled in.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

using namespace lectorio;
using lectorio::bench::median;
using lectorio::bench::ReaderWindow;

namespace {

// KJV and WEB in memory, prose by default, WEB as the second translation.
ReaderWindow &window()
{
    static ReaderWindow *shown = new ReaderWindow({.verseByVerse = false,
                                                   .translations = {QStringLiteral("kjv"), QStringLiteral("web")},
                                                   .pair = std::pair{QStringLiteral("kjv"), QStringLiteral("web")}});
    return *shown;
}

bool proseShown(ReaderScrollView *list) { return qobject_cast<ProseChapterView *>(list->rowWidget(0)) != nullptr; }

// The first verse's WEB row holds WEB's text.
bool parallelShown(ReaderScrollView *list)
{
    const auto row = list->rowOfVerse(1, 1);
    auto *tile = row ? qobject_cast<VerseTile *>(list->rowWidget(*row)) : nullptr;
    return tile && tile->parallelRow() && !tile->parallelRow()->data().italic;
}

void BM_OpenPsalm119Prose(benchmark::State &state)
{
    ReaderWindow &reader = window();
    QCoro::waitFor(reader.services->translationStore().setParallel(false));
    const QString location = QStringLiteral("/bible?book=psalms&chapter=119");
    (void)reader.open(location, proseShown);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(reader.open(location, proseShown));
    bench::reportFigure("open psalm 119 prose", median(times), "ms");
}
BENCHMARK(BM_OpenPsalm119Prose)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_OpenJohn1Parallel(benchmark::State &state)
{
    ReaderWindow &reader = window();
    QCoro::waitFor(reader.services->translationStore().setParallel(true));
    const QString location = QStringLiteral("/bible?book=john&chapter=1");
    (void)reader.open(location, parallelShown);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(reader.open(location, parallelShown));
    bench::reportFigure("open john 1 parallel", median(times), "ms");
}
BENCHMARK(BM_OpenJohn1Parallel)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace
