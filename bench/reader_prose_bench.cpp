// The reader's prose and parallel layouts over the built-in KJV and WEB in a
// 1280 × 800 window: from go() to the first painted frame of Psalm 119 as
// one prose chapter (poetry lines on), and of John 1 as KJV tiles with their
// WEB rows filled in.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/bible/application/translation_store.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_scroll_view.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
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

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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

struct ProseWindow {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Router> router;
    std::unique_ptr<RouterView> view;

    ProseWindow()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        prefs->setBool(QStringLiteral("reading_verse_by_verse"), false);
        prefs->setBool(QStringLiteral("reading_continuous_scroll"), false);
        auto &text = BibleJsonService::instance();
        for (const QString &translation : {QStringLiteral("kjv"), QStringLiteral("web")}) {
            QCoro::waitFor(text.loadBibleData(translation));
            QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(translation));
            for (const char *book : {"john", "psalms"})
                if (QCoro::waitFor(text.getChapterVerses(book, 1, translation)).isEmpty())
                    throw std::runtime_error("no KJV or WEB text (build the assets first)");
        }
        services = std::make_unique<AppServices>();
        QCoro::waitFor(services->readingPreferencesStore().initialize());
        services->onboardingStore().setCompleted(true);
        QCoro::waitFor(services->translationStore().setPair(QStringLiteral("kjv"), QStringLiteral("web")));
        router = buildRouter(*services);
        router->go(QStringLiteral("/studies"));
        view = std::make_unique<RouterView>(*router);
        view->resize(1280, 800);
        view->show();
        QCoreApplication::processEvents();
    }
    ~ProseWindow()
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

    // From go() to the window painted once `shown` holds.
    double open(const QString &location, const std::function<bool(ReaderScrollView *)> &shown)
    {
        router->go(QStringLiteral("/studies"));
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        router->go(location);
        for (int turn = 0; turn < 5000; ++turn) {
            ReaderScrollView *list = scroll();
            if (list && list->isVisible() && list->builtRowCount() > 0 && shown(list))
                break;
            QCoreApplication::processEvents();
        }
        view->repaint();
        const double ms = elapsedMs(timer);
        if (!scroll() || !shown(scroll()))
            throw std::runtime_error("the chapter did not show");
        return ms;
    }
};

ProseWindow &window()
{
    static ProseWindow *shown = new ProseWindow;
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
    ProseWindow &reader = window();
    QCoro::waitFor(reader.services->translationStore().setParallel(false));
    const QString location = QStringLiteral("/bible?book=psalms&chapter=119");
    (void)reader.open(location, proseShown);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(reader.open(location, proseShown));
    bench::reportFigure("open psalm 119 prose", median(times), "ms");
}
BENCHMARK(BM_OpenPsalm119Prose)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenJohn1Parallel(benchmark::State &state)
{
    ProseWindow &reader = window();
    QCoro::waitFor(reader.services->translationStore().setParallel(true));
    const QString location = QStringLiteral("/bible?book=john&chapter=1");
    (void)reader.open(location, parallelShown);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(reader.open(location, parallelShown));
    bench::reportFigure("open john 1 parallel", median(times), "ms");
}
BENCHMARK(BM_OpenJohn1Parallel)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
