// The lexicon home in a 1280 × 800 window, the lexicon indexes loaded: from
// the navigation to "/lexicon" (what the rail's entry does) to the page
// painted with the day's theme sets; and the finder's English search for
// "love", from the moment the debounce would fire to the results painted.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/screens/lexicon_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_views.h"
#include "reader_bench_window.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QThread>

#include <stdexcept>
#include <vector>

using namespace lectorio;
using lectorio::bench::elapsedMs;
using lectorio::bench::ReaderWindow;

namespace {

// Measures two waits as a reader would meet them: from navigation to the painted lexicon home, and
// from a submitted English search to its painted results. Both benchmarks share one window, made
// on first use once the lexeme and finder indexes are loaded. waitUntil pumps events until a
// condition holds, and openHome builds on it to bring the home up from the studies page. The
// finder benchmark opens the home the same way, then works on a page within it.
ReaderWindow &homeWindow()
{
    // Held by a plain pointer and never deleted, so no widget is destroyed after the application
    // object at exit.
    static ReaderWindow *shown = [] {
        auto *window = new ReaderWindow;
        (void)QCoro::waitFor(LexemeIndex::load());
        (void)QCoro::waitFor(LexiconFinderIndex::load());
        return window;
    }();
    return *shown;
}

// Pumps events until the condition holds or ten seconds have passed, then throws with the given
// text if it still does not. The condition runs on every turn, so it should stay cheap and change
// nothing.
template <typename Done> void waitUntil(const Done &done, const char *what)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::usleep(50);
    }
    if (!done())
        throw std::runtime_error(what);
}

// A visible home is not enough: its theme section must be visible and have its hero card, which
// marks the day's sets as in place. Null means not yet.
LexiconScreen *shownHome(ReaderWindow &window)
{
    for (LexiconScreen *home : window.view->findChildren<LexiconScreen *>())
        if (home->isVisible())
            for (LexiconThemeSetsSection *section : home->findChildren<LexiconThemeSetsSection *>())
                if (section->isVisible() && section->heroCard())
                    return home;
    return nullptr;
}

double openHome(ReaderWindow &window)
{
    // Starts each run from another page, settled before the clock, so a home left from the last
    // run cannot end the wait at once.
    window.router->go(QStringLiteral("/studies"));
    ReaderWindow::settle();
    QElapsedTimer timer;
    timer.start();
    window.router->go(QStringLiteral("/lexicon"));
    waitUntil([&window] { return shownHome(window) != nullptr; }, "the lexicon home did not show");
    // Draws the page immediately, so the paint is in the returned time.
    window.view->repaint();
    return elapsedMs(timer);
}

void BM_LexiconHomeFirstFrame(benchmark::State &state)
{
    ReaderWindow &window = homeWindow();
    (void)openHome(window);
    std::vector<double> runs;
    for (auto _ : state)
        runs.push_back(openHome(window));
    bench::reportFigure("lexicon home first frame", bench::median(runs), "ms");
}
BENCHMARK(BM_LexiconHomeFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_FinderEnglishLove(benchmark::State &state)
{
    ReaderWindow &window = homeWindow();
    (void)openHome(window);
    // Not null here, since openHome() returns only after this same lookup has succeeded.
    LexiconScreen *home = shownHome(window);
    home->openFinder();
    // Only after openFinder() can the finder be looked up among the home's children.
    LexiconFinderScreen *finder = home->findChild<LexiconFinderScreen *>();
    // Set once before the loop; each round then submits the same word, without the typing or the
    // debounce.
    finder->field()->setText(QStringLiteral("love"));
    std::vector<double> runs;
    for (auto _ : state) {
        // Read before submitting. An idle finder is not loading either, so only a higher count
        // shows that the results belong to this round.
        const int before = finder->searchesStarted();
        QElapsedTimer timer;
        timer.start();
        finder->submit();
        waitUntil([finder, before] { return finder->searchesStarted() > before && !finder->isLoading(); },
                  "the finder did not answer");
        finder->repaint();
        runs.push_back(elapsedMs(timer));
    }
    // Closes the finder, so the shared window is left on the home page for whatever runs next.
    home->popPage();
    bench::reportFigure("finder english love", bench::median(runs), "ms");
}
BENCHMARK(BM_FinderEnglishLove)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
