// The search panel in a 1280 × 800 window over the built-in indexes,
// offline, typed into with key events sent to the window: from the end of
// the type-ahead delay to the painted result rows, for "love" and for
// "god so loved"; from Return to the painted rows; and from the painted rows
// to the last painted count of another translation on the device. Every run
// opens a fresh panel, as the program does each time the search opens; the
// indexes stay in the program's cache, built by an untimed first run.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "services/bible/bible_json_service.h"
#include "search_panel_stores.h"
#include "features/bible_search/application/bible_search_controller.h"
#include "features/bible_search/application/bible_search_environment.h"
#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::median;

namespace {

// The program's timers, noting when a delay ended.
class ClockedTimers final : public BibleSearchTimers {
public:
    explicit ClockedTimers(const QElapsedTimer &clock) : _clock(clock) {}

    Id start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        return _timers->start(delay, [this, fire = std::move(fire)] {
            _fired = _clock.nsecsElapsed();
            fire();
        });
    }
    void cancel(Id id) override { _timers->cancel(id); }
    [[nodiscard]] std::optional<qint64> fired() const { return _fired; }
    void forget() { _fired.reset(); }

private:
    const QElapsedTimer &_clock;
    std::shared_ptr<BibleSearchTimers> _timers = makeEventLoopSearchTimers();
    std::optional<qint64> _fired;
};

// When the window last finished painting a frame that painted a result row,
// and one that painted a chip showing a count: the frame is timed by running
// the window's update request here.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget *window, const QElapsedTimer &clock) : _window(window), _clock(clock)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    std::optional<qint64> rowsPainted;
    std::optional<qint64> countPainted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            _row = _row || qobject_cast<BibleSearchResultRow *>(watched);
            if (const auto *chip = qobject_cast<SearchChip *>(watched); chip && chip->spec().count)
                _count = true;
            return false;
        }
        if (event->type() != QEvent::UpdateRequest || watched != _window || _inFrame)
            return false;
        _inFrame = true;
        _row = _count = false;
        watched->event(event);
        _inFrame = false;
        if (_row)
            rowsPainted = _clock.nsecsElapsed();
        if (_count)
            countPainted = _clock.nsecsElapsed();
        return true;
    }

private:
    QWidget *_window;
    const QElapsedTimer &_clock;
    bool _inFrame = false;
    bool _row = false;
    bool _count = false;
};

// Whether every other translation has its count: offline, only those on the device are counted.
bool otherCountsKnown(const BibleSearchController &search)
{
    for (const auto &[id, count] : search.counts())
        if (id != search.translationId() && count.state == BibleSearchCountState::loading)
            return false;
    return true;
}

struct Timing {
    double resultsMs = 0;
    double countsMs = 0;
};

struct SearchWindow : bench::SearchPanelStores {
    QElapsedTimer clock;
    std::shared_ptr<ClockedTimers> timers;
    std::unique_ptr<QWidget> window;

