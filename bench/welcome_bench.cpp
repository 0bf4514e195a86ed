// The welcome carousel at 1280 × 800: one painted frame of the orbit, of the
// library wall and of the swipe between the first two slides (backdrop and
// tint included), and the starter kit's plan for "Everything" over four
// catalogues of 200 rows.

#include "bench_figures.h"
#include "bootstrap/app_composition.h"
#include "services/library/starter_kit/library_kit_tier.h"
#include "services/library/starter_kit/library_starter_kit.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "platform/preference_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/navigation/page_view_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace lectorio;

namespace {

// Paints single frames of the welcome widgets into an image, and works out starter kit plans, with
// one timer restarted for each pass. The three painting benchmarks draw untimed frames first, so
// that first-use work stays out of the samples, and change the scene before the clock starts in
// each pass. Samples stay in nanoseconds until medianOf partly sorts its own copy and divides the
// middle one by the unit, 1e6 for milliseconds or 1e3 for microseconds. With an even count it
// takes the upper of the two middle samples, so 1, 2, 3, 4 gives 3, and without samples it gives
// 0.
double medianOf(std::vector<qint64> samplesNs, double unit)
{
    if (samplesNs.empty())
        return 0;
    std::nth_element(samplesNs.begin(), samplesNs.begin() + samplesNs.size() / 2, samplesNs.end());
    return double(samplesNs[samplesNs.size() / 2]) / unit;
}

QImage frameImage()
{
    // A new QImage has undefined pixels, hence the fill. Premultiplied ARGB is a format that Qt's
    // raster painter blends quickly, so format conversion adds little to the frame times.
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void BM_WelcomeOrbitFrame(benchmark::State &state)
{
    WelcomeOrbit orbit;
    orbit.resize(1280, 800);
    QImage image = frameImage();
    {
        // The braces end this painter before the loop starts: a paint device can have only one
        // active painter, and the first timed one could not begin otherwise.
        QPainter warm(&image);
        orbit.paintFrame(warm, 0.0);
    }
    QElapsedTimer timer;
    std::vector<qint64> samples;
    double turn = 0;
    for (auto _ : state) {
        // Each pass moves on by 1/126000, so no two frames are painted for the same value; 300
        // passes reach about 0.0024.
        turn += 1.0 / (60 * 2100);
        timer.start();
        QPainter painter(&image);
        orbit.paintFrame(painter, turn);
        // Ended by hand so that finishing the painter counts in the sample; left to the
        // destructor, it would happen after the clock was read.
        painter.end();
        samples.push_back(timer.nsecsElapsed());
    }
    bench::reportFigure("welcome orbit frame", medianOf(std::move(samples), 1e6), "ms");
}
BENCHMARK(BM_WelcomeOrbitFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_LibraryWallFrame(benchmark::State &state)
{
    LibraryWall wall(0.28);
    wall.resize(1280, 800);
    QImage image = frameImage();
    {
        QPainter warm(&image);
        wall.paintFrame(warm);
    }
    QElapsedTimer timer;
    std::vector<qint64> samples;
    for (auto _ : state) {
        // The wall moves before the clock starts, so the figure holds painting alone, without the
        // cost of advancing.
        wall.advance(1.0 / 60);
        timer.start();
        QPainter painter(&image);
        wall.paintFrame(painter);
        painter.end();
        samples.push_back(timer.nsecsElapsed());
    }
    bench::reportFigure("library wall frame", medianOf(std::move(samples), 1e6), "ms");
}
BENCHMARK(BM_LibraryWallFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(300));

void BM_WelcomeSwipeFrame(benchmark::State &state)
{
    QTemporaryDir data;
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    // The global instance is a bare pointer to prefs. It is set before the services are composed
    // and goes back to null at the end, while prefs is still alive.
    PreferenceStore::setInstance(prefs.get());
    {
        // The inner block destroys the screen and then the services before the global preferences
        // are unset, so their teardown still finds an instance. The screen takes a reference to
        // the services, which is why they are declared first.
        AppServices services;
        composeAppServices(services);
        WelcomeScreen screen(services, nullptr, {});
        screen.resize(1280, 800);
        screen.show();
        QApplication::processEvents();
        QImage image = frameImage();
        PageViewController *pager = screen.pageController();
        // Warm-up: both slides drawn once at rest and once in between.
        for (double at : {0.0, 1.0, 0.5}) {
            // Each drag starts from page 0, so the offsets do not add up and each one is the
            // position itself.
            pager->jumpToPage(0);
            pager->dragBy(at);
            screen.render(&image);
        }
        QElapsedTimer timer;
        std::vector<qint64> samples;
        int step = 0;
        for (auto _ : state) {
            pager->jumpToPage(0);
            // Runs through seven positions, 0.3, 0.4 and so on to 0.8, then 0.2. All lie strictly
            // between the two slides, so each timed frame has to draw both.
            pager->dragBy(0.2 + 0.6 * ((++step % 7) / 6.0));
            timer.start();
            screen.render(&image);
            samples.push_back(timer.nsecsElapsed());
        }
        bench::reportFigure("welcome swipe frame", medianOf(std::move(samples), 1e6), "ms");
    }
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_WelcomeSwipeFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

KitCatalogues fakedCatalogues()
{
    KitCatalogues catalogues;
    for (int i = 0; i < 200; ++i) {
        const QString id = QString::number(i);
        // Every ninth row, 23 of the 200, has no known size. The others spread from 100,000 to
        // 40,000,000 bytes out of catalogue order: row 1 gives 3,800,000 and row 11 only 800,000.
        // The LL suffix does the multiplication in 64 bits.
        const std::optional<qint64> size = i % 9 == 0 ? std::nullopt : std::optional<qint64>(100000LL * ((i * 37) % 400 + 1));
        // The letter before the number keeps ids apart across the four catalogues, which all count
        // from 0 to 199. Confessions are the one kind given no size at all.
        catalogues.confessions.append({.id = "c" + id, .title = id, .dataUrl = "https://x/c" + id});
        catalogues.hymnals.append({.id = "h" + id, .name = id, .dataUrl = "https://x/h" + id, .fileSizeBytes = size, .hymnCount = i});
        catalogues.letters.append({.id = "l" + id, .author = id, .dataUrl = "https://x/l" + id, .fileSizeBytes = size});
        catalogues.commentaries.append({.id = "m" + id, .author = id, .category = "Puritans", .dataUrl = "https://x/m" + id,
                                        .fileSizeBytes = size});
    }
    return catalogues;
}

void BM_StarterKitPlan(benchmark::State &state)
{
    const KitCatalogues catalogues = fakedCatalogues();
    const LibraryKitTier &complete = LibraryKitTier::byId(QStringLiteral("complete"));
    // The packs are resolved once, outside the timed span, so the samples cover planning and not
    // the lookups.
    QList<AssetPack> missing;
    for (const char *id : {"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources"})
        missing.append(*packById(QString::fromLatin1(id)));
    QElapsedTimer timer;
    std::vector<qint64> samples;
    qsizetype tasks = 0;
    for (auto _ : state) {
        timer.start();
        // Built anew in each pass and handed to all three planning steps in turn, so no pass
        // begins with what an earlier one left of it.
        LibraryStarterBudget budget = LibraryStarterBudget::of(complete);
        QList<KitTask> plan = LibraryStarterKit::catalogueTasks(complete, catalogues, budget);
        plan += LibraryStarterKit::lexiconPackTask(complete, budget, missing);
        plan += LibraryStarterKit::platePackTask(complete, budget, false);
        samples.push_back(timer.nsecsElapsed());
        // Keeps the size of the latest plan for the check after the loop, outside the timed work.
        tasks = plan.size();
        benchmark::DoNotOptimize(plan);
    }
    // A plan that takes under a quarter of the 800 catalogue rows would make the figure
    // meaningless, so the run is marked as failed through the benchmark state, without an
    // exception.
    if (tasks < 200)
        state.SkipWithError("the plan took too few items");
    bench::reportFigure("starter kit plan", medianOf(std::move(samples), 1e3), "us");
}
BENCHMARK(BM_StarterKitPlan)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(300));

} // namespace
