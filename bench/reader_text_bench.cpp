// The reader's verse text engine over the built-in KJV: tokenising, building
// the items, measuring and breaking a whole chapter as one prose run, again at
// another width, and the first frame of a chapter page painted into an image.
//
// It draws with widgets, so it runs under the widget application of the
// benchmarks' main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"
#include "features/bible/presentation/widgets/prose_run_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "theme/app_colors.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// The size of 17 is repeated as fontSize in Engine's line options. Change both together, or the
// poetry lines are worked out for another size than the one measured.
const VerseTextStyle kStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black};

// Blocks until text and paragraph data are loaded. The benchmarks call it before their loops,
// which keeps this loading out of the figures.
QList<BibleVerseData> chapterVerses(const QString &book, int chapter)
{
    auto &text = BibleJsonService::instance();
    QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
    QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
    const QList<BibleVerseData> verses = QCoro::waitFor(text.getChapterVerses(book, chapter, QStringLiteral("kjv")));
    // An empty chapter would still give a figure, though one for no work, so it ends the run
    // instead.
    if (verses.isEmpty())
        throw std::runtime_error("no KJV text (build the assets first)");
    return verses;
}

// The chapter as one prose run, as the prose reader fills it.
ProseRun buildRun(const QList<BibleVerseData> &verses, const QString &book, int chapter, bool dropCap,
                  VerseTokenAssembly &assembly)
{
    ProseRun run;
    for (const BibleVerseData &data : verses) {
        const SplitVerseText split = splitVerseText(book, chapter, QStringLiteral("kjv"), data.number, data.text);
        // Spacers stand only between verses: three verses get two, and the run never opens with
        // one.
        if (!run.items.isEmpty())
            run.items.append({.kind = VerseFlowItemKind::spacer, .width = 6, .collapsible = true});
        // The anchor goes in ahead of the verse's text and so ties the verse number to the place
        // where that text begins.
        run.items.append({.kind = VerseFlowItemKind::anchor, .verse = data.number});
        // With a drop cap, verse 1 is built without its number; verse 2 onwards keep theirs.
        // Without one, each verse is numbered.
        const std::optional<int> number = dropCap && data.number == 1 ? std::nullopt : std::optional(data.number);
        assembly.lines().addProseVerse(run, book, chapter, split.source.translationId, data.number,
                                       assembly.buildVerseTokenChildren(split.source, number));
    }
    return run;
}

// The assembly is built from the scopes, so they must be declared first: members are constructed
// in this order and destroyed in reverse.
struct Engine {
    VisibleVerseScopes scopes;
    VerseTokenAssembly assembly{scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                                BibleSmallCapsService::instance(), {.lines = {.poetryLines = true, .fontSize = 17}}};
};

// Sorts its own copy, leaving the caller's list as it was. An even count averages the middle pair:
// 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. The list must hold at least one value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Works from nanoseconds to keep the fraction: 1,500,000 ns gives 1.5, where whole milliseconds
// would give 1.
double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

void BM_LayoutPsalm119(benchmark::State &state)
{
    const QList<BibleVerseData> verses = chapterVerses("psalms", 119);
    std::vector<double> times;
    for (auto _ : state) {
        // Emptied before the timer starts, so each run measures the words anew and the clearing
        // itself is not counted. Glyphs are left alone, as nothing is painted here.
        VerseWidthCache::instance().clear();
        QElapsedTimer timer;
        timer.start();
        // A new engine for each run, inside the timed part, so nothing it gathered in the last run
        // makes this one cheaper.
        Engine engine;
        const ProseRun run = buildRun(verses, "psalms", 119, false, engine.assembly);
        const VerseFonts fonts(kStyle);
        const VerseFlowGeometry geometry = layoutVerseText(
            run.items, fonts, engine.assembly.lines().proseRunLines(run, "psalms", 119, "kjv"), 1280, false);
        benchmark::DoNotOptimize(geometry.height);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("layout psalm 119", median(times), "ms");
}
BENCHMARK(BM_LayoutPsalm119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

// Items, line starts and fonts are made once, and the untimed layout at 1280 fills the width
// cache. The loop never clears that cache, so the figure is for breaking the lines again at 1000,
// without building or first measuring the text.
void BM_RelayoutPsalm119Width(benchmark::State &state)
{
    const QList<BibleVerseData> verses = chapterVerses("psalms", 119);
    Engine engine;
    const ProseRun run = buildRun(verses, "psalms", 119, false, engine.assembly);
    const VerseLineStarts lines = engine.assembly.lines().proseRunLines(run, "psalms", 119, "kjv");
    const VerseFonts fonts(kStyle);
    (void)layoutVerseText(run.items, fonts, lines, 1280, false);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const VerseFlowGeometry geometry = layoutVerseText(run.items, fonts, lines, 1000, false);
        benchmark::DoNotOptimize(geometry.height);
        times.push_back(elapsedMs(timer));
    }
    bench::reportFigure("relayout psalm 119 width", median(times), "ms");
}
BENCHMARK(BM_RelayoutPsalm119Width)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

// From verses in memory to the first 800 × 1000 frame of the page, caches cold.
void BM_FirstPaint(benchmark::State &state, const char *book, int chapter, bool dropCap, const char *figure)
{
    const QList<BibleVerseData> verses = chapterVerses(book, chapter);
    std::vector<double> times;
    // One image serves all runs, so allocating it is not timed; each run fills it again before
    // painting.
    QImage frame(800, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Painting needs shaped glyphs as well as widths, so both caches are emptied here.
        VerseWidthCache::instance().clear();
        VerseGlyphCache::instance().clear();
        QElapsedTimer timer;
        timer.start();
        Engine engine;
        const ProseRun run = buildRun(verses, book, chapter, dropCap, engine.assembly);
        // Declared after the engine and the run, so it is destroyed before them, taking the flow
        // view it owns along. That happens after the time has been recorded.
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        // The side margins leave the text 800 - 20 - 20 = 760 px, the width at which its lines
        // break.
        layout->setContentsMargins(20, 12, 20, 16);
        VerseFlowView *flow =
            renderProseRun(engine.assembly.lines(), run, book, chapter, "kjv", {.style = kStyle, .dropCap = dropCap});
        layout->addWidget(flow);
        page.resize(800, 1000);
        // Rendering a page that is not shown lays it out first.
        frame.fill(AppColors::background());
        page.render(&frame);
        times.push_back(elapsedMs(timer));
        // Checked while the page still owns the flow, and after the time is taken. Both chapters
        // fill far more than 500 px, so a lower height means the frame was painted without a real
        // layout.
        if (flow->height() < 500)
            throw std::runtime_error("the page was not laid out");
    }
    bench::reportFigure(figure, median(times), "ms");
}
// The values after the name go to book, chapter, dropCap and figure in turn. This case numbers
// each verse.
BENCHMARK_CAPTURE(BM_FirstPaint, psalm_119, "psalms", 119, false, "first paint psalm 119")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lectorio::bench::runs(30));
// The drop cap case: verse 1 goes into the run without a number.
BENCHMARK_CAPTURE(BM_FirstPaint, john_1, "john", 1, true, "first paint john 1")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(lectorio::bench::runs(30));

} // namespace
