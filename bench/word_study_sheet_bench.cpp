// The word study of "loved" in John 3:16 in the desktop inspector of a
// 1280 × 800 reader (the book already parsed): from the long press to the
// painted study, then from the fast result to the enriched figures shown;
// and one paint of the renderings graph.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

ReaderWindow &studyWindow()
{
    static ReaderWindow *shown = [] {
        auto *reader = new ReaderWindow;
        reader->open(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        return reader;
    }();
    return *shown;
}

BibleScreen &studyBenchReader(ReaderWindow &reader)
{
    for (BibleScreen *screen : reader.view->findChildren<BibleScreen *>())
        if (screen->isVisible())
            return *screen;
    throw std::runtime_error("no reader");
}

DesktopWordStudyContent *shownStudy(BibleScreen &reader)
{
    return reader.inspectorPanel()->findChild<DesktopWordStudyContent *>();
}

// Turns of the event loop until `ready` holds and the watched widget painted after it.
double studyUntilPainted(const std::function<bool()> &ready, const std::function<QWidget *()> &watched)
{
    QElapsedTimer timer;
    timer.start();
    // The lookups finish on worker threads: turn the loop until they are in, for at most 10 s.
    while (!ready() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::usleep(100);
    }
    if (!ready())
        throw std::runtime_error("the study did not show");
    watched()->window()->repaint();
    return elapsedMs(timer);
}

void closeStudy(ReaderWindow &reader)
{
    BibleScreen &screen = studyBenchReader(reader);
    screen.closeAllWordStudyChrome();
    for (int turn = 0; turn < 400 && screen.inspectorPanel()->isResizing(); ++turn) {
        QThread::msleep(4);
        QCoreApplication::processEvents();
    }
    ReaderWindow::settle();
}

struct StudyTimes {
    double painted = 0;
    double enriched = 0;
};

StudyTimes studyLoved(ReaderWindow &reader)
{
    BibleScreen &screen = studyBenchReader(reader);
    QElapsedTimer timer;
    timer.start();
    screen.wordLayer().wordLongPressed(QStringLiteral("john:3:16"), 6);
    screen.wordLayer().wordLongPressReleased(QStringLiteral("john:3:16"), 6);
    StudyTimes times;
    (void)studyUntilPainted(
        [&screen] { return shownStudy(screen) && shownStudy(screen)->body()->resultView(); },
        [&screen] { return static_cast<QWidget *>(shownStudy(screen)); });
    times.painted = elapsedMs(timer);
    times.enriched = studyUntilPainted(
        [&screen] { return shownStudy(screen) && shownStudy(screen)->findChild<WordRenderingsGraph *>(); },
        [&screen] { return static_cast<QWidget *>(shownStudy(screen)); });
    return times;
}

// The verse's Strong's tags load after the chapter shows; until then "loved"
// is a plain word and a long press opens the word actions.
void waitUntilLovedIsLexical(ReaderWindow &reader)
{
    BibleScreen &screen = studyBenchReader(reader);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        screen.wordLayer().wordLongPressed(QStringLiteral("john:3:16"), 6);
        screen.wordLayer().wordLongPressReleased(QStringLiteral("john:3:16"), 6);
        const bool lexical = screen.wordStudyKey().startsWith(QStringLiteral("word:"));
        closeStudy(reader);
        if (lexical)
            return;
        for (int turn = 0; turn < 50; ++turn) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
    }
    throw std::runtime_error("the verse's tags did not load");
}

void BM_WordStudyLongPress(benchmark::State &state)
{
    ReaderWindow &reader = studyWindow();
    waitUntilLovedIsLexical(reader);
    (void)studyLoved(reader);
    closeStudy(reader);
    std::vector<double> painted;
    std::vector<double> enriched;
    for (auto _ : state) {
        const StudyTimes times = studyLoved(reader);
        painted.push_back(times.painted);
        enriched.push_back(times.enriched);
        state.PauseTiming();
        closeStudy(reader);
        state.ResumeTiming();
    }
    bench::reportFigure("long press to word study painted", bench::median(painted), "ms");
    bench::reportFigure("enriched figures shown", bench::median(enriched), "ms");
}
BENCHMARK(BM_WordStudyLongPress)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_RenderingsGraphPaint(benchmark::State &state)
{
    QList<WordRenderingStat> renderings;
    for (int i = 0; i < 9; ++i)
        renderings.append({QStringLiteral("rendering %1").arg(i), 90 - 9 * i});
    WordRenderingsGraph graph({.renderings = renderings, .headword = QStringLiteral("ἀγαπάω"),
                               .strong = QStringLiteral("G0025")});
    graph.resize(412, graph.sizeHint().height());
    graph.show();
    QCoreApplication::processEvents();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        graph.repaint();
        runs.push_back(elapsedMs(timer));
    }
    bench::reportFigure("renderings graph paint", bench::median(runs), "ms");
}
BENCHMARK(BM_RenderingsGraphPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
