// The selection handles over the built-in KJV's John 3, laid out as the
// reader lays it out: a drag's nearest word over every built token and the
// new bounds applied; and the Interlinear panel's first frame over the tagged
// John of the fixtures pack, its alignment already read once. Each figure is
// the median of its timed runs.

#include "bench_figures.h"
#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/selection_handle_moves.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/bible/presentation/widgets/prose_run_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "theme/app_colors.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// The size of 17 is written again as fontSize in HandlesReader's assembly settings. Change both
// together, or the lines are assembled for another size than the one drawn.
const VerseTextStyle kHandlesWordStyle{.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black};

// Loads the text and the paragraph data before the verses are used, since HandlesReader hands the
// paragraph service to its assembly. The count of 36 shows that the whole chapter came back.
QList<BibleVerseData> john3()
{
    auto &text = BibleJsonService::instance();
    QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
    QCoro::waitFor(BibleParagraphService::instance().ensureLoaded(QStringLiteral("kjv")));
    const QList<BibleVerseData> verses = QCoro::waitFor(text.getChapterVerses("john", 3, QStringLiteral("kjv")));
    if (verses.size() != 36)
        throw std::runtime_error("no KJV text (build the assets first)");
    return verses;
}

// Takes its own copy, since sorting would otherwise reorder the caller's runs. An even count
// averages the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. At least one value is
// required.
double handlesMedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Nanoseconds keep the fraction that whole milliseconds would drop: 2,500,000 ns gives 2.5.
double handlesMsSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Turns the event loop until the condition holds.
template <typename Condition>
void turnUntil(Condition done, const char *what)
{
    // The condition is tested before any event is handled, so one that already holds returns at
    // once. After a minute the wait ends in an exception carrying the caller's text, instead of
    // hanging.
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > 60000)
            throw std::runtime_error(what);
        // The limit of 5 ms hands control back regularly under a steady stream of events, so the
        // condition and the guard are both looked at again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// John 3's tokens built into one prose run and laid out 800 wide.
struct HandlesReader {
    // The callbacks hold this, so an instance must stay where it was built and not be copied or
    // moved. Assembly calls back into the layer to decorate the words of each verse.
    explicit HandlesReader(const QList<BibleVerseData> &verses)
        : layer(scopes, {.underlinesPinned = [] { return true; }}),
          assembly(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                   BibleSmallCapsService::instance(), {.lines = {.poetryLines = true, .fontSize = 17}},
                   {.decorateWords = [this](const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens,
                                            QList<VerseFlowItem> &items) { layer.decorateVerseItems(verse, tokens, items); }})
    {
        ProseRun run;
        for (const BibleVerseData &data : verses) {
            const SplitVerseText split = splitVerseText("john", 3, QStringLiteral("kjv"), data.number, data.text);
            // The gap goes between verses, so the run does not start with one. It is collapsible,
            // unlike a fixed indent.
            if (!run.items.isEmpty())
                run.items.append({.kind = VerseFlowItemKind::spacer, .width = 6, .collapsible = true});
            // The anchor goes in ahead of the verse's own tokens, so it marks where the verse
            // begins in the run.
            run.items.append({.kind = VerseFlowItemKind::anchor, .verse = data.number});
            assembly.lines().addProseVerse(run, "john", 3, "kjv", data.number,
                                           assembly.buildVerseTokenChildren(split.source, data.number));
        }
        flow.reset(renderProseRun(assembly.lines(), run, "john", 3, "kjv", {.style = kHandlesWordStyle}));
        // The height is asked for at the same width the view is given. Word boxes are read from
        // this layout, so the resize must come before any target is collected.
        flow->resize(800, flow->heightForWidth(800));
        // Finds a word's box from its id: the second field between bars is the token index, so a
        // field of 4 asks for token 4. A field that is not a number yields no box. Boxes are in
        // the view's own coordinates, as are the targets from wordCentres, so no mapping to the
        // screen is needed.
        moves = std::make_unique<SelectionHandleMoves>(scopes, layer, [this](const QString &wordId) {
            bool ok = false;
            const int token = wordId.section(QLatin1Char('|'), 1, 1).toInt(&ok);
            return ok ? flow->wordRect(verseIdOfWord(wordId), token) : std::nullopt;
        });
    }

    // The centre of every word of the verse, in reading order.
    QList<QPointF> wordCentres(const QString &verseId) const
    {
        // The index counts all tokens, spaces and marks included, because wordRect expects that
        // number: word, space, word gives 0 and 2. An unknown verse returns an empty list, and a
        // word without a box is skipped.
        QList<QPointF> centres;
        const VisibleVerseSelectionScope *scope = scopes.find(verseId);
        for (int i = 0; scope && i < scope->tokens.size(); ++i)
            if (scope->tokens.at(i).isWord)
                if (const std::optional<QRectF> box = flow->wordRect(verseId, i))
                    centres.append(box->center());
        return centres;
    }

    // The order of these members matters. The layer and assembly are built from scopes, so it
    // comes first; moves comes last and is destroyed first, while the view and layer it refers to
    // still exist.
    VisibleVerseScopes scopes;
    ReaderWordLayer layer;
    VerseTokenAssembly assembly;
    std::unique_ptr<VerseFlowView> flow;
    std::unique_ptr<SelectionHandleMoves> moves;
};

