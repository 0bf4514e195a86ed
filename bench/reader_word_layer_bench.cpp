// The reader's word layer over the built-in KJV's Psalm 119: building the
// 176 verses' items with band flags, underlines and mark decorations, the
// prefetch of every verse's word map, and a long press up to the frame that
// shows its band. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/widgets/prose_run_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/word_study/word_study_service.h"
#include "theme/app_colors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Measures each step with its own timer, so setup done inside a pass stays out of the reported
// figures. WordEngine joins the layer to the assembly that builds verse items, and gives the
// assembly a callback into the layer that decorates the words. Verse maps are stored while the
// event loop turns, so a prefetch must be followed by waitForMaps. The benchmarks that build items
// get this from the engine's constructor, untimed; the prefetch benchmark times it.
const VerseTextStyle kWordStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black};

// Waits for the text and the paragraph data, whose service the engine's assembly is given, before
// it reads the chapter. Any count but 176 throws, so no figure comes from partial text.
QList<BibleVerseData> psalm119()
{
    auto &text = BibleJsonService::instance();
    QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
    QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
    const QList<BibleVerseData> verses = QCoro::waitFor(text.getChapterVerses("psalms", 119, QStringLiteral("kjv")));
    if (verses.size() != 176)
        throw std::runtime_error("no KJV text (build the assets first)");
    return verses;
}

