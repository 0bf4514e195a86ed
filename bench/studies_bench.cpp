// The studies tab over 500 studies (narrow layout): its first frame, and one
// search keystroke to the next frame; the study passage picker opening
// Psalm 119 from its chapter grid to the first frame of the verse step; and,
// against a local backend, the cross-reference list of John 3:16 (30 rows)
// and the connect-sheet data of a five-verse study (80 candidate rows); the
// add-reference screen's suggestions of a 16-verse source (10 rows a verse)
// and its switch between the narrow and the desktop layout.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/study/bible_study_store.h"
#include "services/bible/reader/translation_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/new_study_connect_data.h"
#include "services/study/suggested_xrefs.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "local_backend.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/bible/cross_reference_service.h"
#include "services/session/supabase_service.h"
#include "features/study/presentation/screens/new_note_passage_picker_grids.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/study_search_field.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_json_service.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/controls/passage_picker_parts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

// Times the study screens and the data loads behind them against real stores filled with generated
// content. A fixture sets up temporary preferences, Bible text and studies; where cross-references
// are needed, a second one starts a local backend and points the shared client at it. Both act on
// process-wide instances, so they are built before the screens that use them and torn down after.
// Asynchronous work is run to its end or awaited by processing events, and the samples are reduced
// to a median.
void runToEnd(QCoro::Task<> task) { (void)bench::runBenchTask(bench::doneWith(std::move(task))); }

