// The letters library over a generated library of 2,000 letters in six
// traditions: the landing from the loaded library to its first painted
// frame, a search applied (matching and the first page of rows built and
// painted), and the timeline's items with every century open.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/letters/application/letters_timeline.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/widgets/letter_article_row.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

// Times three paths over one generated library and reports the median of each in milliseconds. The
// landing and search benchmarks drive a real screen, which needs the preference store installed
// and the router and visibility store built before it; the timeline benchmark calls its
// application function alone. The screen benchmarks pump events by hand and stop with an error
// when the expected page did not appear, so a run that showed nothing yields no figure.
double msSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// Each field is worked out from the index alone, with no random source, so every run measures the
// same letters.
LetterLibrary generatedLibrary()
{
    const QStringList traditions{QStringLiteral("Apostolic"), QStringLiteral("Reformed"), QStringLiteral("Lutheran"),
                                 QStringLiteral("Puritan"), QStringLiteral("Methodist"), QStringLiteral("Roman Catholic")};
    const QStringList topics{QStringLiteral("grace"), QStringLiteral("prayer"), QStringLiteral("love"),
                             QStringLiteral("faith"), QStringLiteral("trinity")};
    LetterLibrary library;
    for (int i = 0; i < 2000; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        // Every seventh title holds the word the search benchmark types: indexes 0, 7 and so on to
        // 1995, 286 letters in all.
        letter.title = (i % 7 == 0 ? QStringLiteral("Of Grace and Peace, letter %1") : QStringLiteral("A Letter, %1")).arg(i);
        letter.author = QStringLiteral("Author %1").arg(i % 120);
        // 120 authors is a multiple of six traditions, so an author's letters all share one
        // tradition: author 7 gets letters 7, 127 and 247, each with remainder 1.
        letter.tradition = traditions.at(i % 6);
        // Years run from 90 to 1989. 13 and 1900 have no common factor, so the first 1,900 letters
        // take 1,900 different years and the last 100 start again from 90. Letter 147 gives 1911 %
        // 1900 = 11, hence the year 101.
        letter.yearWritten = 90 + (i * 13) % 1900;
        letter.description = QStringLiteral("To the church, on the comfort of the gospel.");
        library.letters.append(letter);
        // The offset of two keeps a letter's two topics different. Grace falls to indexes with
        // remainder 0 or 3 by five, which makes 800 letters.
        library.topics.insert(letter.id, {topics.at(i % 5), topics.at((i + 2) % 5)});
    }
    return library;
}

// Gives the screen a router with the letters paths in it. Each route builds an empty widget, so no
// other page's content adds to the cost.
std::unique_ptr<Router> benchLettersRouter()
{
    Router::Config config;
    for (const char *path : {"/letters", "/letters/catalog", "/letters/author/:authorSlug", "/letters/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/letters");
    return std::make_unique<Router>(std::move(config));
}

// Installs a throwaway preference store as the shared instance for as long as the object lives, so
// it has to be declared before the screen that runs against it. Members are destroyed in reverse
// order: the store goes before the temporary directory that holds its file.
struct LettersBenchDevice {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    LettersBenchDevice()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
    }
    // The shared pointer is cleared first, because the destructor's body runs before the store it
    // points to is destroyed.
    ~LettersBenchDevice() { PreferenceStore::setInstance(nullptr); }
};

// Counts the letter rows painted, to hold the timed frame to having drawn the new page.
class RowPaintCounter final : public QObject {
public:
    int painted = 0;
    bool eventFilter(QObject *target, QEvent *event) override
    {
        // The filter sees the events of every object in the application, so the cheap type
        // comparison comes before the cast.
        if (event->type() == QEvent::Paint && qobject_cast<LetterArticleRow *>(target))
            ++painted;
        // False passes the event on to its widget; true would swallow the paint being counted.
        return false;
    }
};

