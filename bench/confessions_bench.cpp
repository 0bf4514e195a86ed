// The confessions tab over 23 generated documents of 150 sections each: the
// section scan every keystroke runs (the exact and the all tabs) and one
// build of the discover view.

#include "bench_figures.h"
#include "features/confessions/application/confession_browse.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_search.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "platform/preference_store.h"
#include "shared/state/connectivity_store.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace lectorio;

namespace {

// Times the section search and the building of the discover view over documents generated in
// memory. benchDocuments() makes 23 x 150 = 3,450 sections, with kinds, traditions and periods
// varied by index so that the filters have something to tell apart. scanBench() runs the search
// for the tab it is given and serves both search benchmarks. The discover benchmark needs a
// preference store in place before it creates the reader store. Generation happens before the
// timed loops, and the figures are medians.
constexpr int kBenchDocuments = 23;
constexpr int kBenchSections = 150;

double elapsedMs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

QList<ConfessionDocument> benchDocuments()
{
    static const char *const kKinds[] = {"creed", "confession", "catechism"};
    QList<ConfessionDocument> documents;
    for (int d = 0; d < kBenchDocuments; ++d) {
        ConfessionDocument document;
        document.meta.id = QStringLiteral("bench-%1").arg(d);
        document.meta.title = QStringLiteral("Bench Confession %1").arg(d);
        document.meta.kind = QString::fromLatin1(kKinds[d % 3]);
        // Odd documents are Reformed and even ones Lutheran, while the kind repeats every three,
        // so the two combine in six ways.
        document.meta.tradition = d % 2 ? QStringLiteral("Reformed") : QStringLiteral("Lutheran");
        // The years run from 1500 in steps of 7 up to 1500 + 22 * 7 = 1654, so the documents fall
        // into more than one century.
        document.meta.period = QString::number(1500 + d * 7);
        document.meta.description = QStringLiteral("A generated document for the benchmark.");
        for (int c = 0; c < 15; ++c) {
            ConfessionChapter chapter;
            chapter.number = c + 1;
            chapter.title = QStringLiteral("Of Chapter %1").arg(c + 1);
            // 150 / 15 gives 10 sections per chapter. The division drops a remainder, so the
            // section count has to stay a multiple of 15.
            for (int s = 0; s < kBenchSections / 15; ++s) {
                ConfessionSection section;
                // The document index is part of the id, which keeps ids unique across documents.
                // The id counts from 0 but the label from 1: the first section of document 0 is
                // "b0-0-0", labelled "1.1".
                section.id = QStringLiteral("b%1-%2-%3").arg(d).arg(c).arg(s);
                section.label = QStringLiteral("%1.%2").arg(c + 1).arg(s + 1);
                // The searched word "grace" stands only in these titles, as the text below has
                // just "gracious". The remainder is zero for s = 0, 4 and 8, so 3 of 10 sections
                // carry it: 3 * 15 * 23 = 1,035 in total.
                section.title = s % 4 ? QStringLiteral("Of Providence") : QStringLiteral("Of Grace");
                section.text = QStringLiteral("God from all eternity did, by the most wise and holy counsel of his own "
                                              "will, freely and unchangeably ordain whatsoever comes to pass; yet so as "
                                              "thereby neither is God the author of sin, nor is violence offered to the "
                                              "will of the creatures, nor is the liberty or contingency of second causes "
                                              "taken away, but rather established by his gracious providence %1.")
                                   .arg(s);
                chapter.sections.push_back(section);
            }
            document.chapters.push_back(chapter);
        }
        documents.push_back(document);
    }
    return documents;
}

void scanBench(benchmark::State &state, ConfessionSearchTab tab, const char *figure)
{
    const QList<ConfessionDocument> documents = benchDocuments();
    std::vector<double> times;
    qsizetype hits = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // The search object is built anew inside the timed span, so whatever its constructor
        // prepares counts towards the figure as well as the scan.
        hits = ConfessionSearch(documents, QStringLiteral("grace"), tab, ConfessionSearchSort::relevance).sectionHitsFor().size();
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    // A scan that finds nothing would still give a time, but not for the work meant here, so it is
    // marked as failed.
    if (hits == 0)
        state.SkipWithError("no hits");
    bench::reportFigure(figure, bench::median(times), "ms");
}

void BM_ConfessionSectionHitsExact(benchmark::State &state)
{
    scanBench(state, ConfessionSearchTab::exact, "confession section hits exact");
}
BENCHMARK(BM_ConfessionSectionHitsExact)->Iterations(lectorio::bench::runs(30));

void BM_ConfessionSectionHitsAll(benchmark::State &state)
{
    scanBench(state, ConfessionSearchTab::all, "confession section hits all");
}
BENCHMARK(BM_ConfessionSectionHitsAll)->Iterations(lectorio::bench::runs(30));

void BM_ConfessionsDiscoverBuild(benchmark::State &state)
{
    QTemporaryDir dir;
    auto prefs = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")));
    // Set before the reader store is created, so that the stores of this benchmark use the
    // temporary file.
    PreferenceStore::setInstance(prefs.get());
    const QList<ConfessionDocument> documents = benchDocuments();
    ConfessionReaderStore reader;
    ConnectivityStore connectivity;
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // Built inside the timed span, so the figure covers working out the lists that the view
        // shows, not just creating its widgets.
        const ConfessionBrowse browse(documents, reader);
        const ConfessionFilters filters;
        ConfessionsDiscoverView view({.filters = filters,
                                      .traditions = browse.traditionsFor(),
                                      .centuries = browse.centuriesFor(),
                                      .featured = browse.featuredFor(),
                                      .saved = browse.savedFor(),
                                      .savedSections = browse.savedSectionsFor(),
                                      .browse = browse.browseFor(filters),
                                      .browseSavedSections = browse.browseSavedSectionsFor(filters),
                                      .desktop = true,
                                      .availableWidth = 1240,
                                      .connectivity = &connectivity});
        // The width repeats the availableWidth passed above; the two belong together, so change
        // them as a pair.
        view.resize(1240, 2000);
        // The view is never shown, so its styling is asked for explicitly; Qt would otherwise put
        // it off until the first show.
        view.ensurePolished();
        // The time is taken while the view still exists. It is destroyed at the end of the
        // iteration, after this line, so tearing it down is not part of the figure.
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    // Clears the global pointer while prefs is still alive; the store itself is destroyed when the
    // function returns.
    PreferenceStore::setInstance(nullptr);
    bench::reportFigure("confessions discover build", bench::median(times), "ms");
}
BENCHMARK(BM_ConfessionsDiscoverBuild)->Iterations(lectorio::bench::runs(10));

} // namespace
