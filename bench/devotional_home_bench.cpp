// The devotional home, "/devotional", built by its route over the program's
// services at 1280 × 800 (offscreen) to its first painted frame: the side
// rail, the progress header and the walk, with today's plan already cached
// (a first open before the timed runs builds it).
//
// Runs under the shared widgets main. The figure is the median of the timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "bootstrap/app_providers.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "routes/router.h"
#include "services/bible/bible_json_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

double devotionalHomeBenchMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The program's services and router over preferences of the benchmark's own.
struct DevotionalHomeBenchApp {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::shared_ptr<AppServices> services;
    std::shared_ptr<Router> router;

    DevotionalHomeBenchApp()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        if (!bench::runBenchTask(bench::doneWith(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")))))
            throw std::runtime_error("the KJV did not load (build the assets first)");
        services = std::make_shared<AppServices>();
        router = buildRouter(*services);
    }
    ~DevotionalHomeBenchApp()
    {
        router.reset();
        services.reset();
        PreferenceStore::setInstance(nullptr);
    }
};

// The screen the route builds, in a window of its own, to its first frame with the walk.
double openDevotionalHome(DevotionalHomeBenchApp &app, int maxTurns)
{
    const RouteEntry *route = app.router->routeNamed(QStringLiteral("devotional"));
    if (!route || !route->build)
        throw std::runtime_error("no devotional route");
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = qobject_cast<DevotionalScreen *>(route->build(RouteState{}, *app.router));
    if (!screen)
        throw std::runtime_error("the route built no devotional screen");
    layout->addWidget(screen);
    window.show();
    const auto ready = [screen] {
        return screen->widthClass() == DevotionalScreen::WidthClass::rail && screen->walk() && screen->calendarRail();
    };
    for (int turn = 0; turn < maxTurns && !ready(); ++turn)
        QApplication::processEvents(turn < 50 ? QEventLoop::AllEvents : QEventLoop::WaitForMoreEvents);
    window.repaint();
    const double ms = devotionalHomeBenchMs(timer);
    if (!ready())
        throw std::runtime_error("the devotional home showed no walk");
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_DevotionalHomeFirstFrame(benchmark::State &state)
{
    DevotionalHomeBenchApp app;
    // The first open builds and caches today's plan and the walk's stops.
    (void)openDevotionalHome(app, 100000);
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(openDevotionalHome(app, 50));
    bench::reportFigure("open /devotional to first frame", bench::median(times), "ms");
}
BENCHMARK(BM_DevotionalHomeFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
