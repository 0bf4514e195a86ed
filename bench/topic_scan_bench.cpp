// The AI topic scan: a whole run (Bible, letters and hymns) against the local
// backend's answers, saving a 1,001-match result with its push, folding a
// scan into a large topic's Scripture, a progress report to the next frame of
// the scan sheet's running view, and a keystroke in the edit dialog's
// description to the next frame.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "config/app_paths.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/topics/application/topic_scan_catalog_info.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/application/topic_scan_scripture_merge.h"
#include "features/topics/application/topic_scan_service.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "local_backend.h"
#include "platform/preference_store.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "topic_scan_kinds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// The benchmarks share a fixture that installs a preference store, a signed-in client and a user
// in process-wide places and takes them out again, so it is declared before the stores and windows
// that rely on it. Scan, save and merge are timed directly on the services. The two interface
// figures open a real sheet or dialog as a coroutine, turn the event loop until it has finished
// opening, then apply one change and paint at once for each frame. A paint counter confirms
// afterwards that frames were drawn, and the overlay is closed before the window dies.
constexpr int kBenchCatalogRows = 300;

// A preference store and a signed-in user on a local backend with the scan's answers.
class ScanBenchBackend {
public:
    // Members are built in the order of their declaration, so the folder exists before the store
    // is opened inside it, and the old URL is saved before the body replaces it.
    ScanBenchBackend()
        : _prefs(PreferenceStore::open(_dir.filePath(QStringLiteral("preferences.sqlite")))), _previousUrl(qgetenv("SUPABASE_URL"))
    {
        // The global place gets a bare pointer; ownership stays with _prefs.
        PreferenceStore::setInstance(_prefs.get());
        local::registerDefaultSchema(server);
        // Schema and scan answers are registered before the server starts to listen.
        local::registerTopicScanKinds(server, assetsDir());
        server.start(0);
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        bench::runBenchTask(bench::doneWith(SupabaseService::instance().initialize(
            BackendConfig{server.url(), server.options().publishableKey, std::chrono::seconds(30)},
            std::make_shared<MemorySessionVault>())));
        bench::runBenchTask(signUp());
        // The user id exists only after the sign-up above, so this step has to come last.
        UserSession::setFromSupabaseUserId(SupabaseService::instance().client().auth().currentUserId());
    }

    // The body runs before the members are destroyed, so the global pointer to the preference
    // store is cleared while the store still exists. The user goes first, then the client, then
    // the preferences.
    ~ScanBenchBackend()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        SupabaseService::instance().resetForTesting();
        PreferenceStore::setInstance(nullptr);
        qputenv("SUPABASE_URL", _previousUrl);
    }

    // Public so that a benchmark can seed its own rows after construction.
    local::LocalBackend server;

private:
    static QCoro::Task<bool> signUp()
    {
        co_await SupabaseService::instance().client().auth().signUp(QStringLiteral("scan@example.org"),
                                                                    QStringLiteral("bench password"));
        // The value lets this task go to runBenchTask directly, without doneWith.
        co_return true;
    }

    // Declared before _prefs and so destroyed after it: the store is closed before its folder is
    // removed.
    QTemporaryDir _dir;
    std::unique_ptr<PreferenceStore> _prefs;
    QByteArray _previousUrl;
};

void seedScanCatalogues(local::LocalBackend &server)
{
    Json letters = Json::array();
    Json hymns = Json::array();
    for (int i = 0; i < kBenchCatalogRows; ++i) {
        // Starting at 1000 keeps the numbers at four digits, so ids sort the same as text and as
        // numbers, from l1000 to l1299.
        const std::string n = std::to_string(1000 + i);
        // Every seventh letter has grace in its title: i = 0 gives "Of grace, part 1000", i = 1
        // gives "Letter 1001". That makes 43 of 300, while each hymn title has the word.
        const std::string title = i % 7 == 0 ? "Of grace, part " + n : "Letter " + n;
        letters.push_back(Json{{"id", "l" + n}, {"title", title}, {"status", "approved"}});
        hymns.push_back(Json{{"id", "h" + n}, {"hymnal_short_code", "TH"}, {"title", "Hymn of grace " + n}, {"status", "approved"}});
    }
    server.seedRows("letters_catalog", letters);
    server.seedRows("hymn_catalog", hymns);
}

