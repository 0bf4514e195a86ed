// The drawer's pages at their largest: the marks page over 2000 marks (built
// and first laid out at 1280 × 800), and the drawer's Psalms grid (a tap on
// the book to its 150 chapters laid out, the book already read once).

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/drawer_highlights_screen.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/state/auth_store.h"
#include "shared/state/drawer_animation_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

// Runs a task without a value to its end.
void runToEnd(QCoro::Task<> task) { (void)bench::runBenchTask(bench::doneWith(std::move(task))); }

// Gives the widgets a working router without building real screens. Each path doubles as the
// route's name, and each build returns a new, empty widget with no parent, which the caller has to
// take over.
Router::Config plainRouter()
{
    Router::Config config;
    for (const char *path : {"/", "/bible"}) {
        RouteEntry route;
        route.path = route.name = QString::fromLatin1(path);
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    return config;
}

// Derives each mark from its index, so every run sees the same mix. Mark 9 has type 0, the fourth
// colour, chapter 10 and verses 10 to 12, while mark 14 has no selection because 14 divides by 7.
// Of 2,000 marks, 286 lack a selection and 182 carry a label.
BibleStudySnapshot marks(int count)
{
    static const char *colours[] = {"#E0951F", "#0E9490", "#D9503F", "#7C5BD4", "#5C8A2B", "#4A6FA5"};
    BibleStudySnapshot snapshot;
    for (int i = 0; i < count; ++i) {
        Markup mark;
        mark.id = QStringLiteral("m%1").arg(i);
        mark.type = MarkupType(i % 9);
        mark.color = QString::fromLatin1(colours[i % 6]);
        // Rises by one per mark, so no two marks share a creation time.
        mark.createdAt = 1000 + i;
        mark.bookId = QStringLiteral("genesis");
        mark.chapter = 1 + i % 50;
        if (i % 7 != 0)
            mark.selection = TextSelection{.text = QStringLiteral("In the beginning God created the heaven and the earth, "
                                                                  "and the earth was without form, and void"),
                                           .verseIndex = 1 + i % 20,
                                           .verseEndIndex = i % 3 == 0 ? std::optional<int>(3 + i % 20) : std::nullopt};
        if (i % 11 == 0)
            mark.label = QStringLiteral("Label %1").arg(i);
        snapshot.markups.append(mark);
    }
    return snapshot;
}

void BM_MarksPage2000(benchmark::State &state)
{
    QTemporaryDir data;
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    // The global keeps a plain pointer while `prefs` owns the store. The inner block ends before
    // the pointer is cleared, so the study store and router are gone by then.
    PreferenceStore::setInstance(prefs.get());
    {
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        BibleStudyStore study;
        runToEnd(BibleStudyStoreLifecycle::initialize(&study));
        // The marks go in after the store is initialized and before the first screen exists, so
        // filling the store is not timed.
        runToEnd(study.refreshFromSync(marks(2000)));
        Router router(plainRouter());
        QElapsedTimer timer;
        std::vector<double> samples;
        for (auto _ : state) {
            timer.start();
            {
                DrawerHighlightsScreen screen(study, BibleJsonService::instance(), &router);
                screen.resize(1280, 800);
                // The screen is never shown, so its layout has to be forced. Delivering the posted
                // `LayoutRequest` events afterwards settles nested layouts too, and the figure
                // includes no painting.
                screen.layout()->activate();
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Taken inside the block, so destroying the screen with its 2,000 marks is not
                // counted.
                samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
            // Clears events left over from the destroyed screen before the next run starts its
            // clock.
            QApplication::processEvents();
        }
        bench::reportFigure("marks page 2000 marks", bench::median(std::move(samples)), "ms");
    }
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_MarksPage2000)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_DrawerExpandPsalms(benchmark::State &state)
{
    QTemporaryDir data;
    auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
    PreferenceStore::setInstance(prefs.get());
    {
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        (void)bench::runBenchTask(BibleJsonService::instance().getChapterVerseCounts(QStringLiteral("psalms"), QStringLiteral("kjv")));
        TranslationStore translations;
        AuthStore auth;
        // Declared before the drawer, so it outlives it, and the animation controller set up on it
        // is disposed of before it goes.
        QObject owner;
        DrawerAnimationStore::instance().initializeController(&owner);
        Router router(plainRouter());
        BibleDrawer drawer({.router = &router}, translations, auth, DrawerAnimationStore::instance(),
                           BibleDrawerSource::textService(BibleJsonService::instance()));
        // Sizing and showing the drawer and running its events here keeps its first layout out of
        // the first sample.
        drawer.resize(315, 860);
        drawer.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        std::vector<double> samples;
        for (auto _ : state) {
            timer.start();
            drawer.selectBook(QStringLiteral("psalms"));
            // The chapters may arrive through the event loop, so events are processed until the
            // grid holds exactly 150, the number of Psalms.
            while (drawer.grid()->chapterCount() != 150)
                QApplication::processEvents();
            // Posted layout requests are delivered first and the drawer's own layout is activated
            // last, so the sample ends with the grid in place.
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            drawer.layout()->activate();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Selecting the same book again undoes the expansion outside the sample. If the grid
            // still held 150 chapters, the next run's wait would end at once and measure nothing.
            drawer.selectBook(QStringLiteral("psalms"));
            QApplication::processEvents();
        }
        bench::reportFigure("drawer expand psalms", bench::median(std::move(samples)), "ms");
        // The animation store is a singleton, so its controller is released here while `owner`
        // still exists.
        DrawerAnimationStore::instance().dispose();
    }
    PreferenceStore::setInstance(nullptr);
}
BENCHMARK(BM_DrawerExpandPsalms)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