void BM_LettersLanding(benchmark::State &state)
{
    LettersBenchDevice device;
    const LetterLibrary library = generatedLibrary();
    auto router = benchLettersRouter();
    BottomNavVisibilityStore visibility;
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        // The loader already holds its result, so no reading or parsing of a library enters the
        // figure.
        DrawerLettersScreen screen(*router, visibility, [library]() -> QCoro::Task<LetterLibrary> { co_return library; });
        screen.resize(1280, 800);
        screen.show();
        // The cap on turns makes a load that never ends an error below instead of a hang.
        for (int turn = 0; turn < 1000 && screen.isLoading(); ++turn)
            QCoreApplication::processEvents();
        if (screen.isLoading() || !screen.landingShown()) {
            state.SkipWithError("the letters landing did not show");
            return;
        }
        // repaint() paints before it returns, whereas update() would only ask for a later paint
        // and leave it out of the time.
        screen.repaint();
        // Taken before the screen goes out of scope, so tearing it down is not in the reported
        // median.
        times.push_back(msSince(started));
    }
    bench::reportFigure("letters landing build 2000", bench::median(times), "ms");
}
BENCHMARK(BM_LettersLanding)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

// From the search's debounce running out to the screen's next frame: the
// matching letters and the first page of the All list the screen builds (at
// 1280 px its grid of cells), shown and painted.
void BM_LettersSearchApply(benchmark::State &state)
{
    LettersBenchDevice device;
    const LetterLibrary library = generatedLibrary();
    auto router = benchLettersRouter();
    BottomNavVisibilityStore visibility;
    DrawerLettersScreen screen(*router, visibility, [library]() -> QCoro::Task<LetterLibrary> { co_return library; });
    screen.resize(1280, 800);
    screen.show();
    for (int turn = 0; turn < 1000 && screen.isLoading(); ++turn)
        QCoreApplication::processEvents();
    RowPaintCounter rowPaints;
    // Installed on the application because the rows to watch do not exist yet: the search builds
    // them.
    qApp->installEventFilter(&rowPaints);
    std::vector<double> times;
    for (auto _ : state) {
        screen.searchField()->setText(QStringLiteral("grace"));
        QCoreApplication::processEvents();
        if (!screen.searching()) {
            state.SkipWithError("the search did not wait for its debounce");
            return;
        }
        // The 500 ms wait itself is not measured: the debounce runs out now.
        rowPaints.painted = 0;
        // The typing above stays outside the clock; from here only the search's own work counts.
        const auto started = Clock::now();
        // Starting with 0 also replaces the timer's interval, which is why it is set back at the
        // end of the round.
        screen.debounceTimer()->start(0);
        for (int turn = 0; turn < 1000 && screen.searching(); ++turn)
            QCoreApplication::processEvents();
        // The layout the new page asked for, then the one frame it dirtied.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        times.push_back(msSince(started));
        // A full page needs at least that many matches, so a change to the generated library that
        // leaves too few letters for this word ends the benchmark here.
        if (screen.articleRowCount() != DrawerLettersScreen::kPageSize || !screen.gridLayoutShown()) {
            state.SkipWithError("the search did not show a first page of the grid");
            return;
        }
        // The right number of rows shows only that they were built; the counter shows that at
        // least one was drawn before the clock was read.
        if (rowPaints.painted == 0) {
            state.SkipWithError("the first page was not painted within the timed frame");
            return;
        }
        // With the interval still at 0 the next round's search could run during its first
        // processEvents(), before the clock starts, and fail the check for a waiting search.
        screen.debounceTimer()->setInterval(DrawerLettersScreen::kSearchDebounceMs);
        // An empty field makes the next setText() a real change; setting the same word again would
        // signal nothing.
        screen.searchField()->clear();
        QCoreApplication::processEvents();
    }
    bench::reportFigure("letters search apply 2000", bench::median(times), "ms");
}
BENCHMARK(BM_LettersSearchApply)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_LettersTimelineItems(benchmark::State &state)
{
    const LetterLibrary library = generatedLibrary();
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        // DoNotOptimize keeps the compiler from dropping the unused list. The list is a temporary,
        // so freeing it falls within the time too.
        benchmark::DoNotOptimize(lettersTimelineItems(library.letters, {}, true));
        times.push_back(msSince(started));
    }
    bench::reportFigure("letters timeline items 2000", bench::median(times), "ms");
}
BENCHMARK(BM_LettersTimelineItems)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