void BM_TopicScanRun(benchmark::State &state)
{
    ScanBenchBackend backend;
    seedScanCatalogues(backend.server);
    // The counts use the same constant as the seeded rows, so the planned requests fit what the
    // server holds.
    const TopicScanCatalogInfo info{.letterTraditionCounts = {{"", kBenchCatalogRows}},
                                    .hymnTraditionCounts = {{"", kBenchCatalogRows}}};
    const TopicScanScope scope = TopicScanScope::full();
    // Pins the amount of work: if the planning of requests changes, the benchmark stops here
    // instead of reporting a time that cannot be compared with earlier ones.
    if (TopicScanService::instance().estimateRequests(scope, info) != 12) {
        state.SkipWithError("the scope does not plan 12 requests");
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<TopicScanRun> run = bench::runBenchTask(TopicScanService::instance().runScan(
            TopicScanRunArgs{.cancelToken = {}, .catalogInfo = info, .definition = QStringLiteral("Unmerited favour"),
                             .name = QStringLiteral("grace"), .onProgress = {}, .scope = scope}));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // An empty optional, a run that ended early and a run without verses all count as failure.
        if (!run || !run->complete || run->result.verses.isEmpty()) {
            state.SkipWithError("the scan failed");
            break;
        }
    }
    if (!runs.empty())
        bench::reportFigure("topic scan run", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicScanRun)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

// Makes 901 verses and 100 letters, the 1001 matches that the save benchmark checks for. Twenty
// verses go to a chapter, so i = 19 is 1:20, i = 20 is 2:1 and i = 900 is 46:1, with no position
// repeated. The numbers follow this pattern and not the real lengths of the psalms. Only scannedAt
// differs between calls.
TopicScanResult benchScanResult(qint64 scannedAt)
{
    TopicScanResult result{.topicId = QStringLiteral("grace"), .topicName = QStringLiteral("Grace"),
                           .definition = QStringLiteral("Unmerited favour"), .scopeLabel = QStringLiteral("Whole Bible"),
                           .scannedAt = scannedAt};
    for (int i = 0; i < 901; ++i)
        result.verses.append(TopicScanVerse{.bookId = QStringLiteral("psalms"), .chapter = 1 + i / 20, .verse = 1 + i % 20,
                                            .attestation = TopicScanAttestation::word, .note = QStringLiteral("Names grace."),
                                            .strength = 0.5});
    for (int i = 0; i < 100; ++i)
        result.letters.append(TopicScanContentMatch{.id = QStringLiteral("l%1").arg(i), .attestation = TopicScanAttestation::definition});
    return result;
}

void BM_TopicScanSave(benchmark::State &state)
{
    ScanBenchBackend backend;
    TopicScanResultsStore store;
    bench::runBenchTask(bench::doneWith(store.initialize()));
    const TopicScanCoverage coverage{.bookIds = {"psalms"}, .lettersComplete = false, .hymnsComplete = false};
    // Rises with each save, so a result is always newer than the one it replaces.
    qint64 scannedAt = 1;
    // An untimed first save, so that each timed one meets a result already stored for the topic.
    bench::runBenchTask(bench::doneWith(store.save(benchScanResult(scannedAt++), coverage)));
    std::vector<double> runs;
    for (auto _ : state) {
        // Lets the push of the previous save finish before the clock starts, or its rest would be
        // counted in this round.
        while (store.hasPendingRemoteWork())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QElapsedTimer clock;
        clock.start();
        bench::runBenchTask(bench::doneWith(store.save(benchScanResult(scannedAt++), coverage)));
        // The figure covers the save and its push: the clock is read when no remote work is
        // pending, or after a minute.
        while (store.hasPendingRemoteWork() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // 901 verses and 100 letters. Saves that piled up instead of replacing each other would
        // give another number.
        if (store.resultFor(QStringLiteral("grace"))->matchCount() != 1001) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    if (!runs.empty())
        bench::reportFigure("topic scan save", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicScanSave)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_ScanScriptureMerge(benchmark::State &state)
{
    TopicScriptureSources scripture;
    // The positions follow the formula of benchScanResult, so the scan's 901 verses all coincide
    // with verses already in one of these lists.
    for (int i = 0; i < 2000; ++i) {
        TopicVerseRef verse{.bookId = QStringLiteral("psalms"), .chapter = 1 + i / 20, .verse = 1 + i % 20};
        (i % 3 == 0 ? scripture.confessional : i % 3 == 1 ? scripture.cited : scripture.aiTagged).append(verse);
    }
    QList<LetterScriptureRef> refs;
    QList<TopicLetterSummary> letters;
    TopicScanResult result = benchScanResult(1);
    // 500 references over 100 letters make five for each, under the ids l0 to l99 that the scan
    // result also uses. The end lies 0 to 12 verses after the start: i = 25 gives chapter 10,
    // verses 6 to 18.
    for (int i = 0; i < 500; ++i) {
        const QString id = QStringLiteral("l%1").arg(i % 100);
        refs.append(LetterScriptureRef{.letterId = id, .sectionId = std::nullopt, .bookId = QStringLiteral("romans"),
                                       .chapterStart = 1 + i % 16, .verseStart = 1 + i % 20, .chapterEnd = std::nullopt,
                                       .verseEnd = 1 + i % 20 + i % 13});
    }
    for (int i = 0; i < 100; ++i) {
        TopicLetterSummary letter;
        letter.id = QStringLiteral("l%1").arg(i);
        // Twelve authors over 100 letters, so l0 and l12 share one.
        letter.author = QStringLiteral("Author %1").arg(i % 12);
        letters.append(letter);
    }
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const TopicScriptureSources merged = mergeScanScripture(scripture, refs, result, letters);
        // Divided by 1e3 for microseconds; the other figures in this group are in milliseconds.
        runs.push_back(double(clock.nsecsElapsed()) / 1e3);
        benchmark::DoNotOptimize(merged.scanCited.size());
    }
    bench::reportFigure("scan scripture merge", bench::median(runs), "us");
}
BENCHMARK(BM_ScanScriptureMerge)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(50));

// Turns the event loop until done() holds or ten seconds pass.
template <typename Done> bool turnUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Asks once more, so a condition that came true in the last pass still counts. The callback
    // therefore has to bear being called again after it has held.
    return done();
}

// Lays out what the change asked for and paints the window, without letting
// network replies or timers in between.
void paintNextFrame(QWidget &window)
{
    // repaint() draws at once from the geometry as it stands, so pending layout requests have to
    // be delivered first. Naming the event type leaves other posted events in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
}

// The sheet has risen all the way, or the dialog has come all the way in.
bool overlayOpened(QWidget &window)
{
    // QRect::bottom() is top + height - 1, hence the - 1: in a sheet 800 high with no gap, the
    // resting panel has its bottom at 799. Height and position are both tested, as a panel of full
    // size may still be on its way up.
    if (const ModalSheet *sheet = window.findChild<ModalSheet *>())
        return sheet->panel()->height() == sheet->panelHeight()
               && sheet->panel()->geometry().bottom() == sheet->height() - 1 - sheet->bottomGap();
    const BarrierDialog *dialog = window.findChild<BarrierDialog *>();
    // With neither kind of overlay in the window the answer is false, so a caller can poll before
    // anything has been created.
    return dialog && dialog->shown() >= 1.0;
}

// Counts the paints a widget receives, to show a frame really drew it.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint and 0 for anything else.
        paints += event->type() == QEvent::Paint;
        // False passes the event on; true would swallow it and the widget would not draw.
        return false;
    }
};

