// Continuous reading over the built-in KJV in a 1280 × 800 window: the
// worst frame (layout plus paint into an image) while scrolling 40 px a
// frame from John 3:30 until John 5 is appended, as prose and as tiles; the
// worst frame while John 2 is prepended above a user's scroll; and how far
// a switch to the WEB lands from a third into Romans 8:28.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// KJV and WEB in memory, continuous reading on; tiles or prose as asked.
ReaderWindow &window(bool verseByVerse)
{
    static ReaderWindow *shown = new ReaderWindow(
        {.translations = {QStringLiteral("kjv"), QStringLiteral("web")}, .continuous = true});
    QCoro::waitFor(shown->services->readingPreferencesStore().setVerseByVerse(verseByVerse));
    return *shown;
}

BibleScreen *screenOf(ReaderWindow &reader)
{
    for (BibleScreen *screen : reader.view->findChildren<BibleScreen *>())
        if (screen->isVisible())
            return screen;
    return nullptr;
}

// One frame: the events the move brings (loads finishing among them), then a paint of the whole window.
double frame(ReaderWindow &reader, const std::function<void()> &move)
{
    static QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    move();
    QCoreApplication::processEvents();
    QPainter painter(&image);
    reader.view->render(&painter);
    painter.end();
    return elapsedMs(timer);
}

// Opens John 3 in a new window, with nothing added to it yet: another chapter first.
ReaderScrollView *openJohn3Afresh(ReaderWindow &reader)
{
    (void)reader.open(QStringLiteral("/bible?book=john&chapter=1&translation=kjv"));
    (void)reader.open(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    ReaderScrollView *scroll = reader.scroll();
    if (scroll->rowOfVerse(2, 1) || scroll->rowOfVerse(5, 1))
        throw std::runtime_error("John 3 opened with chapters already added");
    return scroll;
}

double worstBoundaryFrame(ReaderWindow &reader)
{
    ReaderScrollView *scroll = openJohn3Afresh(reader);
    scroll->jumpTo(*scroll->verseTop(3, 30));
    double worst = 0.0;
    for (int turn = 0; turn < 2000 && !scroll->rowOfVerse(5, 1); ++turn)
        worst = std::max(worst, frame(reader, [scroll] { scroll->jumpTo(scroll->offset() + 40); }));
    if (!scroll->rowOfVerse(5, 1))
        throw std::runtime_error("John 5 was not appended");
    return worst;
}

void BM_BoundaryProse(benchmark::State &state)
{
    (void)worstBoundaryFrame(window(false)); // fonts and glyphs of this layout warm once
    double worst = 0.0;
    for (auto _ : state)
        worst = std::max(worst, worstBoundaryFrame(window(false)));
    bench::reportFigure("continuous boundary worst frame prose", worst, "ms");
}
BENCHMARK(BM_BoundaryProse)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

void BM_BoundaryTiles(benchmark::State &state)
{
    (void)worstBoundaryFrame(window(true)); // fonts and glyphs of this layout warm once
    double worst = 0.0;
    for (auto _ : state)
        worst = std::max(worst, worstBoundaryFrame(window(true)));
    bench::reportFigure("continuous boundary worst frame tiles", worst, "ms");
}
BENCHMARK(BM_BoundaryTiles)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

double worstPrependFrame(ReaderWindow &reader)
{
    ReaderScrollView *scroll = openJohn3Afresh(reader);
    // A user's wheel turn: prepending waits for one.
    const QPoint at(scroll->viewport()->width() / 2, scroll->viewport()->height() / 2);
    QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    double worst = frame(reader, [&] { QCoreApplication::sendEvent(scroll->viewport(), &wheel); });
    for (int turn = 0; turn < 2000 && !scroll->rowOfVerse(2, 1); ++turn)
        worst = std::max(worst, frame(reader, [] {}));
    if (!scroll->rowOfVerse(2, 1))
        throw std::runtime_error("John 2 was not prepended");
    return worst;
}

void BM_Prepend(benchmark::State &state)
{
    (void)worstPrependFrame(window(true)); // warm once, as the other runs
    double worst = 0.0;
    for (auto _ : state)
        worst = std::max(worst, worstPrependFrame(window(true)));
    bench::reportFigure("continuous prepend worst frame", worst, "ms");
}
BENCHMARK(BM_Prepend)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(3));

void BM_SwitchDrift(benchmark::State &state)
{
    double drift = 0.0;
    for (auto _ : state) {
        ReaderWindow &reader = window(true);
        (void)reader.open(QStringLiteral("/bible?book=romans&chapter=8&translation=kjv"));
        ReaderScrollView *scroll = reader.scroll();
        const auto extent = [scroll] { return *scroll->verseTop(8, 29) - *scroll->verseTop(8, 28); };
        const double kjv = extent();
        scroll->jumpTo(*scroll->verseTop(8, 28) + std::round(kjv / 3));
        QCoreApplication::processEvents();
        const double share = (scroll->offset() - *scroll->verseTop(8, 28)) / kjv;
        reader.router->go(QStringLiteral("/bible?book=romans&chapter=8&translation=web"));
        BibleScreen *screen = screenOf(reader);
        // Until the restore has let go of the spot, a few turns at least.
        for (int turn = 0; turn < 5000 && screen && (turn < 20 || screen->switchHold().spot); ++turn)
            QCoreApplication::processEvents();
        if (!screen || screen->translationId() != QStringLiteral("web") || !screen->isVisible())
            throw std::runtime_error("the reader did not switch to the WEB");
        drift = std::abs(scroll->offset() - (*scroll->verseTop(8, 28) + share * extent()));
    }
    bench::reportFigure("translation switch drift", drift, "px");
}
BENCHMARK(BM_SwitchDrift)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(1));

} // namespace
