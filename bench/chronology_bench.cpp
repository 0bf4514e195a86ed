// The chronology engine over the built-in assets of the run build: the cold
// load of both assets, the rail stops of every pericope, a rail window of a
// twelfth of the rail and the meanwhile list of every dated pericope; and its
// views: a zoomed rail frame, the busiest meanwhile sheet's first frame and
// the time headings add to John 1 in prose.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "services/chronology/chronology_index.h"
#include "features/chronology/application/chronology_meanwhile.h"
#include "features/chronology/application/chronology_rail_window.h"
#include "features/chronology/application/harmony_index.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/chronology/presentation/widgets/meanwhile_sheet.h"
#include "features/chronology/presentation/widgets/pericope_heading.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/motion_preference.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QImage>

#include <chrono>
#include <memory>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

// Gives the mean time per item in milliseconds. Callers that report microseconds multiply by 1000:
// 30 ms over 1,500 items is 0.02 ms each, reported as 20 us.
double millisecondsPer(Clock::duration elapsed, double count)
{
    return std::chrono::duration<double, std::milli>(elapsed).count() / count;
}

// waitFor of a failing task never returns, so the load reports instead of throwing.
QCoro::Task<bool> chronologyLoads(ChronologyIndex *index)
{
    try {
        co_await index->ensureLoaded();
        // A load that ends without an exception still counts as failed when the index does not say
        // it is loaded.
        co_return index->isLoaded();
    } catch (...) {
        co_return false;
    }
}

// Loads the indexes that the benchmarks below share. On false the state is already marked as
// skipped, and the caller must return at once without timing or reporting anything.
bool loadShared(benchmark::State &state)
{
    if (!QCoro::waitFor(chronologyLoads(&ChronologyIndex::instance()))) {
        state.SkipWithError("the chronology does not load: build the assets or set LECTORIO_ASSETS");
        return false;
    }
    QCoro::waitFor(HarmonyIndex::instance().ensureLoaded());
    return true;
}

void BM_ChronologyLoad(benchmark::State &state)
{
    Clock::duration elapsed{};
    for (auto _ : state) {
        // Each iteration loads a new index, because one that is already loaded would not show the
        // cost of loading. Building the object stays outside the reported figure, since the clock
        // starts after it.
        auto index = std::make_unique<ChronologyIndex>();
        const auto started = Clock::now();
        if (!QCoro::waitFor(chronologyLoads(index.get()))) {
            state.SkipWithError("the chronology does not load: build the assets or set LECTORIO_ASSETS");
            return;
        }
        elapsed += Clock::now() - started;
    }
    bench::reportFigure("chronology load", millisecondsPer(elapsed, double(state.iterations())), "ms");
}
BENCHMARK(BM_ChronologyLoad)->Unit(benchmark::kMillisecond);

void BM_RailStopsBuild(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    const ChronologyIndex &index = ChronologyIndex::instance();
    // The list is fetched before the clock starts, so the figure covers the build alone. The two
    // lambdas place a year or a count on the rail as a fraction.
    const QList<Pericope> all = index.allPericopes();
    const ChronologyRailScale &scale = index.scale();
    // One clock reading spans all iterations, and the figure is their mean. Reading the clock
    // around each call would weigh on short work like this.
    const auto started = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChronologyRailStops::build(
            all, [&scale](double year) { return scale.fractionForYear(year); },
            [&scale](double count) { return scale.fractionForCount(count); }));
    }
    bench::reportFigure("rail stops build", millisecondsPer(Clock::now() - started, double(state.iterations())), "ms");
}
BENCHMARK(BM_RailStopsBuild);

void BM_RailWindowQuery(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    const ChronologyIndex &index = ChronologyIndex::instance();
    (void)index.railStops();
    // The window slides by 0.01 per query and returns to 0 before its end would pass the end of
    // the rail. The last start is 0.91, with the window ending near 0.993; the next one, 0.92, is
    // above 1 - 1/12 (about 0.917).
    constexpr double kWidth = 1.0 / 12;
    double start = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChronologyRailWindow::pericopesInRailRange(index, start, start + kWidth));
        start = start + 0.01 > 1 - kWidth ? 0 : start + 0.01;
    }
    bench::reportFigure("rail window query",
                        1000 * millisecondsPer(Clock::now() - started, double(state.iterations())), "us");
}
BENCHMARK(BM_RailWindowQuery);

void BM_MeanwhileEntries(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    QList<Pericope> dated;
    // Prehistory pericopes are left out before timing, so the filter costs nothing in the figure.
    for (const Pericope &p : ChronologyIndex::instance().allPericopes()) {
        if (!p.isPrehistory())
            dated.push_back(p);
    }
    const auto started = Clock::now();
    for (auto _ : state) {
        for (const Pericope &p : dated)
            benchmark::DoNotOptimize(meanwhileEntries(p));
    }
    // The time is divided by iterations times pericopes, which gives the cost of one list. With 10
    // iterations over 300 pericopes the divisor is 3,000.
    bench::reportFigure("meanwhile entries",
                        1000 * millisecondsPer(Clock::now() - started, double(state.iterations()) * double(dated.size())),
                        "us");
}
BENCHMARK(BM_MeanwhileEntries);

