// The devotional passage view over Psalm 119 (176 verses, KJV, offscreen):
// from construction to its first painted frame; and the spans of the 36
// aligned verses of John 3.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_verse_list.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// The static initializer loads once per process, whichever benchmark calls first, so each can also
// run alone. If it throws, the static stays uninitialized and the next call tries again.
void loadPassageBenchKjv()
{
    static const bool loaded = [] {
        if (!bench::runBenchTask(bench::doneWith(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")))))
            throw std::runtime_error("the KJV did not load");
        // The books in memory, as a session that reached its step has them.
        for (const auto &[book, chapter] : {std::pair{QStringLiteral("psalms"), 119}, std::pair{QStringLiteral("john"), 3}})
            if (!bench::runBenchTask(BibleJsonService::instance().getChapterVerses(book, chapter, QStringLiteral("kjv"))))
                throw std::runtime_error("a chapter did not load");
        return true;
    }();
    (void)loaded;
}

void BM_PassageFirstFrame(benchmark::State &state)
{
    loadPassageBenchKjv();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The window is created inside the timed span and is the view's parent, so it deletes the
        // view at the end of each run, after the sample.
        QWidget window;
        window.resize(1280, 800);
        DevotionalScriptureServices services;
        services.listening.text = &BibleJsonService::instance();
        auto *view = new DevotionalPassageView(services, {.bookId = QStringLiteral("psalms"), .chapter = 119,
                                                    .headerLabel = QStringLiteral("Psalm 119")},
                                               &window);
        // The window has no layout, so the view would not take its size without this.
        view->resize(window.size());
        window.show();
        // `repaint` paints at once instead of queuing a paint event, so the first frame is
        // finished before the clock is read.
        window.repaint();
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked before the event loop is given a turn: all 176 rows must come straight from the
        // chapter already in memory.
        if (view->verseList()->rows().size() != 176)
            throw std::runtime_error("Psalm 119 is not shown");
        QCoreApplication::processEvents();
    }
    bench::reportFigure("devotional passage psalms 119 first frame", bench::median(runs), "ms");
}
BENCHMARK(BM_PassageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_VerseSpans(benchmark::State &state)
{
    loadPassageBenchKjv();
    const QString kjv = QStringLiteral("kjv");
    // The synchronous read relies on John 3 having been loaded above. A missing chapter becomes an
    // empty list, which leaves no verse numbers to align.
    const QList<BibleVerseData> verses =
        BibleJsonService::instance().getChapterVersesSync(QStringLiteral("john"), 3, kjv).value_or(QList<BibleVerseData>());
    QList<int> numbers;
    for (const BibleVerseData &verse : verses)
        numbers.push_back(verse.number);
    // Alignment happens once, ahead of the loop, so the figure covers only cleaning the text and
    // cutting it into pieces.
    const std::optional<QHash<int, VerseAlignmentMap>> maps = bench::runBenchTask(
        WordStudyService::instance().alignChapterTokens(QStringLiteral("john"), 3, kjv, numbers));
    if (!maps || maps->size() != 36)
        throw std::runtime_error("John 3 is not aligned");
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Counting the pieces that carry a word gives the loop a result, which `DoNotOptimize`
        // then keeps alive.
        qsizetype lexical = 0;
        for (const BibleVerseData &verse : verses)
            for (const DevotionalVersePiece &piece : devotionalVersePieces(
                     WordStudyService::cleanDisplayText(verse.text), maps->value(verse.number), verse.number))
                lexical += piece.word ? 1 : 0;
        // Dividing by 1e3 gives microseconds, where the first-frame benchmark divides by 1e6 for
        // milliseconds: 250,000 ns is recorded as 250.
        runs.push_back(double(timer.nsecsElapsed()) / 1e3);
        benchmark::DoNotOptimize(lexical);
    }
    bench::reportFigure("devotional verse spans john 3", bench::median(runs), "us");
}
BENCHMARK(BM_VerseSpans)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(50));

} // namespace