// The end handle dragged to one word after another of verses 16 to 18.
void BM_HandleDragUpdate(benchmark::State &state)
{
    const QList<BibleVerseData> verses = john3();
    HandlesReader reader(verses);
    // A press and release on the first token selects one word, which gives the drag a run to
    // extend. The bounds are checked below before timing starts.
    reader.layer.wordLongPressed(QStringLiteral("john:3:16"), 0);
    reader.layer.wordLongPressReleased(QStringLiteral("john:3:16"), 0);
    QCoreApplication::processEvents();
    // The centres are joined in verse order, so index 0 is the first word of verse 16 and
    // neighbouring entries are neighbouring words.
    QList<QPointF> targets = reader.wordCentres(QStringLiteral("john:3:16"));
    targets += reader.wordCentres(QStringLiteral("john:3:17"));
    targets += reader.wordCentres(QStringLiteral("john:3:18"));
    // Besides proving the layout, the minimum keeps targets.size() - 1 above zero, which the
    // remainder in the loop divides by.
    if (targets.size() < 40 || !reader.layer.currentSelectionBounds())
        throw std::runtime_error("John 3 was not laid out");
    std::vector<double> times;
    qsizetype next = 1;
    for (auto _ : state) {
        const QPointF target = targets.at(next);
        // Cycles through 1 to size - 1 and skips index 0, where the selection began. With 40
        // targets, 38 leads to 39 and 39 leads back to 1. Each target differs from the one before,
        // so every drag should move the boundary.
        next = next % (targets.size() - 1) + 1;
        QElapsedTimer timer;
        timer.start();
        const bool moved = reader.moves->setBoundaryFromGlobalPosition(false, target);
        // Inside the clock, so that updates the new bounds have queued count towards the figure.
        QCoreApplication::processEvents();
        times.push_back(handlesMsSince(timer));
        if (!moved)
            throw std::runtime_error("a drag onto another word left the run as it was");
    }
    bench::reportFigure("handle drag update", handlesMedianOf(times), "ms");
}
BENCHMARK(BM_HandleDragUpdate)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

// The tagged John installed as the "tagged-corpus" pack in a data folder of its own.
class TaggedJohnPack final {
public:
    // Copies the fixture into the folder layout of an installed pack and writes its manifest. The
    // data folder is set before the resets, so state created after them starts out with the new
    // folder.
    TaggedJohnPack()
    {
        if (!_data.isValid())
            throw std::runtime_error("no temporary folder");
        qputenv("LECTORIO_DATA_DIR", _data.path().toUtf8());
        AssetPacks::resetForTesting();
        AssetPackBundleProbe::resetForTesting();
        WordStudyService::resetForTesting();
        TaggedTextService::resetForTesting();
        const std::optional<AssetPack> pack = packById(QStringLiteral("tagged-corpus"));
        QFile source(QStringLiteral(LECTORIO_SOURCE_DIR "/tests/fixtures/word_study/tagged_text/TAGNT_john.json"));
        if (!pack || !source.open(QIODevice::ReadOnly))
            throw std::runtime_error("no tagged John fixture");
        const QString relative = QStringLiteral("assets/tagged_text/TAGNT_john.json");
        // The manifest below lists the same relative path, so the file's place under the pack's
        // folder and its entry must change together.
        const QString target = _data.filePath(QStringLiteral("asset_packs/") + pack->id + QLatin1Char('/') + relative);
        // Opening a file for writing does not create missing folders.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        // A failed write returns -1 and an empty fixture returns 0; both are refused.
        if (!file.open(QIODevice::WriteOnly) || file.write(source.readAll()) <= 0)
            throw std::runtime_error("the tagged John could not be written");
        // Closing flushes the buffered bytes, so the file is complete on disk before a manifest
        // names it.
        file.close();
        QCoro::waitFor(AssetPacks::writeManifest(*pack, {relative}, 1));
    }

private:
    // Removes the folder when the pack is destroyed, so the pack must outlive every panel that
    // reads from it.
    QTemporaryDir _data;
};

// Makes a new panel and returns it once it has loaded. The word lookup answers with an empty list;
// its lambda captures nothing, so the coroutine does not depend on the lambda object staying
// alive.
std::unique_ptr<OriginalTextPanel> loadedPanel()
{
    auto panel = std::make_unique<OriginalTextPanel>(OriginalTextPanelInputs{
        .bookId = QStringLiteral("john"),
        .bookName = QStringLiteral("John"),
        .chapter = 3,
        .verse = 16,
        .translationId = QStringLiteral("kjv"),
        .sourceWord = OriginalTextSourceWord{.text = QStringLiteral("loved"), .occurrence = 0},
        .lookup = [](QString) -> QCoro::Task<QList<LexiconEntryRecord>> { co_return QList<LexiconEntryRecord>{}; },
        .text = &BibleJsonService::instance()});
    // The same size as the image it is rendered into, so the paint fills the frame without
    // clipping.
    panel->resize(420, 900);
    turnUntil([&panel] { return panel->isLoaded(); }, "the Interlinear panel never loaded");
    return panel;
}

void BM_InterlinearFirstPaint(benchmark::State &state)
{
    const TaggedJohnPack pack;
    // This first panel is a temporary, gone before the loop. It proves the fixture is found and
    // takes the first read of the data out of the timed runs.
    if (!loadedPanel()->alignment())
        throw std::runtime_error("John 3:16 has no alignment in the fixtures pack");
    QImage frame(420, 900, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Construction and the wait for loading are both timed, so the figure runs from nothing to
        // a painted panel.
        std::unique_ptr<OriginalTextPanel> panel = loadedPanel();
        // The image is reused, so it is wiped each time to keep the last panel's pixels from
        // showing through.
        frame.fill(AppColors::background());
        panel->render(&frame);
        // Read while the panel still exists; its destruction at the end of the turn falls outside
        // the time.
        times.push_back(handlesMsSince(timer));
    }
    bench::reportFigure("interlinear panel first paint", handlesMedianOf(times), "ms");
}
BENCHMARK(BM_InterlinearFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

} // namespace
