// The reader screen over the built-in KJV in a 1280 × 800 window: opening a
// chapter to its first painted frame, with and without a target verse, and
// the slowest frame of a scroll through John 3 in 40 px steps.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs (the scroll
// figure: the median over runs of each run's slowest step, each step painting what the program
// paints after the move).

#include "bench_figures.h"
#include "reader_bench_window.h"
#include "shared/widgets/shell/hideable_header.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::median;
using lectorio::bench::ReaderWindow;

namespace {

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
    ->Iterations(lectorio::bench::runs(30));
BENCHMARK_CAPTURE(BM_Open, psalm_119_verse_176, "/bible?book=psalms&chapter=119&verse=176",
                  "open psalm 119 verse 176")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lectorio::bench::runs(30));

void BM_ScrollJohn3(benchmark::State &state)
{
    ReaderWindow &reader = window();
    (void)reader.open(QStringLiteral("/bible?book=john&chapter=3"));
    QCoreApplication::processEvents();
    ReaderScrollView *scroll = reader.scroll();
    QScrollBar *bar = scroll->verticalScrollBar();
    const bench::PaintCounter viewport(scroll->viewport());
    const auto pass = [&] {
        double slowest = 0.0;
        for (int y = 40; y <= bar->maximum(); y += 40) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(y);
            bench::paintPendingFrame(viewport);
            slowest = std::max(slowest, elapsedMs(timer));
        }
        bar->setValue(0);
        bench::paintPendingFrame(viewport);
        return slowest;
    };
    (void)pass(); // the warm-up pass
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(pass());
    bench::reportFigure("scroll john 3 frame max", median(times), "ms");
}
BENCHMARK(BM_ScrollJohn3)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
