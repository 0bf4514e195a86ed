// The desktop inspector over the built-in KJV in a 1280 × 800 window, Psalm
// 119 as tiles at verse 100: the worst frame (the width step, the column's
// re-flow and the paint they ask for) while the 452 px panel opens over
// its 220 ms, and while it closes with the reading spot held.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QLabel>
#include <QThread>

#include <algorithm>
#include <stdexcept>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

ReaderWindow &window()
{
    static ReaderWindow *shown = [] {
        auto *reader = new ReaderWindow;
        reader->open(QStringLiteral("/bible?book=psalms&chapter=119&verse=100"));
        return reader;
    }();
    return *shown;
}

BibleScreen *screenOf(ReaderWindow &reader)
{
    for (BibleScreen *screen : reader.view->findChildren<BibleScreen *>())
        if (screen->isVisible())
            return screen;
    throw std::runtime_error("no reader");
}

// Frames until the panel's width rests, each one the events due with the
// layout and paint they ask for, as on screen. The reading column must have
// painted while the width moved.
double worstResizeFrame(ReaderWindow &reader, DesktopInspectorPanel *panel)
{
    const bench::PaintCounter column(reader.scroll()->viewport());
    double worst = 0.0;
    for (int frame = 0; frame < 200 && panel->isResizing(); ++frame) {
        QThread::msleep(8);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        worst = std::max(worst, elapsedMs(timer));
    }
    if (panel->isResizing())
        throw std::runtime_error("the panel did not come to rest");
    if (column.paints() == 0)
        throw std::runtime_error("the reading column never painted");
    return worst;
}

void settle(BibleScreen *screen)
{
    for (int turn = 0; turn < 400 && screen->inspectorSpotHold().spot; ++turn) {
        QThread::msleep(4);
        QCoreApplication::processEvents();
    }
}

void BM_InspectorOpenClose(benchmark::State &state)
{
    ReaderWindow &reader = window();
    BibleScreen *screen = screenOf(reader);
    DesktopInspectorPanel *panel = screen->inspectorPanel();
    const auto openAndClose = [&] {
        screen->showDesktopSourcesInspector(new QLabel(QStringLiteral("Psalm 119:100")),
                                            QStringLiteral("psalms:119:100"));
        const double open = worstResizeFrame(reader, panel);
        screen->clearDesktopInspector(DesktopInspectorScope::sources);
        const double close = worstResizeFrame(reader, panel);
        settle(screen);
        return std::pair{open, close};
    };
    (void)openAndClose(); // the panel's first showing: fonts, shadow and caches warm once
    double openWorst = 0.0;
    double closeWorst = 0.0;
    for (auto _ : state) {
        const auto [open, close] = openAndClose();
        openWorst = std::max(openWorst, open);
        closeWorst = std::max(closeWorst, close);
    }
    bench::reportFigure("inspector open worst frame", openWorst, "ms");
    bench::reportFigure("inspector close worst frame", closeWorst, "ms");
}
BENCHMARK(BM_InspectorOpenClose)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

} // namespace