// The stores a sheet or dialog saves into, over the bench's preferences.
struct SheetStores {
    SheetStores()
    {
        // An empty push target, set before the store is initialised, keeps study changes from
        // being sent anywhere.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        bench::runBenchTask(bench::doneWith(BibleStudyStoreLifecycle::initialize(&study)));
        bench::runBenchTask(bench::doneWith(scans.initialize()));
    }
    BibleStudyStore study;
    TopicScanResultsStore scans;
};

// Closes whatever sheet or dialog the window holds and waits for its task.
template <typename T> void closeOverlays(QWidget &window, const std::shared_ptr<bench::detail::Settled<T>> &settled)
{
    // findChildren returns a list of its own, so an overlay that leaves the window while closing
    // does not disturb the loop.
    for (ModalOverlay *overlay : window.findChildren<ModalOverlay *>())
        overlay->close();
    // The task's end is awaited here while the window and stores it was given still exist; the
    // wait gives up after ten seconds.
    turnUntil([&settled] { return settled->done; });
}

void BM_ScanSheetProgressFrame(benchmark::State &state)
{
    ScanBenchBackend backend;
    seedScanCatalogues(backend.server);
    SheetStores stores;
    // Gives the loader counts that match the 300 seeded rows of each catalogue.
    TopicScanCatalogInfoLoader::instance().seedForTesting(
        {.letterTraditionCounts = {{"", kBenchCatalogRows}}, .hymnTraditionCounts = {{"", kBenchCatalogRows}}});
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto settled = std::make_shared<bench::detail::Settled<std::optional<QString>>>();
    QCoro::Task<std::optional<QString>> opening = runTopicAiScan(&window, QStringLiteral("Unmerited favour"),
                                                                 QStringLiteral("grace"), std::nullopt, stores.study, stores.scans);
    // settle marks the shared state when the sheet's task ends, which closeOverlays later waits
    // for.
    QCoro::Task<> runner = bench::detail::settle(std::move(opening), settled);
    TopicScanSheet *sheet = nullptr;
    // The search is repeated on each pass because the sheet appears only while the loop turns.
    // Waiting for the opening movement to end keeps it out of the measured frames.
    if (!turnUntil([&] {
            return (sheet = window.findChild<TopicScanSheet *>()) && sheet->startButton()->isEnabled() && overlayOpened(window);
        })) {
        state.SkipWithError("the scan sheet did not open ready to start");
        return;
    }
    sheet->startButton()->click();
    // click() runs its handlers before it returns, so the stage can be tested without turning the
    // loop.
    if (sheet->stage() != TopicScanSheet::Stage::running) {
        state.SkipWithError("the scan did not start");
        return;
    }
    // Installed after the opening, so paints from that phase are not counted.
    PaintCounter painted(*sheet);
    TopicScanProgress progress{.total = 12, .label = QStringLiteral("Genesis \u2013 Deuteronomy")};
    std::vector<double> frames;
    for (auto _ : state) {
        // Cycles through 1 to 12 and then 0, so the view is also drawn with all 12 of 12 steps
        // done.
        progress.done = (progress.done + 1) % 13;
        progress.verseCount += 7;
        progress.letterCount += 1;
        progress.hymnCount += progress.done % 2;
        // Puts a new line on top in each frame; the first has done = 1 and verseCount = 7 and
        // reads "Romans 2:7". The cut below keeps the eight newest, so the list stops growing.
        progress.recent.prepend(QStringLiteral("Romans %1:%2 \u00b7 grace named outright").arg(1 + progress.done).arg(progress.verseCount % 30));
        progress.recent = progress.recent.mid(0, 8);
        QElapsedTimer clock;
        clock.start();
        sheet->showProgress(progress);
        paintNextFrame(window);
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Compares totals: there must be at least as many paints as frames before a figure is
    // reported.
    if (painted.paints < int(frames.size()))
        state.SkipWithError("a frame did not paint the running view");
    else if (!frames.empty())
        bench::reportFigure("scan sheet progress frame", bench::median(frames), "ms");
    // Ends the running stage before the overlay is closed.
    sheet->stop();
    closeOverlays(window, settled);
}
BENCHMARK(BM_ScanSheetProgressFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

void BM_TopicEditKeystroke(benchmark::State &state)
{
    ScanBenchBackend backend;
    SheetStores stores;
    // A topic with a stored scan: every edit runs the definition test and rebuilds the split-off block.
    bench::runBenchTask(bench::doneWith(
        stores.scans.save(benchScanResult(1), TopicScanCoverage{.bookIds = {"psalms"}, .lettersComplete = false, .hymnsComplete = false})));
    // The id equals the topicId of the result saved above, which ties the dialog to that stored
    // scan.
    const Topic topic{.id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = QStringLiteral("#00D4AA"),
                      .description = QStringLiteral("The unmerited favour of God toward sinners"), .isCustom = true};
    QWidget window;
    window.resize(1280, 800);
    window.show();
    auto settled = std::make_shared<bench::detail::Settled<std::optional<QString>>>();
    QCoro::Task<std::optional<QString>> opening = showEditTopicDialog(&window, topic, stores.study, stores.scans);
    QCoro::Task<> runner = bench::detail::settle(std::move(opening), settled);
    TopicEditPanel *panel = nullptr;
    // The pointer is assigned inside the condition, so panel is set whenever this succeeds.
    if (!turnUntil([&] { return (panel = window.findChild<TopicEditPanel *>()) && overlayOpened(window); })) {
        state.SkipWithError("the edit dialog did not open");
        return;
    }
    // Typing goes on from the end of the description, so the text grows by one character a frame.
    panel->descriptionField()->moveCursor(QTextCursor::End);
    PaintCounter painted(*panel);
    const QString words = QStringLiteral(" shown in the gift of his Son and received by faith alone");
    std::vector<double> frames;
    int typed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // One character for each keystroke, starting again from the first when the words run out.
        // The edit's handlers run inside this call, so their work is part of the time.
        panel->descriptionField()->insertPlainText(words.at(typed++ % words.size()));
        paintNextFrame(window);
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Later frames destroy the blocks that earlier keystrokes replaced, as the dialog would between them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without split-off texts the keystrokes would have skipped the work this figure is meant to
    // include, so that is tested before the paints.
    if (panel->forkTexts().isEmpty())
        state.SkipWithError("the edit offered no split-off");
    else if (painted.paints < int(frames.size()))
        state.SkipWithError("a frame did not paint the dialog");
    else if (!frames.empty())
        bench::reportFigure("topic edit keystroke", bench::median(frames), "ms");
    closeOverlays(window, settled);
}
BENCHMARK(BM_TopicEditKeystroke)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(60));

} // namespace
