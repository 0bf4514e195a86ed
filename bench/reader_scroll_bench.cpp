// The reader over the built-in KJV in a 1280 × 800 window, in its default
// reading (prose), scrolled through Psalm 119 by 50 wheel steps sent to the
// window one display frame apart, as a fast turn of a wheel gives them, the
// event loop running between them; at the chapter's end the wheel turns back
// up. Each pass reads the chapter for the first time: the text's measured
// widths and shaped glyphs are dropped before it opens. A step's frame lasts
// from the moment its wheel event is due to the end of the paint it causes;
// a frame is dropped when it is not painted before the next step is due.
//
// Runs under the shared widgets main. Each figure is the median over runs of
// each run's slowest frame and of each run's dropped frames.

#include "bench_figures.h"
#include "reader_bench_window.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace lectorio;
using lectorio::bench::median;
using lectorio::bench::ReaderWindow;
using lectorio::bench::ReaderWindowSetup;

namespace {

constexpr int kSteps = 50;

ReaderWindow &window()
{
    static ReaderWindow *shown = new ReaderWindow(ReaderWindowSetup{.verseByVerse = false});
    return *shown;
}

struct Pass {
    double slowestMs = 0;
    int dropped = 0;
};

// One notch of a wheel over the list's middle, from the platform, so that it
// passes from the widget under it up to the list.
void sendWheelStep(QWindow *target, ReaderScrollView *list, bool down)
{
    const QPointF at = list->viewport()->mapTo(list->window(), QPointF(list->viewport()->rect().center()));
    const int notch = down ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, notch),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized);
    // As the test library sends its keys: sendEvent would mark the event as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

Pass scrollPsalm119(ReaderWindow &reader)
{
    VerseWidthCache::instance().clear();
    VerseGlyphCache::instance().clear();
    // At its first verse: without one the reader goes back to where the last pass left it.
    (void)reader.open(QStringLiteral("/bible?book=psalms&chapter=119&verse=1"));
    ReaderScrollView *list = reader.scroll();
    if (!bench::spinUntil([&] { return !list->isAnimating(); }))
        throw std::runtime_error("the reader did not come to rest");
    ReaderWindow::settle();
    QWindow *target = reader.view->windowHandle();
    const double refresh = QGuiApplication::primaryScreen()->refreshRate();
    const qint64 frameNs = qint64(std::llround(1e9 / (refresh > 0 ? refresh : 60.0)));
    const bench::PaintCounter viewport(list->viewport());
    if (list->maxOffset() <= list->minOffset())
        throw std::runtime_error("Psalm 119 does not scroll");

    Pass pass;
    bool down = true;
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; step < kSteps; ++step) {
        const qint64 due = step * frameNs;
        while (clock.nsecsElapsed() < due)
            QCoreApplication::processEvents();
        const double before = list->offset();
        if (before >= list->maxOffset())
            down = false;
        const int painted = viewport.paints();
        sendWheelStep(target, list, down);
        if (list->offset() == before)
            throw std::runtime_error("a wheel step did not scroll the reader");
        while (viewport.paints() == painted) {
            QCoreApplication::processEvents();
            if (clock.nsecsElapsed() - due > qint64(10e9))
                throw std::runtime_error("a wheel step painted no frame");
        }
        const qint64 end = clock.nsecsElapsed();
        pass.slowestMs = std::max(pass.slowestMs, double(end - due) / 1e6);
        if (end > due + frameNs)
            ++pass.dropped;
    }
    return pass;
}

void BM_WheelScrollPsalm119(benchmark::State &state)
{
    ReaderWindow &reader = window();
    (void)scrollPsalm119(reader); // the warm-up pass
    std::vector<double> slowest;
    std::vector<double> dropped;
    for (auto _ : state) {
        const Pass pass = scrollPsalm119(reader);
        slowest.push_back(pass.slowestMs);
        dropped.push_back(pass.dropped);
    }
    bench::reportFigure("reader wheel scroll frame max", median(slowest), "ms");
    bench::reportFigure("reader wheel scroll frames dropped", median(dropped), "frames");
}
BENCHMARK(BM_WheelScrollPsalm119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
