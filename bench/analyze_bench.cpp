// The Analyze hub's home data and its sections: a load of the home data
// (the classic verses and starter clusters read from their assets, the day's
// picks from the local backend's cross references and topic rows on
// loopback, a full activity store), the contextual sections of a
// three-passage query built to their first frame, the hub built by its
// route to its first frame with that home data, and a fourth passage added
// to the hub's three.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "bootstrap/app_composition.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/application/local_analyze_repository.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_mode_line.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/analyze_switcher.h"
#include "local_backend.h"
#include "platform/connectivity_source.h"
#include "platform/preference_store.h"
#include "routes/app_router.h"
#include "shared/navigation/router.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Reports a single wifi connection on every check, so what the connectivity service learns does
// not change with the network of the machine that runs the benchmark.
class BenchOnline final : public ConnectivitySource {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// The one clock of the hub's data: the history entries are dated back from this noon and the
// repository takes it as the present. With the machine's clock instead, the day's picks and the
// age of each entry would shift from run to run.
const QDateTime kBenchDay(QDate(2026, 12, 13), QTime(12, 0));

// Gives 24 references that all leave from Isaiah 40:31, so a lookup for another verse finds
// nothing here. The targets go round six books while the votes fall by one per row, which leaves
// no ties to order: row 7 points to Psalms 8:3 with 93 votes.
Json benchCrossReferences()
{
    Json rows = Json::array();
    const char *targets[] = {"isaiah", "psalms", "2-corinthians", "hebrews", "romans", "matthew"};
    for (int i = 0; i < 24; ++i)
        rows.push_back(Json{{"source_book", "isaiah"}, {"source_chapter", 40},     {"source_verse", 31},
                            {"target_book", targets[i % 6]}, {"target_chapter", 1 + i}, {"target_verse_start", 1 + i % 5},
                            {"target_verse_end", 1 + i % 5}, {"votes", 100 - i}});
    return rows;
}

// Puts eight different topics on Isaiah 40:31, the verse the cross references start from. Rows 0
// and 1 are confessional with three confessions, the other six are corpus citations with none.
// Letters rise as authors fall, so the two counts rank the rows in opposite orders: row 3 has 3
// letters and 5 authors.
Json benchTopicRows()
{
    Json rows = Json::array();
    const char *topics[] = {"hope", "faith", "providence", "patience", "perseverance", "assurance", "prayer", "grace"};
    for (int i = 0; i < 8; ++i)
        rows.push_back(Json{{"id", "row-" + std::to_string(i)}, {"topic_id", topics[i]}, {"book_id", "isaiah"},
                            {"chapter", 40}, {"verse", 31}, {"source", i < 2 ? "confessional" : "corpus-citation"},
                            {"letter_count", i}, {"author_count", 8 - i}, {"confession_count", i < 2 ? 3 : 0}});
    return rows;
}

// Builds one history entry whose references are the first `refs` verses of Psalm 1 + `index`, so
// no two indexes share a passage. Index 2 with 4 references gives Psalms 3:1 to 3:4. A higher
// index is also an older entry, and a saved one lies 30 days further back: index 5 is dated 5 days
// before the bench day as a recent entry and 35 days before it as a saved one.
AnalysisActivityEntry benchEntry(const char *kind, int index, int refs, bool saved)
{
    QList<AnalysisActivityRef> list;
    for (int r = 0; r < refs; ++r)
        list.append(AnalysisActivityRef{QStringLiteral("psalms"), QStringLiteral("Psalms"), 1 + index, 1 + r, std::nullopt});
    return AnalysisActivityEntry{QString::fromLatin1(kind), list,
                                 {{QStringLiteral("Covenant"), 50}, {QStringLiteral("Grace"), 30}, {QStringLiteral("Hope"), 20}},
                                 QStringLiteral("typology"), kBenchDay.addDays(-index - (saved ? 30 : 0))};
}

struct AnalyzeBenchData {
    // Builds the whole setting before a benchmark starts its clock. If the backend does not start,
    // the constructor returns early with `started` false and with no rows, session or history, so
    // each benchmark tests that flag before it asks for anything else.
    AnalyzeBenchData()
        : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("preferences.sqlite")))), activity(prefs.get())
    {
        // From here on, code that goes through the process-wide store reads and writes the
        // temporary database. The instance is a plain pointer to `prefs`, which is why the
        // destructor has to clear it.
        PreferenceStore::setInstance(prefs.get());
        local::registerDefaultSchema(server);
        // Port 0 lets the system pick a free one, so the server's address is known only after this
        // call and everything that uses the address comes below it.
        started = server.start(0);
        if (!started)
            return;
        server.seedRows(QStringLiteral("cross_references"), benchCrossReferences());
        server.seedRows(QStringLiteral("topic_verse_sources"), benchTopicRows());
        // The address goes into the environment as well as into the config given to `initialize`,
        // so code that reads the variable and code that uses the session service meet the same
        // backend.
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        SupabaseService::instance().resetForTesting();
        // Each task is run to its end before the next begins: the session exists before
        // connectivity is set, and the Bible text is loaded before a home load can need it.
        bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
            BackendConfig{server.url(), server.options().publishableKey}, std::make_shared<MemorySessionVault>())));
        ConnectivityService::instance().setSourceForTesting(std::make_shared<BenchOnline>());
        bench::runBenchTask(bench::doneWith(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"))));
        const char *kinds[] = {"interpretive", "topic", "reference", "synthesis"};
        // Fills the recent and the saved list up to the store's own limit, so the home data is
        // built from the longest history the store is meant to hold.
        for (int i = 0; i < AnalysisActivityStore::kMaxEntries; ++i) {
            const char *kind = kinds[i % 4];
            // The first two kinds get one reference, the last two get between two and four. Entry
            // 1 is a topic with one reference, entry 2 a reference analysis with 2 + 2 = 4, entry
            // 3 a synthesis with 2 + 0 = 2, and entry 7 a synthesis with 2 + 1 = 3.
            const int refs = i % 4 >= 2 ? 2 + i % 3 : 1;
            bench::runBenchTask(bench::doneWith(activity.recordRecent(benchEntry(kind, i, refs, false))));
            bench::runBenchTask(bench::doneWith(activity.recordSaved(benchEntry(kind, i, refs, true))));
        }
    }
    // Runs while the members are still alive, so the process-wide services drop the bench source,
    // session and store before the objects behind them are destroyed. It also runs after a failed
    // start, and the next benchmark in the same process then begins from cleared instances.
    ~AnalyzeBenchData()
    {
        ConnectivityService::instance().setSourceForTesting(nullptr);
        SupabaseService::instance().resetForTesting();
        PreferenceStore::setInstance(nullptr);
    }

    // Builds a repository that holds a pointer to `activity`, so it must not outlive this object.
    // Its last argument is the clock, fixed to the bench day. Each call gives a new repository
    // over the same history.
    [[nodiscard]] LocalAnalyzeRepository repository()
    {
        return LocalAnalyzeRepository(
            StarterClustersLoader(), ClassicVersesLoader(),
            std::make_shared<const SharedAnalyzeVerseOfDaySource>(&BibleJsonService::instance(), curatedVotdProfile()),
            std::make_shared<const SharedAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"), &activity,
            [] { return kBenchDay; });
    }

    // The order of these members matters. The directory comes first because the database lies in
    // it, the store next because `activity` is built from its pointer. Destruction goes the other
    // way, so the database is closed before its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    AnalysisActivityStore activity;
    local::LocalBackend server;
    bool started = false;
};

