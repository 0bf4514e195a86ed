// The topic map's panel data of "faith" from its built file with three KJV key
// verses, cold; the desktop topic map over the built cloud to its first frame
// and a pointer move over a sphere to the tooltip's next frame.
// The topics tab over the 531 built-in topics (desktop window): its first
// frame and one applied search to the next frame; a cold load of the topic
// quiz's pool of 10 doctrines from the built-in detail files; a topic's page
// to its first frame with its Scripture loaded; and the per-book counts and
// the historical chart's layout.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "data/default_topics.h"
#include "features/review/application/review_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/topic_century_buckets.h"
#include "features/topics/application/topic_map_panel_data.h"
#include "features/topics/presentation/widgets/map/topics_map_desktop.h"
#include "features/topics/presentation/widgets/map/topics_map_stage.h"
#include "features/topics/presentation/widgets/map/topics_map_tooltip.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/application/topic_scripture_books.h"
#include "features/topics/presentation/screens/topic_detail_screen.h"
#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/topics/topic_offline_assets.h"
#include "shared/state/connectivity_store.h"
#include "support/fake_audio_queue_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

// Runs a task that yields no value: doneWith wraps it so that runBenchTask can drive it, and the
// outcome is dropped. The call returns only after runBenchTask does, so callers can use it as a
// plain blocking step.
void runToEnd(QCoro::Task<> task) { (void)bench::runBenchTask(bench::doneWith(std::move(task))); }

