// Reader marks over the built-in KJV's John 3 with 300 marks in the study
// store: the decorations of all 36 verses as the reader builds them, and one
// 1280 × 800 frame of the reader while the selected box's ants march (the
// frame the program paints: the flow that holds the moving mark).
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/reader_core/application/reader_marks/mark_colors.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/bible/presentation/screens/verse_tile.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "reader_bench_window.h"
#include "services/word_study/word_study_service.h"
#include "utils/animation_controller.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::median;
using lectorio::bench::ReaderWindow;

namespace {

// The count is used twice: addMarks makes index 299, the last, the ants box, and the MarkedWindow
// constructor expects exactly this many marks in John 3. That check holds only if the chapter has
// no marks before addMarks runs.
constexpr int kMarks = 300;

// A verse with the tokens cut from its text. The same list serves for counting words when the
// marks are made and for building their decorations, so word indexes mean the same in both.
struct JohnThreeVerse {
    int number = 0;
    QList<VerseInteractiveToken> tokens;
};

QList<JohnThreeVerse> johnThreeVerses()
{
    QList<JohnThreeVerse> verses;
    // Blocks until the coroutine is done, so the function can return a plain list.
    const auto chapter = QCoro::waitFor(BibleJsonService::instance().getChapterVerses(
        QStringLiteral("john"), 3, QStringLiteral("kjv")));
    for (const BibleVerseData &data : chapter) {
        const QString text = WordStudyService::cleanDisplayText(
            splitVerseText(QStringLiteral("john"), 3, QStringLiteral("kjv"), data.number, data.text).source.text);
        verses.append({data.number, tokenizeVerseText(text)});
    }
    return verses;
}

// 300 marks of every visible type spread over the chapter's verses, a few
// across two verses, the last an ants box on John 3:16.
QCoro::Task<QString> addMarks(BibleStudyStore *store, QList<JohnThreeVerse> verses)
{
    static const QList<MarkupType> types{MarkupType::highlight, MarkupType::underline, MarkupType::box,
                                         MarkupType::circle,    MarkupType::ink,       MarkupType::bold,
                                         MarkupType::smallCaps};
    const QString book = QStringLiteral("john");
    const QString kjv = QStringLiteral("kjv");
    QString last;
    for (int i = 0; i < kMarks; ++i) {
        const bool ants = i == kMarks - 1;
        // Index 15 is verse 16 as long as the chapter's list starts at verse 1 without gaps. The
        // other marks go round the verses: with 36 of them, i = 40 gives index 4, verse 5.
        const JohnThreeVerse &verse = verses.at(ants ? 15 : i % verses.size());
        // Counts word tokens only, since a selection is given in word indexes. It must be above
        // zero, being the divisor for the start below.
        const int words = int(std::count_if(verse.tokens.cbegin(), verse.tokens.cend(),
                                            [](const auto &token) { return token.isWord; }));
        // Steps of seven words spread the starts over the verse. With 25 words, i = 10 starts at
        // 70 % 25 = 20 and ends at min(24, 20 + 2) = 22.
        const int start = ants ? 1 : (i * 7) % words;
        // Every eleventh mark runs on into the next verse, unless it sits on the last one: i = 143
        // falls on verse 36 of 36 and stays within it.
        const bool twoVerses = !ants && i % 11 == 0 && verse.number < verses.size();
        TextSelection selection{.verseIndex = verse.number,
                                .verseEndIndex = twoVerses ? std::optional(verse.number + 1) : std::nullopt,
                                .startWordIndex = start,
                                .endWordIndex = ants ? 1 : std::min(words - 1, start + i % 4),
                                .verseWordCounts = QList<int>{words}};
        // The seven types take turns. Index 299 would come out as bold (299 % 7 = 5), so the ants
        // mark sets its box type itself.
        const MarkupType type = ants ? MarkupType::box : types.at(i % types.size());
        const std::optional<MarkupAnimation> animation =
            ants ? std::optional(MarkupAnimation::ants) : std::nullopt;
        auto adding = store->addReaderMark(animation, book, 3, int(verses.size()), markColorPalette()
                                               .at(i % markColorPalette().size()).hex,
                                           i % 3 == 0, std::nullopt, selection, kjv, type);
        // Marks are stored strictly one after another. The verse reference stays valid across the
        // suspension because the coroutine holds its own copy of the list.
        const Markup mark = co_await std::move(adding);
        last = mark.id;
    }
    // The loop ends with the ants box, so this is the id that BM_MarchingFrameJohn3 selects.
    co_return last;
}

// The window is declared first because the constructor takes the study store from its services.
// The store is then initialized, the verses are read, and the marks are placed on their words, in
// that order.
struct MarkedWindow {
    ReaderWindow window;
    QList<JohnThreeVerse> verses;
    QString antsBox;

