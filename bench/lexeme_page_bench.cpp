// The word-study page of G0026 and H0430 in a 1280 × 800 window, the lexicon
// indexes loaded: from the push to the first tab painted with the dossier;
// and one paint of the canon strip of the 39 books of the Hebrew canon.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "services/lexicon/index/lexeme_index.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "reader_bench_window.h"
#include "services/bible/bible_book_table.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// Measures how long a word-study page takes from the router's push to its paint, and how long the
// canon strip alone takes to paint. The page benchmarks share one window, made on first use with
// the lexeme index loaded. Each opening starts from the studies page, waits until the wanted
// lexeme's dossier is visible, repaints and only then reads the clock. The strip needs neither
// window nor index, since its corpus is generated.
ReaderWindow &lexemeWindow()
{
    // Only the pointer is static and the window is never deleted, so no widget is destroyed by a
    // static destructor after the application object has gone.
    static ReaderWindow *shown = [] {
        auto *window = new ReaderWindow;
        (void)QCoro::waitFor(LexemeIndex::load());
        return window;
    }();
    return *shown;
}

// Looks for a visible page with the right number, as the view may also hold hidden pages or one
// for another lexeme.
bool lexemePageShows(ReaderWindow &window, const QString &strong)
{
    // The cards show together once each has its data: the page shows once its dossier card does.
    for (LexemeScreen *page : window.view->findChildren<LexemeScreen *>())
        if (page->isVisible() && page->strong() == strong)
            for (const LexemeDossierCard *card : page->findChildren<LexemeDossierCard *>())
                if (card->isVisible())
                    return true;
    return false;
}

double openLexemePage(ReaderWindow &window, const QString &strong)
{
    // Leaves the page of the previous run and lets the window settle before the clock starts;
    // otherwise the old page could satisfy the check at once.
    window.router->go(QStringLiteral("/studies"));
    ReaderWindow::settle();
    QElapsedTimer timer;
    timer.start();
    window.router->push(QStringLiteral("/lexicon/") + strong);
    // Gives up after ten seconds, so a page that never comes cannot hang the benchmark.
    while (!lexemePageShows(window, strong) && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        // A short sleep leaves the processor to worker threads without adding much to the measured
        // time.
        QThread::usleep(50);
    }
    // The loop ends on success and on timeout alike, so the condition is asked again to tell them
    // apart.
    if (!lexemePageShows(window, strong))
        throw std::runtime_error("the word-study page did not show");
    window.view->repaint();
    return elapsedMs(timer);
}

// The first opening is thrown away, so work done only once for this lexeme stays out of the
// median. The figure's name is what the result is reported under.
void lexemeFirstFrame(benchmark::State &state, const QString &strong, const std::string &figure)
{
    ReaderWindow &window = lexemeWindow();
    (void)openLexemePage(window, strong);
    std::vector<double> runs;
    for (auto _ : state)
        runs.push_back(openLexemePage(window, strong));
    bench::reportFigure(figure, bench::median(runs), "ms");
}

void BM_LexemePageGreek(benchmark::State &state)
{
    lexemeFirstFrame(state, QStringLiteral("G0026"), "lexeme page G0026 first frame");
}
BENCHMARK(BM_LexemePageGreek)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_LexemePageHebrew(benchmark::State &state)
{
    lexemeFirstFrame(state, QStringLiteral("H0430"), "lexeme page H0430 first frame");
}
BENCHMARK(BM_LexemePageHebrew)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_CanonStripPaint(benchmark::State &state)
{
    LexemeCorpus corpus;
    corpus.name = QStringLiteral("TAHOT");
    LexemeRecord record;
    record.strong = QStringLiteral("H0430");
    for (int i = 0; i < 39; ++i) {
        const QString id = QString::fromLatin1(bibleBookTable()[std::size_t(i)].id);
        corpus.order << id;
        corpus.books.insert(id, 20000 + 500 * i);
        corpus.totalWords += 20000 + 500 * i;
        // Every fifth book, from index 0, lacks the lexeme: 8 of the 39 are empty. The others
        // climb from 4 occurrences at index 1 to 115 at index 38.
        if (i % 5 != 0)
            record.books.insert(id, 3 * i + 1);
    }
    LexemeCanonStrip strip({LexemeStats::from(corpus, record), LexemeMeasure::ratePerThousand, {}, {}, {}});
    // The strip's height depends on its width, so it is asked for at the very width it is given.
    strip.resize(1100, strip.heightForWidth(1100));
    strip.show();
    // Settles the first showing before the loop, which then times repaints alone.
    QCoreApplication::processEvents();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        strip.repaint();
        runs.push_back(elapsedMs(timer));
    }
    bench::reportFigure("canon strip paint", bench::median(runs), "ms");
}
BENCHMARK(BM_CanonStripPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
