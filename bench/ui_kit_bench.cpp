// The stained glass of the UI kit: one 360 × 360 texture rendered, an
// unchanged band painted again, and a screen of 200 cards of one
// stained-glass palette with their overlays.

#include "bench_figures.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "theme/app_colors.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace lectorio;

namespace {

// The median run, so that a busy moment of a shared machine does not set the figure.
double medianMs(std::vector<qint64> samplesNs)
{
    // With no samples there is no middle element to read, so the figure is 0.
    if (samplesNs.empty())
        return 0;
    // Only the middle element has to be in place, so a full sort is not needed. For an even count
    // it is the upper of the two: 4, 1, 3, 2 gives index 2 and so the value 3. The vector is the
    // function's own copy, so reordering it touches no caller's data.
    std::nth_element(samplesNs.begin(), samplesNs.begin() + samplesNs.size() / 2, samplesNs.end());
    return double(samplesNs[samplesNs.size() / 2]) / 1e6;
}

void BM_StainedGlassTexture360(benchmark::State &state)
{
    // Applied before the overlay is asked for, so that the texture is taken under a known palette
    // and not under one left by another benchmark.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    const StainedGlassTexture texture = stainedGlassCardOverlay()->texture;
    QElapsedTimer timer;
    std::vector<qint64> samples;
    for (auto _ : state) {
        timer.start();
        // Calls the rendering itself on a copy of the overlay's texture, so that each pass renders
        // an image and painting a card is not included.
        const QImage image = texture._render();
        samples.push_back(timer.nsecsElapsed());
        benchmark::DoNotOptimize(image.constBits());
    }
    bench::reportFigure("stained glass texture 360", medianMs(std::move(samples)), "ms");
}
BENCHMARK(BM_StainedGlassTexture360)->Unit(benchmark::kMillisecond);

void BM_StainedGlassBandRepaint(benchmark::State &state)
{
    StainedGlassBand band(7, std::nullopt, QStringLiteral("royal"));
    band.resize(1200, 300);
    QImage target(1200, 300, QImage::Format_ARGB32_Premultiplied);
    // The first painting draws the pattern; the loop then repeats the same band at the same size,
    // which should need no new drawing.
    band.render(&target);
    QElapsedTimer timer;
    std::vector<qint64> samples;
    for (auto _ : state) {
        timer.start();
        band.render(&target);
        samples.push_back(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target.constBits());
    }
    // The counter includes the painting before the loop, so exactly 1 means that no timed pass
    // drew the pattern again.
    if (band.patternPaints() != 1)
        state.SkipWithError("the unchanged band drew its pattern again");
    bench::reportFigure("stained glass band 1200x300 repaint", medianMs(std::move(samples)), "ms");
}
BENCHMARK(BM_StainedGlassBandRepaint)->Unit(benchmark::kMillisecond);

void BM_StainedGlassCards200(benchmark::State &state)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
    QImage target(1000, 1400, QImage::Format_ARGB32_Premultiplied);
    const QSizeF card(320, 96);
    // The painter ends with the lambda, so the drawing is complete before the sample is taken.
    const auto paintScreen = [&] {
        QPainter painter(&target);
        painter.fillRect(target.rect(), AppColors::background());
        for (int i = 0; i < 200; ++i) {
            // Three columns at x = 16, 344 and 672, with 8 pixels between cards 320 wide. Rows are
            // only 20 pixels apart for cards 96 high, so they overlap and all 67 rows start within
            // the picture, the last at y = 1336.
            const QPointF at(16 + (i % 3) * 328, 16 + (i / 3) * 20);
            paintBoxDecoration(painter, QRectF(at, card), gradientCardDecoration(12, {.shadow = false}));
        }
    };
    paintScreen(); // the texture and the overlay are made once, before timing
    // The counter belongs to the class, not to one texture, so renderings made earlier are in it
    // and only a change from this value matters.
    const int rendered = StainedGlassTexture::renderCount();
    QElapsedTimer timer;
    std::vector<qint64> samples;
    for (auto _ : state) {
        timer.start();
        paintScreen();
        samples.push_back(timer.nsecsElapsed());
        benchmark::DoNotOptimize(target.constBits());
    }
    if (StainedGlassTexture::renderCount() != rendered)
        state.SkipWithError("cards rendered the texture again");
    bench::reportFigure("stained glass cards 200", medianMs(std::move(samples)), "ms");
}
BENCHMARK(BM_StainedGlassCards200)->Unit(benchmark::kMillisecond);

} // namespace