// The held point whose zoomed window draws the most ticks (the window keeps at most 40).
double busiestHeldPoint(ChronologyRail &rail)
{
    double best = 0.5;
    // Starting at -1 lets the first point win even when it draws no ticks, so the result is always
    // a point that was tried.
    qsizetype most = -1;
    // Tries 101 points from the left edge to the right one. On a rail 1280 wide, step 50 is at
    // 640.
    for (int step = 0; step <= 100; ++step) {
        rail.updateFrom(rail.width() * step / 100.0);
        // Calling this directly spares the search a real wait at every point.
        rail.dwellElapsed();
        const qsizetype ticks = rail.ticks().size();
        // The strict comparison keeps the leftmost point when several draw equally many ticks.
        if (ticks > most) {
            most = ticks;
            best = step / 100.0;
        }
        // Ends the hold, so that the next point is tried on a rail that is not held. The caller
        // therefore gets the rail back released.
        rail.cancel();
    }
    return best;
}

void BM_RailFrame(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    // Animations are off while frames are timed, so no frame is caught partway through a movement.
    // The setting is global to the process and is switched back below for the benchmarks that
    // follow.
    MotionPreference::instance().setAnimationsDisabled(true);
    const ChronologyIndex &index = ChronologyIndex::instance();
    ChronologyRail rail(index, {.onSeek = [](double) {}, .onMeanwhile = [] {}});
    rail.resize(1280, ChronologyRail::kHeight);
    // Takes the pericope in the middle of the list. value() gives a default pericope instead of
    // failing if the list is empty.
    rail.setPericope(index.allPericopes().value(index.allPericopes().size() / 2));
    const double held = busiestHeldPoint(rail);
    // The search left the rail released, so the busiest point has to be held again before the
    // frames are drawn.
    rail.updateFrom(rail.width() * held);
    rail.dwellElapsed();
    state.counters["ticks"] = double(rail.ticks().size());
    // One image of the rail's size serves all frames, which keeps its allocation out of the
    // samples.
    QImage frame(rail.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        rail.render(&frame);
        times.push_back(millisecondsPer(Clock::now() - started, 1));
    }
    rail.cancel();
    MotionPreference::instance().setAnimationsDisabled(false);
    bench::reportFigure("rail frame", bench::median(times), "ms");
}
BENCHMARK(BM_RailFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

// Picks the dated pericope with the longest meanwhile list, the first one on a tie. If no pericope
// is dated, the result is a default one.
Pericope busiestDatedPericope()
{
    Pericope busiest;
    qsizetype most = -1;
    for (const Pericope &p : ChronologyIndex::instance().allPericopes()) {
        if (p.isPrehistory())
            continue;
        const qsizetype rows = meanwhileEntries(p).size();
        if (rows > most) {
            most = rows;
            busiest = p;
        }
    }
    return busiest;
}

void BM_MeanwhileSheetBuild(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    const Pericope subject = busiestDatedPericope();
    ReadingPreferencesStore preferences;
    QImage frame(QSize(1280, 700), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (auto _ : state) {
        // The sample runs from building the sheet to its first painted frame. The sheet is
        // destroyed at the end of the iteration, after the sample was taken, so its teardown is
        // not counted.
        const auto started = Clock::now();
        MeanwhileSheet sheet(subject, ChronologyIndex::instance(), HarmonyIndex::instance(), preferences, [] {},
                             [](const Pericope &) {});
        sheet.resize(frame.size());
        sheet.render(&frame);
        times.push_back(millisecondsPer(Clock::now() - started, 1));
    }
    bench::reportFigure("meanwhile sheet build", bench::median(times), "ms");
}
BENCHMARK(BM_MeanwhileSheetBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

// This and its opposite below are the conditions given to the reader's open call. They judge by
// the heading widgets present in the list, not by the stored setting.
bool proseWithHeadings(ReaderScrollView *list) { return !list->findChildren<PericopeHeading *>().isEmpty(); }

bool proseWithoutHeadings(ReaderScrollView *list) { return list->findChildren<PericopeHeading *>().isEmpty(); }

void BM_ProseChapterWithHeadings(benchmark::State &state)
{
    if (!loadShared(state))
        return;
    // Created on the first call and never deleted, so the window is not torn down during static
    // destruction, when the application object in main is already gone.
    static auto *reader = new bench::ReaderWindow({.verseByVerse = false});
    ReadingPreferencesStore &preferences = reader->services->readingPreferencesStore();
    const QString location = QStringLiteral("/bible?book=john&chapter=1");
    // Opens with and without headings in turns, each first half the time, so that the
    // warm caches of the second open and drift of the machine fall on both alike.
    std::vector<double> added;
    bool headingsFirst = false;
    // The setting is stored to the end before the chapter opens, so the open already runs with the
    // wanted headings.
    const auto openWith = [&](bool headings) {
        QCoro::waitFor(preferences.setPassageHeadings(headings));
        return reader->open(location, headings ? proseWithHeadings : proseWithoutHeadings);
    };
    for (auto _ : state) {
        double with = 0;
        double without = 0;
        if (headingsFirst) {
            with = openWith(true);
            without = openWith(false);
        } else {
            without = openWith(false);
            with = openWith(true);
        }
        headingsFirst = !headingsFirst;
        // Both times come from the same iteration, so the sample is what headings add to one open.
        // It can be negative when noise outweighs the difference.
        added.push_back(with - without);
    }
    bench::reportFigure("prose chapter with headings", bench::median(added), "ms");
}
// An odd count makes the median one of the measured differences, not the mean of two. Of the 21
// iterations, 11 open without headings first and 10 with them first.
BENCHMARK(BM_ProseChapterWithHeadings)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(21));

} // namespace
