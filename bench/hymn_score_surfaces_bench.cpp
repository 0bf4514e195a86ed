// The score surfaces over the engraved Old Hundredth: one step of the score
// fraction on a 1280 × 800 score view (the drawing's image already made),
// the once-per-scale render of the drawing at twice the size, and one frame
// of the note roll at 1280 × 400.

#include "bench_figures.h"
#include "features/hymns/application/hymn_score_fraction.h"
#include "services/hymns/playback/hymn_score_map.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "features/hymns/presentation/widgets/hymn_score_layers.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace lectorio;

namespace {

// Reads one engraved file whole. Failure ends the process, so callers can use the text without
// testing it.
QString surfaceFile(const QString &file)
{
    QFile source(QStringLiteral(LECTORIO_HYMN_SCORES_DIR "/old-hundredth/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing %s: build hymn_score_fixtures\n", qPrintable(source.fileName()));
        std::exit(1);
    }
    return QString::fromUtf8(source.readAll());
}

// Returns the map by value once it is known to be usable; otherwise the process ends here. Usable
// does not by itself say that the map has a note roll.
HymnScoreMap surfaceMap()
{
    auto map = _parseScoreMap(surfaceFile(QStringLiteral("score.map.json")));
    if (!map || !map->isUsable()) {
        std::fprintf(stderr, "the engraved map did not parse\n");
        std::exit(1);
    }
    return *map;
}

double elapsedMs(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_ScoreFrameWithCursor(benchmark::State &state)
{
    // Declared before the view that is given its address. Locals are destroyed in reverse order,
    // so the view goes first and never outlives the fraction.
    HymnScoreFraction fraction(0.3);
    HymnScoreView view(surfaceFile(QStringLiteral("score.svg")), surfaceMap(), &fraction,
                       {.verse = 2, .ink = QColor(40, 30, 20), .accent = QColor(0x8B, 0x5E, 0x3C), .lyricsShown = true,
                        .background = QColor(0xFA, 0xF6, 0xEE)},
                       nullptr);
    view.resize(1280, 800);
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    view.render(&frame); // the drawing's image is made once here
    std::vector<double> times;
    double f = 0.3;
    for (auto _ : state) {
        // Moves the fraction by 0.001 in every run, so no frame repeats the one before it. The
        // first timed value is 0.301; once f has reached 0.95 it starts again at 0.3, about 650
        // steps later.
        f = f >= 0.95 ? 0.3 : f + 0.001;
        const auto started = std::chrono::steady_clock::now();
        // Setting the value is inside the timed part, so whatever the view does in answer to the
        // change is counted together with the painting.
        fraction.setValue(f);
        view.render(&frame);
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    bench::reportFigure("score frame with cursor 1280x800", bench::median(times), "ms");
}
BENCHMARK(BM_ScoreFrameWithCursor)->Unit(benchmark::kMillisecond);

void BM_ScoreSvgRenderAt2x(benchmark::State &state)
{
    const HymnScoreMap map = surfaceMap();
    // The drawing is parsed once here, and the loop times only painting it into an image.
    QSvgRenderer renderer(surfaceFile(QStringLiteral("score.svg")).toUtf8());
    // The drawing at the 1280 px fit, at a device pixel ratio of 2.
    const double scale = 1280.0 / map.w * 2;
    // One scale serves both sides, which keeps the proportions. A map 1000 wide and 600 high gives
    // a scale of 2.56 and an image of 2560 × 1536 pixels; a fraction of a pixel is cut off.
    const QSize pixels(int(map.w * scale), int(map.h * scale));
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        QImage image = HymnScoreSheetLayer::renderTinted(renderer, pixels, QColor(40, 30, 20));
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
        benchmark::DoNotOptimize(image);
    }
    bench::reportFigure("score svg render at 2x", bench::median(times), "ms");
}
BENCHMARK(BM_ScoreSvgRenderAt2x)->Unit(benchmark::kMillisecond);

void BM_NoteRollFrame(benchmark::State &state)
{
    const HymnScoreMap map = surfaceMap();
    HymnScoreFraction fraction(0.1);
    // The roll is dereferenced without a test, so this benchmark needs a map that carries one. A
    // map without passMs falls back to 30000.
    HymnNoteRollView view(*map.roll, int(map.passMs.value_or(30000)), &fraction, 2, map.bpm);
    view.resize(1280, 400);
    QImage frame(1280, 400, QImage::Format_ARGB32_Premultiplied);
    // One frame is painted before the timing, so work done only at the first painting stays out of
    // the median.
    view.render(&frame);
    std::vector<double> times;
    double f = 0.1;
    for (auto _ : state) {
        // The same stepping as in the score view, here from 0.1 up to 0.95 and back to 0.1.
        f = f >= 0.95 ? 0.1 : f + 0.001;
        const auto started = std::chrono::steady_clock::now();
        fraction.setValue(f);
        view.render(&frame);
        times.push_back(elapsedMs(std::chrono::steady_clock::now() - started));
    }
    bench::reportFigure("note roll frame 1280x400", bench::median(times), "ms");
}
BENCHMARK(BM_NoteRollFrame)->Unit(benchmark::kMillisecond);

} // namespace