// Times the load alone with its own timer and reports the median, which one slow run hardly moves.
// The reset of the cross reference service comes before the timer starts and is not part of the
// figure.
void BM_AnalyzeLoadHome(benchmark::State &state)
{
    AnalyzeBenchData data;
    if (!data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const LocalAnalyzeRepository repository = data.repository();
    std::vector<double> samples;
    QElapsedTimer timer;
    bool complete = true;
    for (auto _ : state) {
        // Each load asks the backend again, as the first load of a run does.
        CrossReferenceService::instance().resetForTesting();
        timer.start();
        const std::optional<AnalyzeHomeData> home = bench::runBenchTask(repository.loadHome());
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // One incomplete load marks the whole benchmark as failed, since a false value is carried
        // on through the later runs. Without this test a load that fell back to less data would
        // show up as a faster one.
        complete = complete && home && home->analysisOfDay.kind == FeaturedAnalysisKind::multiReference &&
                   home->topicOfDay && home->recentPairs.size() == 5 && !home->classicVerses.isEmpty();
    }
    if (!complete)
        state.SkipWithError("the home data lacks the day's picks or the history");
    bench::reportFigure("analyze load home", bench::median(std::move(samples)), "ms");
}
// The number of iterations is set here, so the library does not choose its own from how long the
// loop takes.
BENCHMARK(BM_AnalyzeLoadHome)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_AnalyzeSectionsBuild(benchmark::State &state)
{
    AnalyzeBenchData data;
    if (!data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    // Loaded once, outside the loop, so the samples hold the building and painting of the widgets
    // and no reading of data.
    const std::optional<AnalyzeHomeData> home = bench::runBenchTask(data.repository().loadHome());
    if (!home) {
        state.SkipWithError("no home data");
        return;
    }
    const AnalyzeQueryState query{{PassageRef{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 40, 31, std::nullopt},
                                   PassageRef{QStringLiteral("psalms"), QStringLiteral("Psalms"), 103, 5, std::nullopt},
                                   PassageRef{QStringLiteral("2-corinthians"), QStringLiteral("2 Corinthians"), 4, 16, std::nullopt}},
                                  WeightKind::interpretive, AnalyzeLinkType::typology};
    std::vector<double> samples;
    QElapsedTimer timer;
    bool laidOut = true;
    for (auto _ : state) {
        timer.start();
        {
            // In a page that scrolls, as the hub shows them: the first frame
            // paints what the window shows, not the whole history.
            QScrollArea page;
            makePlainVerticalScroll(page);
            // No delete is needed: `setWidget` hands the sections to the scroll area, which
            // destroys them when `page` goes out of scope at the end of the run.
            auto *sections = new AnalyzeContextualSections(*home, query, {});
            page.setWidget(sections);
            keepPageFittedToViewport(page);
            page.resize(760, 800);
            page.show();
            // Showing the page only queues its layout and paint. This call carries them out, and
            // the sample is taken straight after it, so tearing the page down is not counted.
            QApplication::processEvents();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Sections no taller than the viewport would be painted whole, and the figure would no
            // longer stand for a page that scrolls.
            laidOut = laidOut && sections->height() > page.viewport()->height();
        }
        // `processEvents` does not deliver deferred deletions, and no event loop runs around this
        // benchmark. Sent by hand, they keep widgets of earlier runs from piling up and slowing
        // later ones.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!laidOut)
        state.SkipWithError("the sections were not laid out taller than the window");
    bench::reportFigure("analyze sections build", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzeSectionsBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

// The program's services and router over the bench data's preferences and backend.
struct AnalyzeHubBenchApp {
    // Declared first, so it is built before the services and outlives them and the router.
    AnalyzeBenchData data;
    std::shared_ptr<AppServices> services;
    std::shared_ptr<Router> router;

    AnalyzeHubBenchApp()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        // The documents directory lies inside the temporary one and disappears with it. Both
        // variables are set before the services are composed.
        qputenv("LECTORIO_DOCUMENTS_DIR", data.dir.filePath(QStringLiteral("documents")).toUtf8());
        // After a failed start `services` and `router` stay null. Test `data.started` before
        // making an `AnalyzeHubWindow`, which uses the router without a check.
        if (!data.started)
            return;
        services = composedAppServices();
        router = buildRouter(*services);
    }
    ~AnalyzeHubBenchApp()
    {
        // The router was built from a reference to the services, so it is released first.
        router.reset();
        services.reset();
    }
};

// The hub that the "/analyze" route builds, in a 1280 × 800 window, once its home data is shown.
struct AnalyzeHubWindow {
    QWidget window;
    AnalyzeScreen *screen = nullptr;

    explicit AnalyzeHubWindow(AnalyzeHubBenchApp &app)
    {
        const RouteEntry *route = app.router->routeNamed(QStringLiteral("analyze"));
        if (!route || !route->build)
            throw std::runtime_error("no analyze route");
        window.resize(1280, 800);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The cast gives null when the route builds another kind of widget, so a changed route
        // stops the benchmark here instead of timing the wrong screen.
        screen = qobject_cast<AnalyzeScreen *>(route->build(RouteState{}, *app.router));
        if (!screen)
            throw std::runtime_error("the route built no analyze screen");
        // The layout makes the screen a child of `window`, which then destroys it; `screen` is
        // only a borrowed pointer.
        layout->addWidget(screen);
        window.show();
    }

    // Asks for the split desktop layout as well as the data, so a window that fell into another
    // layout never counts as ready. The tests for null come first because the sections and the
    // home data may not exist yet while the loop is being turned.
    [[nodiscard]] bool ready() const
    {
        return screen->layoutShown() == AnalyzeScreen::Layout::desktopSplit && screen->sections() && screen->homeData() &&
               !screen->homeData()->classicVerses.isEmpty();
    }

    // Turns the loop until the home data is shown or `waitMs` has passed.
    bool waitReady(const QElapsedTimer &timer, qint64 waitMs)
    {
        // The first 50 turns ignore the clock, so a hub whose data is quickly at hand is found
        // ready without the slower wait. Only the second loop looks at `waitMs`, measured from the
        // moment the caller started its timer.
        for (int turn = 0; turn < 50 && !ready(); ++turn)
            QApplication::processEvents();
        while (!ready() && timer.elapsed() < waitMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return ready();
    }
};

// Returns the milliseconds from before the window is built to the end of its first frame with home
// data, and throws if that data does not come in time. The inner scope destroys the window after
// the time is read.
double openAnalyzeHub(AnalyzeHubBenchApp &app, qint64 waitMs)
{
    QElapsedTimer timer;
    timer.start();
    double ms = 0;
    {
        AnalyzeHubWindow hub(app);
        if (!hub.waitReady(timer, waitMs))
            throw std::runtime_error("the hub showed no home data");
        // `repaint` paints before it returns, so the frame with the home data falls inside the
        // measured time.
        hub.window.repaint();
        ms = double(timer.nsecsElapsed()) / 1e6;
    }
    // Clears what the closed window left in the queue, so that it is not charged to the next
    // opening.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_AnalyzeScreenOpen(benchmark::State &state)
{
    AnalyzeHubBenchApp app;
    if (!app.data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    // The first open reads the assets, the backend's rows and the history.
    (void)openAnalyzeHub(app, 20000);
    std::vector<double> samples;
    for (auto _ : state)
        samples.push_back(openAnalyzeHub(app, 20000));
    bench::reportFigure("analyze screen open", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzeScreenOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_AnalyzePickerChange(benchmark::State &state)
{
    AnalyzeHubBenchApp app;
    if (!app.data.started) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    AnalyzeHubWindow hub(app);
    QElapsedTimer wait;
    wait.start();
    if (!hub.waitReady(wait, 20000)) {
        state.SkipWithError("the hub showed no home data");
        return;
    }
    const QList<PassageRef> three{{QStringLiteral("isaiah"), QStringLiteral("Isaiah"), 40, 31, std::nullopt},
                                  {QStringLiteral("psalms"), QStringLiteral("Psalms"), 103, 5, std::nullopt},
                                  {QStringLiteral("2-corinthians"), QStringLiteral("2 Corinthians"), 4, 16, std::nullopt}};
    const PassageRef fourth{QStringLiteral("hebrews"), QStringLiteral("Hebrews"), 12, 1, 2};
    // The controller comes from the services the hub was built with, so a change made here reaches
    // the open window as a change of its own query.
    AnalyzeQueryController &query = app.services->featureStore<AnalyzeQueryController>();
    std::vector<double> samples;
    QElapsedTimer timer;
    bool rebuilt = true;
    for (auto _ : state) {
        // Every run has to start from three passages, or the fourth would already be there from
        // the run before. The reset is also laid out and painted here, outside the timer, so the
        // sample holds only the cost of the added passage.
        state.PauseTiming();
        query.setCluster(three);
        QApplication::processEvents();
        hub.window.repaint();
        state.ResumeTiming();
        timer.start();
        query.addPassage(fourth);
        // The layouts the change asks for, then the frame.
        QApplication::processEvents();
        hub.window.repaint();
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked right after the frame, while the fade must still be going on. `value(0)` gives
        // an empty string when there are no texts, so a missing line fails the test and does not
        // crash.
        rebuilt = rebuilt && hub.screen->modeLine()->switcher()->isFading() &&
                  hub.screen->modeLine()->texts().value(0).startsWith(QLatin1Char('4'));
    }
    if (!rebuilt)
        state.SkipWithError("the mode line did not cross-fade to the fourth passage");
    bench::reportFigure("analyze picker change", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AnalyzePickerChange)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

} // namespace
