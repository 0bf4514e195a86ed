// Share cards at 1080 × 1080: one render of each style with its painters
// warm, the parchment's first render before its spots are cached, and the
// PNG encoding of a rendered card; the capture the composer makes (render
// plus encode) and the composer's open to its first painted frame.

#include "bench_figures.h"
#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/share_card/presentation/share_card_render.h"
#include "features/share_card/presentation/styles/share_card_parchment.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QWidget>

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace lectorio;

namespace {

// Times share-card rendering, PNG encoding, the two together, and opening the composer, with one
// fixed verse as content. The benchmarks warm the card fonts first, then hand a shared helper an
// untimed preparation and a timed action; the helper returns the median that is reported. What a
// benchmark does before the loop or in its preparation decides whether it measures warm or cold
// work, so moving a step across that line changes the meaning of its figure.
ShareCardContent john316Bench()
{
    return {.text = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever "
                                   "believeth in him should not perish, but have everlasting life."),
            .reference = QStringLiteral("John 3:16"),
            .translation = QStringLiteral("KJV")};
}

// Asks for weights 400 and 600 of each card font before timing starts, to keep font preparation
// out of the samples.
void warmCardFonts()
{
    for (const ShareCardFont &font : shareCardFonts()) {
        warmReadingFont(font.family, 400);
        warmReadingFont(font.family, 600);
    }
}

// The median time of `measured` over the runs, in ms; `prepare` runs untimed before each.
template <typename Prepare, typename Measured>
double shareCardMedianMs(benchmark::State &state, Prepare prepare, Measured measured)
{
    QElapsedTimer timer;
    std::vector<double> samples;
    for (auto _ : state) {
        prepare();
        timer.start();
        measured();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(std::move(samples));
}

void BM_ShareCardRender(benchmark::State &state)
{
    warmCardFonts();
    const ShareCardStyleSpec &spec = shareCardStyles().at(state.range(0));
    // Styles without variants take index 0; the others are drawn in variant 3.
    ShareCard card(john316Bench(), {.style = spec.style, .variant = spec.variants.isEmpty() ? 0 : 3});
    // This untimed render pays the first-use costs, so the samples show a repeated render of the
    // same card.
    QImage warm = renderShareCardImage(card);
    benchmark::DoNotOptimize(warm.constBits());
    const double ms = shareCardMedianMs(state, [] {}, [&] {
        const QImage image = renderShareCardImage(card);
        benchmark::DoNotOptimize(image.constBits());
    });
    bench::reportFigure("share card render " + shareCardStyleName(spec.style).toStdString(), ms, "ms");
}
// The range includes both ends, so six runs index the style list from 0 to 5, and the list needs
// at least six entries.
BENCHMARK(BM_ShareCardRender)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_ShareCardParchmentFirstRender(benchmark::State &state)
{
    warmCardFonts();
    std::unique_ptr<ShareCard> card;
    const double ms = shareCardMedianMs(
        state,
        [&] {
            // Both steps are repeated before each sample: the cached spots are dropped and a new
            // card is made. Doing this once before the loop would leave only the first sample
            // cold.
            ShareCardParchmentPainter::forgetSpotLayers();
            card = std::make_unique<ShareCard>(john316Bench(), ShareCardConfig{.style = ShareCardStyle::parchment});
        },
        [&] {
            const QImage image = renderShareCardImage(*card);
            benchmark::DoNotOptimize(image.constBits());
        });
    bench::reportFigure("share card parchment first render", ms, "ms");
}
BENCHMARK(BM_ShareCardParchmentFirstRender)->Unit(benchmark::kMillisecond);

void BM_ShareCardPngEncode(benchmark::State &state)
{
    warmCardFonts();
    ShareCard card(john316Bench(), {.style = ShareCardStyle::stained, .swatchId = QStringLiteral("oxblood"),
                                    .fontId = QStringLiteral("Lora"), .variant = 3});
    // Rendered once outside the timed action, so the samples hold encoding alone.
    const QImage image = renderShareCardImage(card);
    bool encoded = true;
    const double ms = shareCardMedianMs(state, [] {}, [&] {
        const QByteArray png = encodeShareCardPng(image);
        // One empty result turns the flag false for good, and the benchmark then ends with an
        // error after the loop.
        encoded &= !png.isEmpty();
        benchmark::DoNotOptimize(png.constData());
    });
    if (!encoded)
        state.SkipWithError("the encoder gave nothing");
    bench::reportFigure("share card png encode", ms, "ms");
}
BENCHMARK(BM_ShareCardPngEncode)->Unit(benchmark::kMillisecond);

void BM_ShareCardCapture(benchmark::State &state)
{
    warmCardFonts();
    ShareCard card(john316Bench(), {});
    benchmark::DoNotOptimize(encodeShareCardPng(renderShareCardImage(card)).constData());
    bool captured = true;
    const double ms = shareCardMedianMs(state, [] {}, [&] {
        const QByteArray png = encodeShareCardPng(renderShareCardImage(card));
        captured &= !png.isEmpty();
        benchmark::DoNotOptimize(png.constData());
    });
    if (!captured)
        state.SkipWithError("the capture gave nothing");
    bench::reportFigure("share card capture", ms, "ms");
}
BENCHMARK(BM_ShareCardCapture)->Unit(benchmark::kMillisecond);

void BM_ShareCardComposerOpen(benchmark::State &state)
{
    warmCardFonts();
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    // Serves as the untimed preparation, so a composer left by the previous sample is gone before
    // the next opens. The explicit delivery of deferred deletes is needed because no event loop is
    // running here to carry them out.
    const auto closeComposer = [&window] {
        if (ShareCardComposer *shown = ShareCardComposer::shownOver(&window))
            shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const double ms = shareCardMedianMs(state, closeComposer, [&] {
        // The opening task is started without being awaited; the direct repaint then paints at
        // once, so the sample ends with a painted window instead of a queued request.
        startDetached(ShareCardComposer::open(&window, john316Bench()));
        window.repaint();
    });
    // The last sample has no preparation after it, so its composer is closed here while the window
    // still exists.
    closeComposer();
    bench::reportFigure("composer open", ms, "ms");
}
BENCHMARK(BM_ShareCardComposerOpen)->Unit(benchmark::kMillisecond);

} // namespace
