// The reader screen over the built-in KJV in a 1280 × 800 window: opening a
// chapter to its first painted frame, with and without a target verse, and
// the slowest frame of a scroll through John 3 in 40 px steps.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs (the scroll
// figure: the median over runs of each run's slowest step).

#include "bench_figures.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_scroll_view.h"
#include "features/onboarding/application/onboarding_store.h"
#include "features/settings/application/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "routes/router.h"
#include "routes/router_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "shared/providers/app_providers.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/hideable_header.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The program's router and shells over fresh preferences, KJV books in memory.
struct ReaderWindow {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    ReaderWindow()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        prefs->setBool(QStringLiteral("reading_verse_by_verse"), true);
        prefs->setBool(QStringLiteral("reading_continuous_scroll"), false);
        auto &text = BibleJsonService::instance();
        QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
        QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
        for (const char *book : {"john", "psalms"})
            if (QCoro::waitFor(text.getChapterVerses(book, 1, QStringLiteral("kjv"))).isEmpty())
                throw std::runtime_error("no KJV text (build the assets first)");
        services = std::make_unique<AppServices>();
        QCoro::waitFor(services->readingPreferencesStore().initialize());
        services->onboardingStore().setCompleted(true);
        router = buildRouter(*services);
        router->go(QStringLiteral("/studies"));
        view = std::make_unique<RouterView>(*router);
        view->resize(1280, 800);
        view->show();
        QCoreApplication::processEvents();
    }
    ~ReaderWindow()
    {
        view.reset();
        router.reset();
        services.reset();
        DrawerAnimationStore::instance().dispose();
        PreferenceStore::setInstance(nullptr);
    }

    [[nodiscard]] ReaderScrollView *scroll() const
    {
        for (BibleScreen *screen : view->findChildren<BibleScreen *>())
            if (screen->isVisible())
                return screen->scrollView();
        return nullptr;
    }

    // From go() to the window painted with the chapter's rows.
    double open(const QString &location)
    {
        router->go(QStringLiteral("/studies"));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        router->go(location);
        for (int turn = 0; turn < 1000; ++turn) {
            ReaderScrollView *shown = scroll();
            if (shown && shown->isVisible() && shown->builtRowCount() > 0)
                break;
            QCoreApplication::processEvents();
        }
        view->repaint();
        const double ms = elapsedMs(timer);
        if (!scroll() || scroll()->builtRowCount() == 0)
            throw std::runtime_error("the chapter did not show");
        return ms;
    }
};

// Made once and kept to the end of the process: widgets must not outlive the application.
ReaderWindow &window()
{
    static ReaderWindow *shown = new ReaderWindow;
    return *shown;
}

void BM_Open(benchmark::State &state, const char *location, const char *figure)
{
    ReaderWindow &reader = window();
    (void)reader.open(QString::fromLatin1(location)); // fonts and caches warm once
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(reader.open(QString::fromLatin1(location)));
    bench::reportFigure(figure, median(times), "ms");
}
BENCHMARK_CAPTURE(BM_Open, john_3, "/bible?book=john&chapter=3", "open john 3")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Open, psalm_119_verse_176, "/bible?book=psalms&chapter=119&verse=176",
                  "open psalm 119 verse 176")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_ScrollJohn3(benchmark::State &state)
{
    ReaderWindow &reader = window();
    (void)reader.open(QStringLiteral("/bible?book=john&chapter=3"));
    QCoreApplication::processEvents();
    ReaderScrollView *scroll = reader.scroll();
    QScrollBar *bar = scroll->verticalScrollBar();
    const auto pass = [&] {
        double slowest = 0.0;
        for (int y = 0; y <= bar->maximum(); y += 40) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(y);
            reader.view->repaint();
            slowest = std::max(slowest, elapsedMs(timer));
        }
        bar->setValue(0);
        reader.view->repaint();
        return slowest;
    };
    (void)pass(); // the warm-up pass
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(pass());
    bench::reportFigure("scroll john 3 frame max", median(times), "ms");
}
BENCHMARK(BM_ScrollJohn3)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