// Takes the widget only to show at the call what is drawn; the events handled are those of the
// whole application.
void drawFrame(QWidget &)
{
    QApplication::processEvents();
    // A plain processEvents call made outside a running event loop leaves deleteLater objects
    // alive, so their deletion is sent by hand, for every receiver. The second pass then handles
    // the layout and paint events that those deletions cause.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Gives the router the paths of the topics tab, each with an empty widget as its page, so that a
// widget under test has a router to talk to while no real page adds its cost to a figure.
Router::Config topicsRoutes()
{
    Router::Config config;
    // The fixed path /topics/quiz stands before /topics/:id, whose parameter part could also take
    // the word "quiz".
    for (const char *path : {"/topics", "/topics/quiz", "/topics/:id", "/add-topic"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/topics");
    return config;
}

// Fires at once: the search applies on the keystroke.
class ImmediateTimer final : public OneShotTimer {
public:
    // Ignores the delay and calls back before start returns, so the work that would wait for a
    // pause in typing is done inside the keystroke's own signal.
    void start(std::chrono::milliseconds, std::function<void()> onFire) override { onFire(); }
    void stop() override {}
    // Nothing is pending once start has returned, which is why this is constantly false, the
    // remaining time is zero and stop has nothing to cancel.
    [[nodiscard]] bool isActive() const override { return false; }
    [[nodiscard]] std::chrono::milliseconds remaining() const override { return {}; }
};

// The stores that the widgets need, over a preference file in a temporary folder, so that a run
// neither reads nor changes a user's own data. One object stands for one benchmark and must
// outlive the widgets that were given references to its stores.
struct TopicsData {
    TopicsData()
    {
        prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        // The instance is set before the study store is made and initialised, so that code
        // reaching for the shared preferences during those steps finds this temporary file.
        PreferenceStore::setInstance(prefs.get());
        study = std::make_unique<BibleStudyStore>();
        // An empty push target, set before initialisation, so that a snapshot handed to it goes
        // nowhere.
        study->setPushTarget([](BibleStudySnapshot, QString) {});
        runToEnd(BibleStudyStoreLifecycle::initialize(study.get()));
        review = std::make_unique<ReviewStore>(prefs.get());
    }
    ~TopicsData()
    {
        // The review store holds a raw pointer to the preferences, so it goes first, then the
        // study store, and only then is the shared instance cleared. The preference store itself
        // is still alive here: members are destroyed after this body, in reverse order of
        // declaration.
        review.reset();
        study.reset();
        PreferenceStore::setInstance(nullptr);
    }
    // Declared first and so destroyed last: the folder is removed only after the preference store
    // in it has been destroyed.
    QTemporaryDir data;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<BibleStudyStore> study;
    std::unique_ptr<ReviewStore> review;
};

// Runs first, so that nothing before it read the KJV, the detail file or the tag counts.
void BM_TopicMapPanelData(benchmark::State &state)
{
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        // The timer covers the whole task up to its result. The checks come after the sample is
        // taken, so they add nothing to the figure.
        timer.start();
        const std::optional<TopicMapPanelData> data = bench::runBenchTask(loadTopicMapPanelData(QStringLiteral("faith")));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A quick result with missing verses would look like a good figure, so the run counts only
        // with exactly three key verses and text in the first one.
        if (!data || data->keyVerses.size() != 3 || data->keyVerses.first().text.isEmpty())
            state.SkipWithError("faith gave no three KJV key verses");
    }
    bench::reportFigure("topic map panel data", bench::median(std::move(samples)), "ms");
}
// One iteration only: a second pass in the same process could find the data already read, and the
// median would then mix a cold load with a warm one.
BENCHMARK(BM_TopicMapPanelData)->Unit(benchmark::kMillisecond)->Iterations(1);

// The routes of the topics tab plus /bible, again with an empty page, so that the map's router
// also knows a path into the reader.
Router::Config topicMapRoutes()
{
    Router::Config config = topicsRoutes();
    RouteEntry bible;
    bible.path = QStringLiteral("/bible");
    bible.name = bible.path;
    bible.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
    config.routes.append(bible);
    return config;
}

void BM_TopicsMapFirstFrame(benchmark::State &state)
{
    TopicsData data;
    Router router(topicMapRoutes());
    // The cloud is built once, before the loop, so the figure holds the map's construction, layout
    // and painting but not the building of the cloud. Two layers are checked: the task may give no
    // result, and a cloud may come without nodes.
    const std::optional<TopicCloudPtr> cloud = bench::runBenchTask(topicCloudProvider(*data.study).get());
    if (!cloud || (*cloud)->nodes().empty()) {
        state.SkipWithError("no built cloud");
        return;
    }
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            TopicsMapDesktop map(router, *data.study, *cloud);
            map.resize(1240, 660);
            map.show();
            drawFrame(map);
            // Sampled while the map is still alive, so its destruction at the end of the scope
            // stays out of the figure. The benchmark's own clock keeps running and does include
            // it, so the two times differ.
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // Handles what the destroyed map left in the event queue, so that the next pass does not
        // pay for it.
        QApplication::processEvents();
    }
    bench::reportFigure("topics map first frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicsMapFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

// Opens one map, waits until it is at rest, picks a sphere and then sends pointer moves to the
// cloud view directly. The map is shared by all passes, so only the handling of a move and the
// repaint after it are timed.
void BM_TopicMapHover(benchmark::State &state)
{
    TopicsData data;
    Router router(topicMapRoutes());
    const std::optional<TopicCloudPtr> cloud = bench::runBenchTask(topicCloudProvider(*data.study).get());
    if (!cloud || (*cloud)->nodes().empty()) {
        state.SkipWithError("no built cloud");
        return;
    }
    TopicsMapDesktop map(router, *data.study, *cloud);
    map.resize(1240, 660);
    map.show();
    TopicCloudView *view = map.stage()->view();
    // The map selects a topic and may fly its camera there. Spheres shift on screen during a
    // flight, so their positions are read only once a topic is selected and no flight is under
    // way.
    bench::spinUntil([&] { return map.selected() && !view->camera().flight(); });
    drawFrame(map);
    // Picks the drawn sphere of least depth among those with a radius of 8 or more. The pointer
    // later strays up to 2 pixels from the centre, which such a radius leaves well inside the
    // sphere.
    const TopicCloudHit *sphere = nullptr;
    for (const TopicCloudHit &hit : view->hits())
        if (hit.radius >= 8 && (!sphere || hit.depth < sphere->depth))
            sphere = &hit;
    if (!sphere) {
        state.SkipWithError("no sphere drawn");
        return;
    }
    // Copied by value, so the loop does not depend on the list of hits, which later frames may
    // change.
    const QPointF centre = sphere->centre;
    std::vector<double> samples;
    QElapsedTimer timer;
    int step = 0;
    for (auto _ : state) {
        // Within the sphere, a pixel further each time: the tooltip follows, the cloud stays.
        const QPointF at = centre + QPointF((step++ % 5) - 2, 0);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        TopicsMapTooltip *tooltip = map.stage()->tooltip();
        // Read before the move, because the event may shift the tooltip. While it is hidden the
        // rectangle is null, and uniting a null rectangle with another gives just the other, so
        // the first pass repaints only the place where the tooltip appears.
        const QRect before = tooltip->isVisible() ? tooltip->geometry() : QRect();
        timer.start();
        // sendEvent delivers the move at once and repaint paints before it returns, so the sample
        // needs no event loop and holds no waiting time.
        QApplication::sendEvent(view, &move);
        map.stage()->repaint(before.united(tooltip->geometry())); // the tooltip's next frame where it left and went
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (!map.stage()->tooltip()->isVisible())
        state.SkipWithError("the tooltip did not show");
    bench::reportFigure("topic map hover", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicMapHover)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

// Builds the whole screen anew in each pass over the same stores, so the figure covers
// construction, layout and the first painting, but not the loading of the stores.
void BM_TopicsBrowseFirstFrame(benchmark::State &state)
{
    TopicsData data;
    Router router(topicsRoutes());
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            TopicsScreen screen(router, *data.study, *data.review);
            screen.resize(1280, 800);
            screen.show();
            drawFrame(screen);
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QApplication::processEvents();
    }
    // The cost of the page depends on how many topics it has, so a figure taken with another count
    // could not be compared with earlier ones.
    if (data.study->topics().size() != 531)
        state.SkipWithError("not the 531 built-in topics");
    bench::reportFigure("topics browse first frame", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicsBrowseFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_TopicsSearchApply(benchmark::State &state)
{
    TopicsData data;
    Router router(topicsRoutes());
    // The factory hands the screen an ImmediateTimer in place of its usual delay; otherwise the
    // figure would include the waiting time or miss the applied search.
    TopicsScreen screen(router, *data.study, *data.review, [] { return std::make_unique<ImmediateTimer>(); });
    screen.resize(1280, 800);
    screen.show();
    drawFrame(screen);
    QLineEdit *field = screen.searchBar()->field();
    const auto type = [&](const QString &text) {
        field->setText(text);
        // setText emits textChanged but not textEdited, which Qt keeps for edits by the user, so
        // the signal is sent by hand to make the screen treat the text as typed.
        Q_EMIT field->textEdited(text);
        drawFrame(screen);
    };
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Each search starts from the browse page; bringing it back is not timed.
        state.PauseTiming();
        type(QString());
        state.ResumeTiming();
        timer.start();
        type(QStringLiteral("grace"));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("topics search apply", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicsSearchApply)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

// The topic list is made once outside the loop; each pass then times the choice and loading of 10
// doctrines from it.
void BM_TopicQuizPoolLoad(benchmark::State &state)
{
    const QList<Topic> topics = defaultTopics();
    std::vector<double> samples;
    QElapsedTimer timer;
    qsizetype loaded = 0;
    quint64 seed = 1;
    for (auto _ : state) {
        setTopicAssetReaderForTesting({}); // forgets the files read: every load is cold
        timer.start();
        // The seed goes 1, 2, 3 and so on, so passes do not all ask for the same draw, while the
        // whole sequence stays the same from one run to the next and the figures remain
        // comparable.
        const std::optional<TopicQuizPool> pool = bench::runBenchTask(loadTopicQuizPool(seed++, topics, 10));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Keeps the count of the latest pass only, with 0 for a load that gave no pool; the check
        // after the loop rests on it.
        loaded = pool ? pool->entries.size() : 0;
    }
    if (loaded == 0)
        state.SkipWithError("no doctrine loaded");
    bench::reportFigure("topic quiz pool load", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicQuizPoolLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_TopicDetailOpen(benchmark::State &state)
{
    TopicsData data;
    Router router(topicsRoutes());
    // These stores are made once and outlive each screen, which gets them by reference. The fake
    // queue player takes the place of real audio output.
    TopicScanResultsStore scans;
    QTemporaryDir artwork;
    HymnAudioPlaybackStore player(std::make_unique<test::FakeAudioQueuePlayer>(), data.prefs.get(), artwork.path());
    ConnectivityStore connectivity;
    std::vector<double> samples;
    QElapsedTimer timer;
    bool scripture = false;
    for (auto _ : state) {
        // Forgets the detail files already read, before the timer starts, so that each opening has
        // to read the topic's file again.
        setTopicAssetReaderForTesting({});
        timer.start();
        {
            TopicDetailScreen screen(QStringLiteral("faith"), router,
                                     {.study = *data.study, .scans = scans, .player = player, .connectivity = connectivity});
            screen.resize(1280, 800);
            screen.show();
            // The screen loads its data through the event loop, so events are run, for about 5 ms
            // a turn, until it reports itself loaded. The frame drawn after that is the first one
            // sure to have the loaded content.
            while (!screen.isLoaded())
                QApplication::processEvents(QEventLoop::AllEvents, 5);
            drawFrame(screen);
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Read while the screen still exists; the check after the loop can then tell a loaded
            // page from an empty one.
            scripture = !screen.mergedScripture().isEmpty();
        }
        QApplication::processEvents();
    }
    if (!scripture)
        state.SkipWithError("faith's detail file gave no Scripture");
    bench::reportFigure("topic detail open", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicDetailOpen)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

void BM_TopicScriptureByBook(benchmark::State &state)
{
    QList<CanonBook> canon;
    for (int i = 0; i < 66; ++i)
        canon.append({QStringLiteral("book-%1").arg(i), QStringLiteral("Book %1").arg(i), 50});
    TopicScriptureSources sources;
    // Spreads 1200 references over the 66 books and three sources: 300 confessional, 300 cited and
    // 600 tagged. Book i % 66 with chapter 1 + i / 66 never repeats: i = 0 gives book 0, chapter
    // 1, and i = 66 gives book 0, chapter 2. So no reference is a duplicate, and each book has 18
    // or 19.
    for (int i = 0; i < 1200; ++i) {
        QList<TopicVerseRef> &list = i % 4 == 0 ? sources.confessional : i % 4 == 1 ? sources.cited : sources.aiTagged;
        list.append({.bookId = canon[i % 66].id, .chapter = 1 + i / 66, .verse = 1 + i % 30});
    }
    std::vector<double> samples;
    QElapsedTimer timer;
    qsizetype rows = 0;
    for (auto _ : state) {
        timer.start();
        const QList<TopicBookCount> books = topicVerseCountsByBook(sources, canon);
        // The summary is used nowhere else, so it is handed to DoNotOptimize to keep the compiler
        // from dropping the work being timed.
        benchmark::DoNotOptimize(topicBooksSummary(books));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows = books.size();
    }
    // Each book has references, so a missing row would mean that the count did less work than
    // intended.
    if (rows != 66)
        state.SkipWithError("not one row per book");
    bench::reportFigure("topic scripture by book", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_TopicScriptureByBook)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

void BM_HistoricalChartLayout(benchmark::State &state)
{
    QList<TopicLetterSummary> letters;
    const QStringList traditions{QStringLiteral("Patristic"), QStringLiteral("Reformed"), QStringLiteral("Lutheran")};
    // Years rise in steps of 7 from 100 to 1493 (i = 199 gives 100 + 1393), so the remainder by
    // 1500 never wraps here. The 40 authors have five letters each, and the two kinds of
    // attestation alternate.
    for (int i = 0; i < 200; ++i)
        letters.append({.id = QStringLiteral("letter-%1").arg(i), .title = QStringLiteral("Letter"), .author = QStringLiteral("Author %1").arg(i % 40),
                        .yearWritten = 100 + (i * 7) % 1500, .tradition = traditions[i % 3],
                        .attestationKind = i % 2 ? QStringLiteral("word") : QStringLiteral("definition")});
    std::vector<double> samples;
    QElapsedTimer timer;
    qsizetype bars = 0;
    for (auto _ : state) {
        timer.start();
        // The buckets feed both the tiles and the chart geometry, so the three steps are timed
        // together in the order in which they depend on each other.
        const QList<CenturyBucket> buckets = bucketLettersByCentury(letters);
        benchmark::DoNotOptimize(topicHistoryTiles(letters, buckets, {}));
        const TopicChartGeometry geometry = topicChartGeometry(buckets, {900, 320}, false);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        bars = geometry.bars.size();
    }
    // Counted as ordinal centuries, year 100 is the last of the 1st and 1493 lies in the 15th.
    // Steps of 7 years skip no century, hence 15 bars.
    if (bars != 15)
        state.SkipWithError("not a bar per century");
    bench::reportFigure("historical chart layout", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_HistoricalChartLayout)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