PrefetchChapter prefetchChapterOf(const QList<BibleVerseData> &verses)
{
    PrefetchChapter chapter{.chapter = 119};
    for (const BibleVerseData &data : verses)
        chapter.verses.append({data.number, data.text});
    return chapter;
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the mean of
// the two middle values: 1, 2, 3, 4 give 2.5. It needs at least one value, since both branches
// index into the list.
double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Turns the event loop until the prefetch holds every verse's map.
void waitForMaps(const ReaderWordLayer &layer, int count)
{
    QElapsedTimer guard;
    guard.start();
    // Only the number of stored maps is compared, so count must be the number of verses prefetched
    // into this layer; after a minute short of it the wait ends in an exception.
    while (layer.prefetch().verseStrongMaps().size() < count) {
        if (guard.elapsed() > 60000)
            throw std::runtime_error("the prefetch never stored its maps");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// A reader's word layer with Psalm 119's maps prefetched, the pill on and a mark on every verse's first word.
struct WordEngine {
    explicit WordEngine(const QList<BibleVerseData> &verses)
        : layer(scopes, {.underlinesPinned = [] { return true; }}),
          assembly(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                   BibleSmallCapsService::instance(), {.lines = {.poetryLines = true, .fontSize = 17}},
                   {.markDecorations =
                        [](const VerseTextSource &, const QList<VerseInteractiveToken> &) {
                            return QHash<int, VerseMarkDecoration>{{0, {.underlineColor = 0xFFFFE66D}}};
                        },
                    .decorateWords =
                        [this](const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens,
                               QList<VerseFlowItem> &items) { layer.decorateVerseItems(verse, tokens, items); }})
    {
        layer.prefetch().prefetchWindow({prefetchChapterOf(verses)}, "psalms", "kjv");
        waitForMaps(layer, int(verses.size()));
    }

    // Each verse adds an anchor with its number, then its children. From the second verse on a
    // collapsible spacer comes first, so 176 verses get 175 spacers here and none leads the run.
    ProseRun run(const QList<BibleVerseData> &verses)
    {
        ProseRun run;
        for (const BibleVerseData &data : verses) {
            const SplitVerseText split = splitVerseText("psalms", 119, QStringLiteral("kjv"), data.number, data.text);
            if (!run.items.isEmpty())
                run.items.append({.kind = VerseFlowItemKind::spacer, .width = 6, .collapsible = true});
            run.items.append({.kind = VerseFlowItemKind::anchor, .verse = data.number});
            assembly.lines().addProseVerse(run, "psalms", 119, "kjv", data.number,
                                           assembly.buildVerseTokenChildren(split.source, data.number));
        }
        return run;
    }

    // Declared in order of dependence: the layer and the assembly are built from scopes, and the
    // assembly's callback uses the layer. Members are built in this order and destroyed in
    // reverse, so the layer outlives the assembly that calls it.
    VisibleVerseScopes scopes;
    ReaderWordLayer layer;
    VerseTokenAssembly assembly;
};

void BM_WordTokensPsalm119(benchmark::State &state)
{
    const QList<BibleVerseData> verses = psalm119();
    WordEngine engine(verses);
    (void)engine.run(verses);
    // No release follows, so every timed build runs with word 0 of verse 105 pressed.
    engine.layer.wordLongPressed("psalms:119:105", 0);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const ProseRun run = engine.run(verses);
        benchmark::DoNotOptimize(run.items.size());
        // The time is read while the run is still alive, which keeps the freeing of its items out
        // of the figure.
        times.push_back(msSince(timer));
    }
    bench::reportFigure("word tokens psalm 119", medianOf(times), "ms");
}
BENCHMARK(BM_WordTokensPsalm119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

void BM_PrefetchPsalm119(benchmark::State &state)
{
    const QList<BibleVerseData> verses = psalm119();
    std::vector<double> times;
    for (auto _ : state) {
        // The study source's Psalms parsed, no verse map of Psalm 119 made yet.
        WordStudyService::resetForTesting();
        (void)QCoro::waitFor(WordStudyService::instance().alignVerseTokens("psalms", 118, "kjv", 1));
        // Each pass needs a new layer: one kept from the pass before would already hold its maps,
        // and waitForMaps would return at once.
        VisibleVerseScopes scopes;
        ReaderWordLayer layer(scopes, {});
        QElapsedTimer timer;
        timer.start();
        layer.prefetch().prefetchWindow({prefetchChapterOf(verses)}, "psalms", "kjv");
        waitForMaps(layer, int(verses.size()));
        times.push_back(msSince(timer));
    }
    bench::reportFigure("prefetch psalm 119", medianOf(times), "ms");
}
BENCHMARK(BM_PrefetchPsalm119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

// From the long press to the painted frame: the layer's change, the run's items again, the band painted.
void BM_LongPressToBandFrame(benchmark::State &state)
{
    const QList<BibleVerseData> verses = psalm119();
    WordEngine engine(verses);
    VerseFlowView *flow = renderProseRun(engine.assembly.lines(), engine.run(verses), "psalms", 119, "kjv",
                                         {.style = kWordStyle});
    flow->resize(800, flow->heightForWidth(800));
    QImage frame(800, 1000, QImage::Format_ARGB32_Premultiplied);
    // A change rebuilds the items of all 176 verses, not just the pressed one. With flow as the
    // context, deleting it ends the connection while the engine and verses used by the lambda
    // still exist.
    QObject::connect(&engine.layer, &ReaderWordLayer::changed, flow, [&] { flow->setItems(engine.run(verses).items); });
    int verse = 1;
    std::vector<double> times;
    for (auto _ : state) {
        // The first press falls on verse 2 (1 % 20 + 1), the nineteenth on verse 20 and the
        // twentieth on verse 1, so neighbouring passes press different verses, all near the top of
        // the psalm, where the 1000-pixel frame looks.
        const QString verseId = QStringLiteral("psalms:119:%1").arg(verse++ % 20 + 1);
        QElapsedTimer timer;
        timer.start();
        engine.layer.wordLongPressed(verseId, 0);
        QCoreApplication::processEvents();
        frame.fill(AppColors::background());
        flow->render(&frame);
        times.push_back(msSince(timer));
        // The release and its events are handled after the time is taken, so neither this pass nor
        // the next pays for them.
        engine.layer.wordLongPressReleased(verseId, 0);
        QCoreApplication::processEvents();
    }
    delete flow;
    bench::reportFigure("long press to band frame", medianOf(times), "ms");
}
BENCHMARK(BM_LongPressToBandFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
