// The application root at 1280 × 800 in the Cathedral palette over the
// reader: one frame of the drifting backdrop (the sway stepped, the frame it
// marked dirty painted), and the reader header's books button to the books
// panel's first painted frame.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bench_figures.h"
#include "bench_tasks.h"
#include "bootstrap/app_composition.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/reader_books_panel_button.h"
#include "services/onboarding/onboarding_store.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "reader_bench_window.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// The started application in its window, Cathedral chosen, the reader at John 3.
struct CathedralReader {
    // First among the members, so the temporary directory is removed only after the store whose
    // database lies in it is gone.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::shared_ptr<AppServices> services;
    std::shared_ptr<Router> router;
    std::unique_ptr<MainWindow> window;
    LectorioApp *app = nullptr;

    // Brings the application up in the order its parts depend on: store, Bible text, services,
    // settings, router, window. Each task is waited for, so the reader finds its text already
    // loaded, and the constructor returns only once the reader has rows on screen.
    CathedralReader()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        // Marked as seen before any screen is built, so the hint is not laid over the reader being
        // timed.
        prefs->setBool(QStringLiteral("bible_word_verse_coachmark_seen_v1"), true);
        auto &text = BibleJsonService::instance();
        QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
        QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
        // An empty chapter means the assets are absent. Stopping here gives a clear message, where
        // going on would end in a reader that never shows rows.
        if (QCoro::waitFor(text.getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("kjv"))).isEmpty())
            throw std::runtime_error("no text of the KJV (build the assets first)");
        services = composedAppServices();
        QCoro::waitFor(services->readingPreferencesStore().initialize());
        // The palette and the finished onboarding are set before the router and window exist, so
        // the first build already uses them and no change of theme runs into the samples.
        QCoro::waitFor(services->readingPreferencesStore().setThemeId(QStringLiteral("cathedral")));
        services->onboardingStore().setCompleted(true);
        router = buildRouter(*services);
        // The address is set before the application widget is made, so the first page that widget
        // finds is John 3.
        router->go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        app = new LectorioApp(router, *services);
        window = std::make_unique<MainWindow>();
        window->setRootView(app, services);
        window->resize(1280, 800);
        window->show();
        if (!bench::spinUntil([this] { return readerShown(); }))
            throw std::runtime_error("the reader did not show");
        bench::ReaderWindow::settle();
    }
    ~CathedralReader()
    {
        // The widgets go first because they use the router and the services, then the router, then
        // the services it was built from. The process-wide store pointer is cleared last, before
        // the members are destroyed and `prefs` with them.
        window.reset();
        router.reset();
        services.reset();
        DrawerAnimationStore::instance().dispose();
        PreferenceStore::setInstance(nullptr);
    }

    // Picks the visible screen, since the window may hold more than one reader. It returns null
    // while none is shown.
    [[nodiscard]] BibleScreen *reader() const
    {
        for (BibleScreen *screen : window->findChildren<BibleScreen *>())
            if (screen->isVisible())
                return screen;
        return nullptr;
    }
    // Polled while the window is still being built, so each step is tested for null before the
    // next is used. A reader counts as shown once at least one row is built.
    [[nodiscard]] bool readerShown() const
    {
        BibleScreen *screen = reader();
        return screen && screen->scrollView() && screen->scrollView()->builtRowCount() > 0;
    }
    [[nodiscard]] TabScaffold *scaffold() const
    {
        for (TabScaffold *shell : window->findChildren<TabScaffold *>())
            if (shell->isVisible())
                return shell;
        return nullptr;
    }
};

void BM_AppBackdropFrame(benchmark::State &state)
{
    CathedralReader root;
    auto *backdrop = qobject_cast<AnimatedGradientBackdrop *>(root.app->overlay()->backdrop());
    // A hidden backdrop would get no paint event, and the loop below would have no frame to time.
    if (!backdrop || !backdrop->isVisible())
        throw std::runtime_error("no backdrop under the reader");
    const bench::PaintCounter painted(backdrop);
    // Stepped by hand, as the sway's clock would: each step marks the window dirty.
    backdrop->controller().setValue(0.0);
    // Carries out what showing the window and setting the start value left pending, so the first
    // sample holds one step and its frame.
    QApplication::processEvents();
    std::vector<double> samples;
    double value = 0.0;
    QElapsedTimer timer;
    for (auto _ : state) {
        // 14 × 60 = 840 steps make up the whole sway. A run of 120 steps ends at 120 / 840, about
        // 0.14, well before the controller's end value.
        value += 1.0 / 840; // one frame of a 14 s sway at 60 frames a second
        timer.start();
        backdrop->controller().setValue(value);
        bench::paintPendingFrame(painted);
        samples.push_back(bench::elapsedMs(timer));
    }
    bench::reportFigure("app backdrop frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AppBackdropFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(120));

void BM_BooksPanelOpen(benchmark::State &state)
{
    CathedralReader root;
    TabScaffold *shell = root.scaffold();
    // The reader can be used without a test here, because the constructor throws unless a visible
    // one appeared.
    ReaderBooksPanelButton *button = root.reader()->header()->booksButton();
    if (!shell || !shell->desktopLayout() || !button->isVisible())
        throw std::runtime_error("no books button on the desktop reader");
    std::vector<double> samples;
    std::optional<double> first;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        button->click();
        auto *panel = qobject_cast<BibleDrawer *>(shell->biblePanel());
        // The counter is attached after the click but before the loop is turned. Painting waits
        // for the loop, so the first frame is not missed.
        const bench::PaintCounter painted(panel);
        if (!bench::spinUntil([&] { return painted.paints() > 0; }))
            throw std::runtime_error("the panel painted no frame");
        const double ms = bench::elapsedMs(timer);
        // The first opening is also kept by itself, since it can include building that later ones
        // do not repeat. It stays among the samples too, where the median hides it.
        if (!first)
            first = ms;
        samples.push_back(ms);
        // The second click closes the panel again, and settling lets that finish; otherwise the
        // next click would meet a panel still in motion.
        button->click();
        bench::ReaderWindow::settle();
    }
    bench::reportFigure("books panel open", bench::median(std::move(samples)), "ms");
    bench::reportFigure("books panel first open", *first, "ms");
}
BENCHMARK(BM_BooksPanelOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