// The screens need a router, not real destinations, so both routes build an empty widget.
Router::Config studyRoutes()
{
    Router::Config config;
    for (const auto &[path, name] : {std::pair{"/", "home"}, std::pair{"/diagram/:id", "diagram"}}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = QString::fromLatin1(name);
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    return config;
}

BibleStudySnapshot studies(int count)
{
    static const char *books[] = {"Genesis", "Psalms", "Isaiah", "Matthew", "John", "Romans", "Hebrews", "Revelation"};
    BibleStudySnapshot snapshot;
    for (int t = 0; t < 12; ++t) {
        Topic topic;
        topic.id = QStringLiteral("t%1").arg(t);
        topic.name = QStringLiteral("Topic %1").arg(t);
        topic.color = QStringLiteral("#3498DB");
        snapshot.topics.append(topic);
    }
    for (int i = 0; i < count; ++i) {
        const QString book = QString::fromLatin1(books[i % 8]);
        // Division and remainder are taken from left to right, so this is 1 + ((i / 8) % 40). For
        // i = 100 the book is John, the chapter 1 + 12 = 13 and the verse 1.
        const int chapter = 1 + i / 8 % 40;
        const int verse = 1 + i % 20;
        BiblePassage passage;
        passage.id = book.toLower() + QStringLiteral("_%1_%2").arg(chapter).arg(verse);
        passage.reference = BibleReference{book, chapter, verse, std::nullopt};
        passage.text = QStringLiteral("Verse text of study %1, for the search to read through.").arg(i);
        snapshot.passages.append(passage);
        snapshot.passageTopics.insert(passage.id, {QStringLiteral("t%1").arg(i % 12)});
        // Links each study to the one before it, so the first has none. The type is cast from i %
        // 23, which relies on the enum having values for 0 to 22.
        if (i > 0) {
            ReferenceLink link;
            link.id = QStringLiteral("ref-%1").arg(i);
            link.fromPassageId = snapshot.passages[i - 1].id;
            link.toPassageId = passage.id;
            link.type = ReferenceType(i % 23);
            snapshot.references.append(link);
        }
    }
    return snapshot;
}

// The event loop's next frame: the window system's events (a new window's
// exposure among them), what the change posted (layouts, deferred deletes)
// and the paint they ask for.
void drawFrame(QWidget &)
{
    QApplication::processEvents();
    // Processing events outside a running event loop leaves deferred deletes waiting, so they are
    // sent by hand. The second round then handles what the deletions caused, repaints included.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Both events are sent straight to the widget and handled before this returns. The release goes to
// the same pointer, so the widget must survive its own press handler.
void tapWidget(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
}

// Owns the preferences, the study store and the folder under them. Members are destroyed in
// reverse order, so the database closes before its folder is removed.
struct StudyData {
    StudyData()
    {
        prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        // The shared instance is a plain pointer into this object, set before the Bible data and
        // the study store are brought up.
        PreferenceStore::setInstance(prefs.get());
        runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        study = std::make_unique<BibleStudyStore>(std::function<QList<Topic>()>{});
        runToEnd(BibleStudyStoreLifecycle::initialize(study.get()));
        // The generated snapshot goes in after initialization has finished; the two tasks run one
        // after the other, never together.
        runToEnd(study->refreshFromSync(studies(500)));
    }
    ~StudyData()
    {
        // The store goes first, while the shared preferences are still in place; the pointer is
        // cleared next, before the object behind it is freed.
        study.reset();
        PreferenceStore::setInstance(nullptr);
    }
    QTemporaryDir data;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<BibleStudyStore> study;
};

void BM_StudiesTabBuild(benchmark::State &state)
{
    StudyData data;
    Router router(studyRoutes());
    BottomNavVisibilityStore visibility;
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        {
            ReadScreen tab(*data.study, BibleJsonService::instance(), router, visibility);
            tab.resize(420, 900);
            tab.show();
            drawFrame(tab);
            // The sample is taken inside the scope, so destroying the tab is not timed, while
            // constructing, showing and drawing it are.
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        QApplication::processEvents();
    }
    bench::reportFigure("studies tab build", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_StudiesTabBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_StudiesFilterKeystroke(benchmark::State &state)
{
    StudyData data;
    Router router(studyRoutes());
    BottomNavVisibilityStore visibility;
    // One tab serves all passes, so a sample holds only the filtering and the redraw.
    ReadScreen tab(*data.study, BibleJsonService::instance(), router, visibility);
    tab.resize(420, 900);
    tab.show();
    drawFrame(tab);
    QLineEdit *field = tab.searchField()->field();
    std::vector<double> samples;
    QElapsedTimer timer;
    bool typed = false;
    for (auto _ : state) {
        timer.start();
        // Passes alternate between entering "ps" and clearing the field, so the median covers both
        // narrowing the list and restoring it. The text is set in one call and counts as one
        // change.
        field->setText(typed ? QString() : QStringLiteral("ps"));
        drawFrame(tab);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        typed = !typed;
    }
    bench::reportFigure("studies filter keystroke", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_StudiesFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

void BM_PickerVerseStep(benchmark::State &state)
{
    StudyData data;
    PassagePickerSheet sheet({}, BibleJsonService::instance(), {});
    sheet.resize(640, 690);
    sheet.show();
    drawFrame(sheet);
    // The sheet swaps its body as the steps advance, so the body is fetched and cast again after
    // each move instead of being kept.
    auto *books = qobject_cast<NewNotePickerBookList *>(sheet.body());
    for (PickerChip *chip : books->oldTestament()->bookCells())
        if (chip->label() == QStringLiteral("Psa"))
            tapWidget(chip);
    // The book is read once before the timed runs, as a reader would have it.
    (void)bench::runBenchTask(
        BibleJsonService::instance().getChapterVerses(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
    drawFrame(sheet);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        auto *chapters = qobject_cast<NewNotePickerChapterGrid *>(sheet.body());
        // Cells count from 0, so index 118 is chapter 119.
        PickerChip *cell = chapters->cells().at(118);
        timer.start();
        tapWidget(cell);
        // The verse step can be in place before its grid exists. Waiting for both keeps the sample
        // from ending on a frame without verses.
        while (!qobject_cast<NewNotePickerVerseStep *>(sheet.body())
               || !qobject_cast<NewNotePickerVerseStep *>(sheet.body())->grid())
            QApplication::processEvents();
        drawFrame(sheet);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Going back is untimed and restores the chapter grid that the next pass looks for.
        tapWidget(sheet.backButton());
        drawFrame(sheet);
        QApplication::processEvents();
    }
    bench::reportFigure("picker verse step", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_PickerVerseStep)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

// Cross-reference rows whose targets are real KJV verses: `count` from each
// source verse, votes falling.
Json xrefBenchRows(const char *book, int chapter, QList<int> sourceVerses, int count)
{
    // Sixteen targets are cycled through; a longer list comes back to the same ones with the verse
    // moved on.
    static const struct {
        const char *book;
        int chapter;
        int verse;
    } targets[] = {{"romans", 5, 8},   {"1-john", 4, 9},  {"john", 1, 14},    {"romans", 8, 32}, {"ephesians", 2, 4},
                   {"titus", 3, 4},    {"numbers", 21, 9}, {"galatians", 2, 20}, {"psalms", 23, 1}, {"isaiah", 53, 5},
                   {"matthew", 5, 3},  {"luke", 19, 10},  {"acts", 2, 38},    {"hebrews", 11, 1}, {"james", 1, 5},
                   {"genesis", 1, 3}};
    Json rows = Json::array();
    for (int source : sourceVerses)
        for (int i = 0; i < count; ++i) {
            const auto &target = targets[i % 16];
            // For i = 18 the target is index 2, John 1:14, moved on by 18 / 16 = 1 to verse 15. As
            // 18 divides by 3 the range ends one verse later, giving John 1:15-16 with 482 votes.
            // Votes start again at 500 for each source verse.
            rows.push_back(Json{{"source_book", book},          {"source_chapter", chapter},
                                {"source_verse", source},       {"target_book", target.book},
                                {"target_chapter", target.chapter}, {"target_verse_start", target.verse + i / 16},
                                {"target_verse_end", target.verse + i / 16 + (i % 3 == 0 ? 1 : 0)}, {"votes", 500 - i}});
        }
    return rows;
}

// A local backend with the rows, the program's client pointed at it.
struct XrefBenchBackend {
    // The address is read only after the server has started. If it could not start, the client is
    // left untouched and the flag stays false, which callers must check before their loop.
    explicit XrefBenchBackend(const Json &rows)
    {
        local::registerDefaultSchema(server);
        started = server.start(0);
        if (!started)
            return;
        server.seedRows(QStringLiteral("cross_references"), rows);
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        // Drops the client's earlier state so that the initialization below takes up this server's
        // address and key.
        SupabaseService::instance().resetForTesting();
        bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
            BackendConfig{server.url(), server.options().publishableKey}, std::make_shared<MemorySessionVault>())));
    }
    // Runs before the server member is destroyed, so the client is reset while its backend still
    // exists.
    ~XrefBenchBackend() { SupabaseService::instance().resetForTesting(); }

    local::LocalBackend server;
    bool started = false;
};

void BM_CrossReferenceListLoad(benchmark::State &state)
{
    StudyData data;
    XrefBenchBackend backend(xrefBenchRows("john", 3, {16}, 30));
    if (!backend.started) {
        state.SkipWithError("the local backend could not listen");
        return;
    }
    TranslationStore translations;
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Cold: the verse's rows are fetched again each run.
        CrossReferenceService::instance().resetForTesting();
        timer.start();
        // Constructing the list starts its load, so the timer has to be running already.
        CrossReferenceList list({.book = QStringLiteral("john"), .chapter = 3, .verse = 16}, data.study.get(),
                                BibleJsonService::instance(), &translations, nullptr);
        // The wait ends when loading is over or after 30 seconds; the row count below tells a full
        // result from a missing one.
        while (list.isLoading() && timer.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Must match the count given to the row builder above.
        if (list.loadedRows().size() != 30)
            state.SkipWithError("the list did not load its 30 rows");
    }
    bench::reportFigure("cross-reference list load", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_CrossReferenceListLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_ConnectData(benchmark::State &state)
{
    StudyData data;
    // Five source verses with 16 rows each make the 80 candidates.
    XrefBenchBackend backend(xrefBenchRows("genesis", 1, {1, 2, 3, 4, 5}, 16));
    if (!backend.started) {
        state.SkipWithError("the local backend could not listen");
        return;
    }
    // The outer optional is empty when the task gave no result, the inner one when the store made
    // no passage. Both are checked before the double dereference. The passage is made once,
    // outside the timed span.
    const std::optional<std::optional<QString>> made = bench::runBenchTask(
        data.study->ensurePassageForRange(QStringLiteral("genesis"), 1, 1, 5));
    if (!made || !*made) {
        state.SkipWithError("the study could not be made");
        return;
    }
    const QString passageId = **made;
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        CrossReferenceService::instance().resetForTesting();
        timer.start();
        const auto prepared =
            bench::runBenchTask(loadNewStudyConnectData(data.study.get(), BibleJsonService::instance(), passageId));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Exactly the limit is expected, so a load that finds fewer candidates is reported as an
        // error and not as a fast run.
        if (!prepared || !*prepared || (**prepared).suggestions.size() != kConnectSuggestionLimit)
            state.SkipWithError("the connect data did not come");
    }
    bench::reportFigure("connect data", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_ConnectData)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

QList<int> sixteenVerses()
{
    QList<int> verses;
    for (int verse = 1; verse <= 16; ++verse)
        verses.push_back(verse);
    return verses;
}

void BM_SuggestedCrossReferences(benchmark::State &state)
{
    // Sixteen verses with 10 rows each give 160 rows. No study store is set up, since the lookup
    // below goes straight to the cross-reference service.
    XrefBenchBackend backend(xrefBenchRows("psalms", 119, sixteenVerses(), 10));
    if (!backend.started) {
        state.SkipWithError("the local backend could not listen");
        return;
    }
    std::vector<double> samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        // Cold: every verse's rows are fetched again each run.
        CrossReferenceService::instance().resetForTesting();
        timer.start();
        // The id spans verses 1 to 176, while the backend holds rows for verses 1 to 16 only. The
        // loader gets its rows through the lookup passed in, one verse per call.
        const auto merged = bench::runBenchTask(loadSuggestedXrefs(
            QStringLiteral("psalms_119_1-176"), [](QString bookId, int chapter, int verse) {
                return CrossReferenceService::instance().lookup(std::move(bookId), chapter, verse);
            }));
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!merged || merged->isEmpty())
            state.SkipWithError("no suggestions came");
    }
    bench::reportFigure("suggested cross-references", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_SuggestedCrossReferences)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_AddReferenceLayoutSwitch(benchmark::State &state)
{
    StudyData data;
    const auto source = bench::runBenchTask(data.study->ensurePassageForRange(QStringLiteral("john"), 3, 16, 18));
    const auto target = bench::runBenchTask(data.study->ensurePassageForRange(QStringLiteral("romans"), 5, 8, 8));
    if (!source || !*source || !target || !*target) {
        state.SkipWithError("the passages could not be made");
        return;
    }
    TranslationStore translations;
    AddReferenceServices services;
    // The services are plain pointers to objects declared before the window, so they outlive the
    // screen that uses them.
    services.store = data.study.get();
    services.translations = &translations;
    services.text = &BibleJsonService::instance();
    QWidget window;
    // The window is the parent and deletes the screen.
    auto *screen = new AddReferenceScreen({.passageId = **source, .toBook = QStringLiteral("romans"), .toChapter = 5,
                                           .toVerseStart = 8, .toVerseEnd = 8},
                                          services, &window);
    window.resize(1100, 800);
    // The window has no layout to size its child, so the screen is resized by hand here and again
    // after each window resize.
    screen->resize(window.size());
    window.show();
    // The prefill runs asynchronously; waiting for it keeps its work out of the first sample.
    while (screen->isPrefilling())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    drawFrame(window);
    std::vector<double> samples;
    QElapsedTimer timer;
    bool wide = false;
    for (auto _ : state) {
        // The first pass goes wide to 1280 and the next returns to 1100, so the median mixes both
        // directions.
        wide = !wide;
        timer.start();
        window.resize(wide ? 1280 : 1100, 800);
        screen->resize(window.size());
        drawFrame(window);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Holds only while the desktop breakpoint lies above 1100 and no higher than 1280; if it
        // moves out of that range, the widths above must change too.
        if (screen->isDesktop() != wide)
            state.SkipWithError("the layout did not switch");
    }
    bench::reportFigure("add reference layout switch", bench::median(std::move(samples)), "ms");
}
BENCHMARK(BM_AddReferenceLayoutSwitch)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(40));

} // namespace