    MarkedWindow()
    {
        BibleStudyStore &study = window.services->bibleStudyStore();
        QCoro::waitFor(BibleStudyStoreLifecycle::initialize(&study));
        verses = johnThreeVerses();
        antsBox = QCoro::waitFor(addMarks(&study, verses));
        // Stops the benchmark when marks are missing, as fewer marks would give a figure for a
        // lighter load.
        if (study.getReaderMarksForChapter(QStringLiteral("john"), 3).size() != kMarks)
            throw std::runtime_error("the marks were not stored");
    }
    // Looks the screen up at each call, passing over hidden ones. Call it after window.open(),
    // since the benchmarks use the result at once.
    [[nodiscard]] BibleScreen *screen() const
    {
        for (BibleScreen *shown : window.view->findChildren<BibleScreen *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    }
};

// Made once and kept to the end of the process: widgets must not outlive the application.
MarkedWindow &marked()
{
    // The first call pays for building the window and storing the marks, before either benchmark
    // starts its timer.
    static MarkedWindow *shown = new MarkedWindow;
    return *shown;
}

void BM_DecorationsJohn3(benchmark::State &state)
{
    MarkedWindow &reader = marked();
    (void)reader.window.open(QStringLiteral("/bible?book=john&chapter=3"));
    const ReaderVerseMarks &marks = reader.screen()->verseMarks();
    const auto decorateChapter = [&] {
        QElapsedTimer timer;
        timer.start();
        qsizetype decorated = 0;
        // The const view keeps the loop from detaching the list, which would add a copy to the
        // measured time if its data were shared.
        for (const JohnThreeVerse &verse : std::as_const(reader.verses))
            decorated += marks._verseMarkDecorations(QStringLiteral("john"), 3, verse.tokens, QStringLiteral("kjv"),
                                                     verse.number)
                             .size();
        // Uses the sum, so that the compiler cannot drop the work that led to it.
        benchmark::DoNotOptimize(decorated);
        return elapsedMs(timer);
    };
    (void)decorateChapter();
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(decorateChapter());
    bench::reportFigure("mark decorations john 3", median(times), "ms");
}
BENCHMARK(BM_DecorationsJohn3)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

void BM_MarchingFrameJohn3(benchmark::State &state)
{
    MarkedWindow &reader = marked();
    (void)reader.window.open(QStringLiteral("/bible?book=john&chapter=3"));
    ReaderScrollView *scroll = reader.window.scroll();
    // Puts verse 16 about 100 px below the top of the view, so that its row has a widget to look
    // up further down.
    scroll->jumpTo(scroll->rowTop(*scroll->rowOfVerse(3, 16)) - 100);
    ReaderVerseMarks &marks = reader.screen()->verseMarks();
    marks._setSelectedMark(reader.antsBox);
    QCoreApplication::processEvents();
    AnimationController *clock = marks.markAnimation();
    // With its own ticking stopped, the clock moves only when the frame lambda sets its value, one
    // step per measured frame.
    clock->stop();
    // The cast gives null for a missing widget as well as for one of another kind, and the check
    // below catches both.
    const auto *tile = qobject_cast<VerseTile *>(scroll->rowWidget(*scroll->rowOfVerse(3, 16)));
    if (!tile)
        throw std::runtime_error("verse 16 is not built");
    const bench::PaintCounter ticking(tile->flow());
    // Kept outside the lambda so the march goes on from frame to frame. Tick 1 gives 1/84, about
    // 0.012, and tick 84 wraps to 0, so no frame repeats the value before it.
    int tick = 0;
    const auto frame = [&] {
        QElapsedTimer timer;
        timer.start();
        // One tick of the clock, as at 60 frames a second, and the frame it asks for.
        clock->setValue(std::fmod(++tick / 84.0, 1.0));
        bench::paintPendingFrame(ticking);
        return elapsedMs(timer);
    };
    // Five untimed frames come first; the march goes on from there, so the first timed frame is
    // tick 6.
    for (int warm = 0; warm < 5; ++warm)
        (void)frame();
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(frame());
    // The window is shared and outlives this benchmark, so the selection is taken back.
    marks._setSelectedMark(std::nullopt);
    bench::reportFigure("mark frame john 3", median(times), "ms");
}
BENCHMARK(BM_MarchingFrameJohn3)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

} // namespace