    SearchWindow()
    {
        clock.start();
        timers = std::make_shared<ClockedTimers>(clock);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // The sheet the panel stands on in the program, painted with every frame.
        QPalette sheet = window->palette();
        sheet.setColor(QPalette::Window, AppColors::surface());
        window->setPalette(sheet);
        window->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            throw std::runtime_error("the window did not become active");
    }
    ~SearchWindow() { window.reset(); }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh panel, painted, its field focused and its translation's index loaded.
    std::unique_ptr<BibleSearchView> open()
    {
        BibleSearchEnvironment environment = makeBibleSearchEnvironment(
            BibleJsonService::instance(), [] { return false; }, [](const QString &) { return true; });
        environment.timers = timers;
        auto view = std::make_unique<BibleSearchView>(
            std::make_unique<BibleSearchController>(environment, QStringLiteral("kjv")), *connectivity, *reading,
            BibleSearchViewActions{}, nullptr);
        window->layout()->addWidget(view.get());
        view->show();
        if (!QCoro::waitFor(environment.loadIndex(QStringLiteral("kjv"))))
            throw std::runtime_error("no KJV index (build the assets first)");
        settle();
        if (!view->field()->hasFocus())
            throw std::runtime_error("the search field has no focus");
        return view;
    }

    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    // Turns the event loop until the frame `painted` names ends after `since`, and gives its end.
    static qint64 frameAfter(const std::optional<qint64> &since, const std::optional<qint64> &painted)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            if (since && painted > *since)
                return *painted;
        }
        throw std::runtime_error("the search did not paint what it found");
    }

    // Types the text and lets the delay run out: its end to the painted rows, and
    // the painted rows to the last count of another translation painted.
    Timing afterDelay(const QString &text)
    {
        const std::unique_ptr<BibleSearchView> view = open();
        BibleSearchController &search = view->controller();
        PaintWatch watch(window.get(), clock);
        std::optional<qint64> ready;
        std::optional<qint64> counted;
        QObject::connect(&search, &BibleSearchController::changed, view.get(), [&] {
            if (!ready && search.status() == BibleSearchStatus::ready)
                ready = clock.nsecsElapsed();
            if (ready && !counted && otherCountsKnown(search))
                counted = clock.nsecsElapsed();
        });
        timers->forget();
        type(text);
        const qint64 painted = frameAfter(ready, watch.rowsPainted);
        const qint64 countsPainted = frameAfter(counted, watch.countPainted);
        const std::optional<qint64> delayEnd = timers->fired();
        if (!delayEnd || search.queryText() != text || search.hits().isEmpty())
            throw std::runtime_error("the search did not run after its delay");
        return {double(painted - *delayEnd) / 1e6, double(countsPainted - painted) / 1e6};
    }

    // Types the text and presses Return before the delay ends: Return to the painted rows.
    double onReturn(const QString &text)
    {
        const std::unique_ptr<BibleSearchView> view = open();
        BibleSearchController &search = view->controller();
        PaintWatch watch(window.get(), clock);
        std::optional<qint64> ready;
        QObject::connect(&search, &BibleSearchController::changed, view.get(), [&] {
            if (!ready && search.status() == BibleSearchStatus::ready)
                ready = clock.nsecsElapsed();
        });
        timers->forget();
        type(text);
        const qint64 pressed = clock.nsecsElapsed();
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        const qint64 painted = frameAfter(ready, watch.rowsPainted);
        if (timers->fired() || search.hits().isEmpty())
            throw std::runtime_error("Return did not search at once");
        return double(painted - pressed) / 1e6;
    }
};

SearchWindow &searchWindow()
{
    static SearchWindow *shown = new SearchWindow;
    return *shown;
}

void BM_AfterDelay(benchmark::State &state, const char *text, const char *figure, bool counts)
{
    SearchWindow &search = searchWindow();
    (void)search.afterDelay(QString::fromLatin1(text)); // the indexes, fonts and caches warm once
    std::vector<double> results;
    std::vector<double> counted;
    for (auto _ : state) {
        const Timing timing = search.afterDelay(QString::fromLatin1(text));
        results.push_back(timing.resultsMs);
        counted.push_back(timing.countsMs);
    }
    bench::reportFigure(figure, median(results), "ms");
    if (counts)
        bench::reportFigure("search ui other translations counted", median(counted), "ms");
}
BENCHMARK_CAPTURE(BM_AfterDelay, love, "love", "search ui results painted after the delay love", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lectorio::bench::runs(20));
BENCHMARK_CAPTURE(BM_AfterDelay, god_so_loved, "god so loved",
                  "search ui results painted after the delay \"god so loved\"", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lectorio::bench::runs(20));

void BM_Return(benchmark::State &state)
{
    SearchWindow &search = searchWindow();
    (void)search.onReturn(QStringLiteral("love"));
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(search.onReturn(QStringLiteral("love")));
    bench::reportFigure("search ui return to results", median(times), "ms");
}
BENCHMARK(BM_Return)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace
