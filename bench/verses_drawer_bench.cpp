// The word-study verses drawer in a 1280 × 800 reader: from the count chip's
// tap to the first 25 verses shown (the books already read once), for
// "loved" (G25, John 3:16) and "God" (H430, Genesis 1:1); and one step of
// the concordance trail to the next verse of the same chapter.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "reader_bench_window.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/painted_icon_button.h"

#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QPointer>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// All three benchmarks drive this one reader window, made on first use and held by a pointer that
// is never deleted, so no widget is destroyed during static teardown. For the drawer, studyWord
// opens the passage and yields the count chip, drawerFirstPage taps it and waits for the verses,
// and closeDrawer restores the state before the tap. The trail benchmark starts a trail through
// its store and clicks the list's next button. Waiting goes through turnUntil, which runs the
// event loop and throws on a timeout. As the window is shared, each benchmark closes its study or
// clears its trail before it ends.
ReaderWindow &drawerWindow()
{
    static ReaderWindow *shown = new ReaderWindow;
    return *shown;
}

BibleScreen &drawerBenchReader(ReaderWindow &reader)
{
    // The view can hold more than one BibleScreen, so only a visible one is accepted. Callers look
    // it up again after navigation because the screen may have been replaced.
    for (BibleScreen *screen : reader.view->findChildren<BibleScreen *>())
        if (screen->isVisible())
            return *screen;
    throw std::runtime_error("no reader");
}

// Turns of the event loop until `ready` holds, for at most 20 s.
void turnUntil(const std::function<bool()> &ready, const char *what)
{
    QElapsedTimer timer;
    timer.start();
    // Tested once before the loop, so a condition that already holds returns without a turn of the
    // event loop and adds no sleep to a sample.
    bool done = ready();
    while (!done && timer.elapsed() < 20000) {
        QCoreApplication::processEvents();
        // The short sleep keeps the wait from spinning. It also bounds the precision: a result is
        // noticed up to about 0.1 ms, plus one turn, after it is there.
        QThread::usleep(100);
        done = ready();
    }
    if (!done)
        throw std::runtime_error(what);
}

void clickCentre(QWidget *widget)
{
    // The centre is in the widget's own coordinates, and mapToGlobal supplies the matching screen
    // position that a mouse event also carries.
    const QPointF centre = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // On release the left button is the one that changed but is no longer held, so the set of held
    // buttons is empty. sendEvent delivers at once: both events are handled on return, but work
    // they queue still needs a turnUntil.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

LexiconVerseCountChip *countChip(BibleScreen &screen)
{
    // A visible chip counts only once its text starts with "Found "; until then the result is
    // null, which lets studyWord poll for it.
    for (LexiconVerseCountChip *chip : screen.inspectorPanel()->findChildren<LexiconVerseCountChip *>())
        if (chip->isVisible() && chip->text().startsWith(QLatin1String("Found ")))
            return chip;
    return nullptr;
}

WordStudyVersesDrawerContent *shownDrawer(ReaderWindow &reader)
{
    // The search begins at the top-level window, not at the view. Null means that no drawer
    // exists, the state closeDrawer waits for.
    return reader.view->window()->findChild<WordStudyVersesDrawerContent *>();
}

// Opens the word's study and waits for its count chip.
LexiconVerseCountChip &studyWord(ReaderWindow &reader, const QString &location, const QString &verseId, int word)
{
    reader.open(location);
    BibleScreen &screen = drawerBenchReader(reader);
    // The verse's Strong's tags load after the chapter shows; until then a press opens the word's actions.
    turnUntil(
        [&] {
            // Press and release are sent as a pair, so that no attempt leaves a long press open
            // for the next one.
            screen.wordLayer().wordLongPressed(verseId, word);
            screen.wordLayer().wordLongPressReleased(verseId, word);
            const bool lexical = screen.wordStudyKey().startsWith(QStringLiteral("word:"));
            // The press came too early: whatever it opened is closed, and 50 turns with 200 µs of
            // sleep each give the tags at least 10 ms to load before the next attempt.
            if (!lexical) {
                screen.closeAllWordStudyChrome();
                for (int turn = 0; turn < 50; ++turn) {
                    QCoreApplication::processEvents();
                    QThread::usleep(200);
                }
            }
            return lexical;
        },
        "the word did not become lexical");
    // The count is awaited separately, since the study can be open before its count is there. The
    // returned reference is meant to be used while the study stays open, so closing the drawer
    // between passes must leave the study alone.
    turnUntil([&] { return countChip(screen) != nullptr; }, "the study's count did not show");
    return *countChip(screen);
}

double drawerFirstPage(ReaderWindow &reader, LexiconVerseCountChip &chip)
{
    QElapsedTimer timer;
    timer.start();
    clickCentre(&chip);
    turnUntil(
        [&] {
            // Looked up afresh at each turn, because the drawer appears only after the tap, and
            // its list may come later still. The size must equal kPage exactly, so a word with
            // fewer verses than one page would run into the timeout.
            WordStudyVersesDrawerContent *drawer = shownDrawer(reader);
            return drawer && drawer->examples() && drawer->examples()->cards().size() == WordStudyVersesDrawerContent::kPage;
        },
        "the drawer's verses did not show");
    // repaint() draws immediately where update() would only queue it, so the time includes
    // painting the verses.
    shownDrawer(reader)->window()->repaint();
    return elapsedMs(timer);
}

void closeDrawer(ReaderWindow &reader)
{
    if (WordStudyVersesDrawerContent *drawer = shownDrawer(reader))
        clickCentre(drawer->findChild<QWidget *>(QStringLiteral("WordStudyDrawerCancel")));
    // Waiting until the drawer is gone matters for the next sample: a leftover one still holding
    // its full page would satisfy drawerFirstPage at once and give a time close to zero.
    turnUntil([&] { return shownDrawer(reader) == nullptr; }, "the drawer did not close");
    ReaderWindow::settle();
}

void drawerBench(benchmark::State &state, const QString &location, const QString &verseId, int word, const char *figure)
{
    ReaderWindow &reader = drawerWindow();
    LexiconVerseCountChip &chip = studyWord(reader, location, verseId, word);
    // The first opening reads the books of the word's verses.
    (void)drawerFirstPage(reader, chip);
    closeDrawer(reader);
    std::vector<double> runs;
    for (auto _ : state) {
        runs.push_back(drawerFirstPage(reader, chip));
        // The sample is already stored by now; pausing keeps the closing out of Google Benchmark's
        // own time as well.
        state.PauseTiming();
        closeDrawer(reader);
        state.ResumeTiming();
    }
    // The chip belongs to this study, so the study is closed only after the last pass. The next
    // benchmark then finds the shared window without it.
    drawerBenchReader(reader).closeAllWordStudyChrome();
    ReaderWindow::settle();
    bench::reportFigure(figure, bench::median(runs), "ms");
}

void BM_DrawerFirstPageLoved(benchmark::State &state)
{
    drawerBench(state, QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"),
                QStringLiteral("john:3:16"), 6, "drawer first page loved");
}
BENCHMARK(BM_DrawerFirstPageLoved)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_DrawerFirstPageGod(benchmark::State &state)
{
    drawerBench(state, QStringLiteral("/bible?book=genesis&chapter=1&verse=1&translation=kjv"),
                QStringLiteral("genesis:1:1"), 6, "drawer first page god");
}
BENCHMARK(BM_DrawerFirstPageGod)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

// Matthew 5:43 and 5:44 both hold "love": each step lands in the same chapter.
void BM_TrailNextVerse(benchmark::State &state)
{
    ReaderWindow &reader = drawerWindow();
    ConcordanceTrailStore &trail = reader.services->featureStore<ConcordanceTrailStore>();
    const QList<ConcordanceTrailVerse> stops{{QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 43, {}},
                                             {QStringLiteral("matthew"), QStringLiteral("Matthew"), 5, 44, {}}};
    reader.open(QStringLiteral("/bible?book=matthew&chapter=5&verse=43&translation=kjv"));
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        // The trail starts at index 0, Matthew 5:43, so the next button leads to 5:44, the target
        // awaited below.
        trail.start(0, {}, {.headword = QStringLiteral("love")}, stops);
        turnUntil([&] { return drawerBenchReader(reader).trailPanel() != nullptr; }, "the trail did not dock");
        // Fetched in each pass after docking, since the trail is cleared at the end of the
        // previous one.
        auto *list = drawerBenchReader(reader).trailPanel()->findChild<ConcordanceTrailList *>();
        ReaderWindow::settle();
        // The reader is looked up again only if the step replaced it: a search
        // of the window at each turn would be timed with the step.
        QPointer<BibleScreen> shown = &drawerBenchReader(reader);
        const auto landedReader = [&]() -> BibleScreen & {
            if (!shown || !shown->isVisible())
                shown = &drawerBenchReader(reader);
            return *shown;
        };
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        clickCentre(list->nextButton());
        // The target is compared as book, chapter and verse joined by bars. It must not hold
        // before the click, or the wait would end at once.
        turnUntil([&] { return landedReader().landedTarget() == std::optional<QString>(QStringLiteral("matthew|5|44")); },
                  "the reader did not land");
        landedReader().window()->repaint();
        runs.push_back(elapsedMs(timer));
        state.PauseTiming();
        // The trail is dropped and the reader taken back to verse 43, so that the next pass again
        // measures the step from 43 to 44.
        trail.clear();
        reader.open(QStringLiteral("/bible?book=matthew&chapter=5&verse=43&translation=kjv"));
        state.ResumeTiming();
    }
    bench::reportFigure("trail next verse", bench::median(runs), "ms");
}
BENCHMARK(BM_TrailNextVerse)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

} // namespace
