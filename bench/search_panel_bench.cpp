// The search panel over the built-in KJV index in a 1280 × 800 window: from
// the controller's ready notification for "love" to the list painted with
// the canon strip and the first 15 rows.
//
// Runs under the shared widgets main. The figure is the median of its timed runs.

#include "bench_figures.h"
#include "services/bible/bible_json_service.h"
#include "bench_tasks.h"
#include "search_panel_stores.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/application/bible_search_environment.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible_search/presentation/widgets/bible_search_canon_strip.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::median;

namespace {

struct SearchWindow : bench::SearchPanelStores {
    BibleSearchEnvironment environment;
    std::unique_ptr<QWidget> window;

    SearchWindow()
    {
        environment = makeBibleSearchEnvironment(
            BibleJsonService::instance(), [] { return true; }, [](const QString &) { return true; });
        if (!QCoro::waitFor(environment.loadIndex(QStringLiteral("kjv"))))
            throw std::runtime_error("no KJV index (build the assets first)");
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        new QVBoxLayout(window.get());
        window->show();
        QCoreApplication::processEvents();
    }
    ~SearchWindow() { window.reset(); }

    // From the ready notification of a new search to the window painted with its first rows.
    double searchLove()
    {
        auto controller = std::make_unique<BibleSearchController>(environment, QStringLiteral("kjv"));
        BibleSearchController *search = controller.get();
        std::optional<QElapsedTimer> sinceReady;
        // Connected before the view, so the clock starts before the view hears of it; the view
        // then owns the controller.
        QObject::connect(search, &BibleSearchController::changed, search, [&] {
            if (!sinceReady && search->status() == BibleSearchStatus::ready) {
                sinceReady.emplace();
                sinceReady->start();
            }
        });
        auto *view = new BibleSearchView(std::move(controller), *connectivity, *reading, {}, nullptr);
        window->layout()->addWidget(view);
        view->show();
        QCoreApplication::processEvents();
        search->submit(QStringLiteral("love"));
        if (!bench::spinUntil([&] { return sinceReady.has_value(); }))
            throw std::runtime_error("the search did not finish");
        window->repaint();
        const double ms = double(sinceReady->nsecsElapsed()) / 1e6;
        ReaderScrollView *list = view->results()->scrollView();
        int rows = 0;
        bool strip = false;
        for (int i = 0; i < list->rowCount(); ++i) {
            rows += qobject_cast<BibleSearchResultRow *>(list->rowWidget(i)) ? 1 : 0;
            strip = strip || qobject_cast<BibleSearchCanonStrip *>(list->rowWidget(i));
        }
        if (rows < 15 || !strip)
            throw std::runtime_error("the first page did not show");
        delete view;
        QCoreApplication::processEvents();
        return ms;
    }
};

SearchWindow &searchWindow()
{
    static SearchWindow *shown = new SearchWindow;
    return *shown;
}

void BM_SearchLoveFirstPage(benchmark::State &state)
{
    SearchWindow &search = searchWindow();
    (void)search.searchLove(); // fonts and caches warm once
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(search.searchLove());
    bench::reportFigure("search love first page", median(times), "ms");
}
BENCHMARK(BM_SearchLoveFirstPage)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
