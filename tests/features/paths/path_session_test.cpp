// The path session over the fixtures: the order rule and replays, resuming
// where the user left, the board's skip and solve, the completion view and
// its next path, the celebration once a day, the records of every answer,
// the sources and the messages of paths that cannot be played.

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/widgets/path_action_button.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "path_question_fakes.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "shared/navigation/router.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/reading_translation_rows.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// This id is used in three ways: as the key of the fixture in the rig's documents, as the first
// part of a session's route, and as the prefix of its progress ids. Path 1 is stored under
// "westminster-shorter-catechism:1", which the tests build by hand to read the progress store.
const QString kSessionSet = QStringLiteral("westminster-shorter-catechism");

// The routes build blank widgets because the tests only read the router's location. The session
// screen under test is created by the rig and never sits inside this router.
std::unique_ptr<Router> pathSessionRouter()
{
    Router::Config config;
    for (const auto &[path, name] : {std::pair{"/paths", "paths"}, std::pair{"/paths/:setId/:index", "path-session"}}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = QString::fromLatin1(name);
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    // Starting on the list gives a pop something to land on after a session route has been pushed.
    config.initialLocation = QStringLiteral("/paths");
    return std::make_unique<Router>(std::move(config));
}

// One user's stores on a fixed clock, a streak that banks once a day and a
// recorder that counts without sending.
struct PathSessionRig {
    // The callbacks capture the rig and read its clock and bank records when called, so a store, a
    // later session and the telemetry agree on the day. The third argument of the progress store
    // is the streak. It answers true for the first step of a calendar day and false for later
    // ones, and that answer decides whether a completion celebrates.
    PathSessionRig()
        : progress(&prefs.store(), [this] { return now; },
                   [this](QString step) -> QCoro::Task<bool> {
                       // Each call is recorded, including those that bank nothing new, so the
                       // tests can count completions apart from celebrations.
                       banked.append(step);
                       // The lookup has to come before the insert below, or the first step of a
                       // day would already find its own date and report false.
                       const bool first = !bankedDays.contains(now.date());
                       bankedDays.insert(now.date());
                       co_return first;
                   }),
          review(&prefs.store(), [this] { return now; }),
          transport(QStringLiteral("record_paths_activity"), QStringLiteral("paths_session_test_pending"),
                    [] { return static_cast<BackendClient *>(nullptr); }),
          telemetry(transport, telemetryOptions()), router(pathSessionRouter())
    {
        // Both stores finish initializing here, before a test can open a screen that reads them.
        runWithin(progress.initialize(), 5s);
        runWithin(review.initialize(), 5s);
        documents.insert(kSessionSet, shorterCatechismWithProofs());
        documents.insert(QStringLiteral("hand-confession"), pathQuestionFixture(QStringLiteral("hand_confession.json")));
        // The default confession source, played by the hand-made one.
        ConfessionDocument confession = pathQuestionFixture(QStringLiteral("hand_confession.json"));
        // The copy needs its own id as well as its own key. A walked document never supplies its
        // own confession question, so the hand confession can only get one when it is itself the
        // path if the source goes by another name.
        confession.meta.id = QStringLiteral("westminster-confession");
        documents.insert(confession.meta.id, confession);
    }

    // Called while the rig is still being constructed. That works because the clock lambda only
    // touches the date, which is declared earlier. The hour of debounce keeps a scheduled send out
    // of a test's lifetime, and the empty reach stamp leaves the day's counts as the session made
    // them.
    PathsTelemetry::Options telemetryOptions()
    {
        PathsTelemetry::Options options;
        options.enabled = true;
        options.debounce = std::chrono::hours(1);
        options.clock = [this] { return now; };
        options.stampReach = [](PathsTelemetryDay &) {};
        return options;
    }

    // Opens a session over the rig's current fields, so a test must change topics, translations or
    // lexicon before calling it. The stores are passed by pointer and outlive the screen, which is
    // how a second call resumes what the first one stored. The returned pointer belongs to the rig
    // and dangles after the next call.
    PathSessionScreen *open(const QString &setId, int index, bool waitForLoad = true)
    {
        // The old session is destroyed before the new one is built, so two screens never work on
        // the same stores at once.
        screen.reset();
        PathSessionScreen::Deps deps{.topics = topics,
                                     .translations = translations,
                                     .text = &BibleJsonService::instance(),
                                     .progress = &progress,
                                     .review = &review,
                                     .telemetry = &telemetry,
                                     .loadDocument =
                                         [this](QString id) {
                                             // Recording the id before loading lets a test show
                                             // that a refused set never reached the loader. The
                                             // fixture loader is made anew for each request, so
                                             // documents added or removed after construction are
                                             // seen.
                                             loaded.append(id);
                                             return pathFixtureLoader(documents)(id);
                                         },
                                     .lexicon = lexicon,
                                     .align = fakePathAligner({}),
                                     .board =
                                         PathAnalysisBoard([this](const QString &link, std::function<void()> solved) {
                                             // The board keeps the solved callback so that a test
                                             // can fire it through solve(), with no real analysis
                                             // to work through.
                                             auto *shown = new FakeSynthesisBoard(link, std::move(solved));
                                             board = shown;
                                             return shown;
                                         }),
                                     .celebrate = [this](QWidget *) { ++celebrated; }};
        screen = std::make_unique<PathSessionScreen>(*router, setId, index, std::move(deps));
        screen->resize(720, 900);
        screen->show();
        // The waiting macro leaves its function with a bare return when it fails, which would not
        // compile in a function returning a pointer. The lambda confines it, so after a timeout
        // the failure is recorded and the screen is still returned.
        if (waitForLoad)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 30000); }();
        return screen.get();
    }

    // Grades the shown question and waits for the stored progress to follow.
    void answer(bool right)
    {
        // The position is read before grading, since the wait below needs the old value to see the
        // step of exactly one.
        const int before = screen->position();
        // Calling the handler directly grades any kind of question, the board included, without
        // finding the right widget to tap.
        screen->_answer(right);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(screen->position() == before + 1 && !progress.hasPendingRemoteWork(), 10000); }();
        drainQueuedWork();
    }

    // Answers whatever is left as right, starting from the current position, so a resumed session
    // keeps its earlier mistakes. Completion is stored asynchronously, hence the last wait.
    void finish()
    {
        while (screen->position() < screen->questions().size())
            answer(true);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(progress.progressFor(screen->path()->id()).completed, 10000); }();
    }

    // Declared first so that it is built before the two stores that point into it and destroyed
    // after them.
    TempPreferences prefs;
    // No test moves this clock, so all sessions of one rig fall on the same day.
    QDateTime now = QDateTime(QDate(2026, 5, 6), QTime(10, 0));
    QStringList banked;
    QSet<QDate> bankedDays;
    PathProgressStore progress;
    ReviewStore review;
    TelemetrySnapshotTransport transport;
    PathsTelemetry telemetry;
    std::unique_ptr<Router> router;
    QHash<QString, ConfessionDocument> documents;
    QStringList loaded;
    // Null unless a test plugs in its own store, as the one on the reader's translation does.
    TranslationStore *translations = nullptr;
    // A topic without a quiz yields no topic question, which keeps the question counts
    // predictable. Resetting the optional makes the session use its own list instead.
    std::optional<QList<Topic>> topics = QList<Topic>{Topic{.id = QStringLiteral("no-topic"), .name = QStringLiteral("None")}};
    // A port that is present but not filled switches the lexicon question off. With the topic also
    // off, a path holds its catechism questions, one confession question and the board.
    std::optional<PathLexiconQuizPort> lexicon = PathLexiconQuizPort{};
    // A guarded pointer, because the board can be deleted along with the session that shows it.
    QPointer<FakeSynthesisBoard> board;
    // Declared after the router, stores and telemetry so that it is destroyed before them, as it
    // holds references to them all.
    std::unique_ptr<PathSessionScreen> screen;
    int celebrated = 0;
};

} // namespace

// Each test builds its own rig, so progress, review grades and telemetry start empty and the tests
// do not depend on their order.
class PathSessionTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pathsOpenInOrderAndFinishedOnesReplay()
    {
        PathSessionRig rig;
        PathSessionScreen *screen = rig.open(kSessionSet, 3);
        QCOMPARE(screen->message(), QStringLiteral("Finish path 1 first — the paths open in order."));
        QVERIFY(screen->messageView());
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Paths"));
        // Being turned away must leave no trace: the entry still equals a default one.
        QVERIFY(rig.progress.progressFor(kSessionSet + QStringLiteral(":3")) == PathProgress{});

        // Paths 1 and 2 stay unfinished here. A completion stored for path 3 itself is enough to
        // open it.
        runWithin(rig.progress.complete(kSessionSet + QStringLiteral(":3"), 4, 7), 5s);
        screen = rig.open(kSessionSet, 3);
        QVERIFY(screen->message().isEmpty());
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Path 3 · The Decrees and Creation"));
        // The replay starts from zero and does not take over the result stored just above.
        QCOMPARE(screen->position(), 0);
        QCOMPARE(screen->correct(), 0);
        QVERIFY(screen->quiz());
    }

    void leavingMidwayResumesAtTheNextQuestion()
    {
        PathSessionRig rig;
        PathSessionScreen *screen = rig.open(kSessionSet, 1);
        // Three questions, the hand confession's question and the board close the first path.
        const qsizetype total = screen->questions().size();
        QCOMPARE(total, 5);
        QCOMPARE(screen->counterText(), QStringLiteral("Question 1 of 5"));
        QCOMPARE(screen->kindLabel(), QStringLiteral("CATECHISM"));
        QCOMPARE(screen->progressRow()->count(), 5);
        // The total is stored on opening, before any answer, and the write is asynchronous.
        QTRY_COMPARE(rig.progress.progressFor(kSessionSet + QStringLiteral(":1")).total, 5);
        QCOMPARE(rig.telemetry.today().pathsStarted, 1);
        rig.answer(true);
        rig.answer(false);
        PathProgress stored = rig.progress.progressFor(kSessionSet + QStringLiteral(":1"));
        // A wrong answer moves on as well: two answers give question 2, of which one was right.
        QCOMPARE(stored.question, 2);
        QCOMPARE(stored.correct, 1);
        // Each answer is graded under its card and reported by its kind.
        QCOMPARE(rig.review.stateOf(QStringLiteral("catechism:westminster-shorter-catechism:wsc-1"))->box, 2);
        // A first right answer leaves the card in box 2, a wrong one in box 1.
        QCOMPARE(rig.review.stateOf(QStringLiteral("catechism:westminster-shorter-catechism:wsc-2"))->box, 1);
        QCOMPARE(rig.telemetry.today().pathAnswers.value(QStringLiteral("catechism")), 2);
        QCOMPARE(rig.telemetry.today().pathRight.value(QStringLiteral("catechism")), 1);

        screen = rig.open(kSessionSet, 1);
        QCOMPARE(screen->position(), 2);
        QCOMPARE(screen->correct(), 1);
        // The counter starts at one and the position at zero, so position 2 reads as question 3.
        QCOMPARE(screen->counterText(), QStringLiteral("Question 3 of 5"));
        rig.answer(true); // catechism 3
        QCOMPARE(screen->kindLabel(), QStringLiteral("CREED & CONFESSION"));
        rig.answer(true);
        QCOMPARE(rig.telemetry.today().pathAnswers.value(QStringLiteral("confession")), 1);
        QVERIFY(rig.review.stateOf(screen->questions()[3].id()));
        // The board: skipping grades it wrong and never enters the review store.
        QCOMPARE(screen->kindLabel(), QStringLiteral("INTERPRETIVE ANALYSIS"));
        QVERIFY(screen->analysisView());
        QCOMPARE(screen->analysisView()->button()->label(), QStringLiteral("Skip this board"));
        QCOMPARE(rig.board->link(), screen->questions().last().link);
        tap(screen->analysisView()->button());
        QTRY_VERIFY(screen->completeView());
        QTRY_VERIFY(rig.progress.progressFor(kSessionSet + QStringLiteral(":1")).completed);
        QVERIFY(!rig.review.stateOf(QStringLiteral("paths:analysis:westminster-shorter-catechism:1")));
        // Right, wrong, right, then right on the confession makes three. The skipped board adds
        // nothing but still counts in the total of five.
        QCOMPARE(screen->correct(), 3);
        QCOMPARE(rig.telemetry.today().pathRight.value(QStringLiteral("analysis")), 0);
        QCOMPARE(rig.telemetry.today().pathsCompleted, 1);
        // Banking happens once, on completion, and not for each answer.
        QCOMPARE(rig.banked, QStringList{"paths:westminster-shorter-catechism:1"});
        QVERIFY(screen->completeView()->texts().contains(QStringLiteral("3 of 5 right on the first try")));
    }

    void solvingTheBoardCountsRightAndTheNextPathReplacesTheSession()
    {
        PathSessionRig rig;
        PathSessionScreen *screen = rig.open(kSessionSet, 1);
        // Stops with the last question, the board, still open. Every earlier answer is wrong, so
        // the final score of 1 can only come from solving it.
        while (screen->position() + 1 < screen->questions().size())
            rig.answer(false);
        QVERIFY(screen->analysisView());
        QCOMPARE(screen->analysisView()->button()->label(), QStringLiteral("Skip this board"));
        screen->resize(1280, 800);
        QVERIFY(waitUntilSettled(*screen));
        QVERIFY(saveSettledShot(*screen, QStringLiteral("path-session-analysis-1280x800.png")));
        rig.board->solve();
        QVERIFY(screen->analysisView()->isSolved());
        PathActionButton *next = screen->analysisView()->button();
        QCOMPARE(next->label(), QStringLiteral("Continue"));
        QCOMPARE(next->fill(), QColor::fromRgba(0xFF34C759));
        // The tap is a pointer event, so the button must really be visible first.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(next), 15000);
        tap(next);
        QTRY_VERIFY(screen->completeView());
        QCOMPARE(screen->correct(), 1);
        QTRY_VERIFY(rig.progress.progressFor(kSessionSet + QStringLiteral(":1")).completed);
        // The day was banked here: one celebration.
        QTRY_COMPARE(rig.celebrated, 1);

        PathCompleteView *complete = screen->completeView();
        QCOMPARE(complete->texts().mid(0, 3), (QStringList{"Path 1 complete", "Man’s Chief End", "1 of 5 right on the first try"}));
        QVERIFY(complete->nextCard());
        QVERIFY(complete->texts().contains(QStringLiteral("Unlocked · path 2")));
        QVERIFY(complete->texts().contains(QStringLiteral("Q. 4–6 · 3 questions from the catechism")));
        QVERIFY(complete->texts().contains(QStringLiteral("Anything you missed comes back in Review until it sticks.")));
        QCOMPARE(complete->primaryButton()->label(), QStringLiteral("Start path 2"));
        QCOMPARE(complete->backButton()->label(), QStringLiteral("Back to Paths"));
        // Stands in for the running session in the router's history. If the next path were pushed
        // on top instead of replacing it, the pop below would land on path 1 and not on the list.
        rig.router->push(QStringLiteral("/paths/westminster-shorter-catechism/1"));
        tap(complete->primaryButton());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/paths/westminster-shorter-catechism/2"));
        rig.router->pop();
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/paths"));

        // A replay the same day completes again without a second celebration.
        screen = rig.open(kSessionSet, 1);
        QCOMPARE(screen->position(), 0);
        rig.finish();
        // The second completion calls the streak again and gets false for the same date. Waiting
        // for that call first makes the unchanged celebration count meaningful.
        QTRY_COMPARE(rig.banked.size(), 2);
        QCOMPARE(rig.celebrated, 1);
        QCOMPARE(rig.progress.progressFor(kSessionSet + QStringLiteral(":1")).runs, 2);
    }

    void theLastPathHasNoNextCard()
    {
        PathSessionRig rig;
        PathSessionScreen *screen = rig.open(QStringLiteral("hand-confession"), 1);
        // One chapter of four sections: one path, the last; the textless section asks nothing.
        QCOMPARE(screen->title(), QStringLiteral("Path 1 · HC 1"));
        // Three sections with text give three questions, and the renamed copy of the confession
        // and the board add one each.
        QCOMPARE(screen->questions().size(), 5);
        rig.finish();
        QTRY_VERIFY(screen->completeView());
        QVERIFY(!screen->completeView()->nextCard());
        QCOMPARE(screen->completeView()->primaryButton()->label(), QStringLiteral("Back to Paths"));
        // One way back, not two buttons that read the same.
        QVERIFY(!screen->completeView()->backButton());
        QCOMPARE(screen->completeView()->texts().count(QStringLiteral("Back to Paths")), 1);
        tap(screen->completeView()->primaryButton());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/paths"));
    }

    void pathsThatCannotBePlayed()
    {
        PathSessionRig rig;
        for (const char *setId : {"../x", "Westminster", "a--b", ""}) {
            PathSessionScreen *screen = rig.open(QString::fromLatin1(setId), 1);
            QCOMPARE(screen->message(), QStringLiteral("This path could not be built."));
            QCOMPARE(screen->messageView()->message(), QStringLiteral("This path could not be built."));
        }
        // The ids are refused before the loader is asked, so an id such as "../x" never gets as
        // far as a document lookup.
        QVERIFY(rig.loaded.isEmpty());
        QVERIFY(rig.progress.entries().isEmpty());
        // A safe id the library does not hold, and a number past the last path.
        QCOMPARE(rig.open(QStringLiteral("no-such-set"), 1)->message(), QStringLiteral("This path could not be built."));
        QCOMPARE(rig.open(kSessionSet, 13)->message(), QStringLiteral("This path could not be built."));

        ConfessionDocument textless = rig.documents.value(QStringLiteral("hand-confession"));
        textless.meta.id = QStringLiteral("textless");
        for (ConfessionSection &section : textless.chapters.first().sections) {
            section.text.clear();
            // Without proof texts the path has no verses, so the board has nothing to ask about
            // either.
            section.proofTexts.clear();
        }
        rig.documents.insert(QStringLiteral("textless"), textless);
        // A path without verses may draw its confession question from any section that has a card,
        // so the default confession has to go for the path to end up empty.
        rig.documents.remove(QStringLiteral("westminster-confession"));
        PathSessionScreen *screen = rig.open(QStringLiteral("textless"), 1);
        QCOMPARE(screen->message(), QStringLiteral("Nothing to ask on this path yet — its sections carry no text to quiz."));
        // The path itself could be built, so its title shows even though it has no questions,
        // unlike the cases above that fall back to a bare message.
        QCOMPARE(screen->topRow()->title(), QStringLiteral("Path 1 · HC 1"));
        QVERIFY(rig.progress.entries().isEmpty());
        // A path with nothing to ask does not count as started.
        QCOMPARE(rig.telemetry.today().pathsStarted, 0);
        QVERIFY(!isSafePathSetId(QStringLiteral("x/../y")));
        QVERIFY(isSafePathSetId(QStringLiteral("second-helvetic-1566")));
    }

    // Whatever the reader reads, the session reads its verses from a text that is here.
    void theSourcesFollowTheReader_data() { addReadingTranslationRows(); }
    void theSourcesFollowTheReader()
    {
        QFETCH(QString, reading);
        QFETCH(bool, downloaded);
        QFETCH(QString, analysed);
        ReadingTranslationData data(reading, downloaded);
        PathSessionRig rig;
        TranslationStore translations;
        rig.translations = &translations;
        // Without the rig's placeholder topic the session must find topics itself, which the last
        // check confirms.
        rig.topics.reset();
        runWithin(translations.setTranslationId(reading), 5s);
        // The refused id keeps a path from being built. The sources come from the screen's
        // dependencies, so they can be read all the same.
        const PathQuestionSources sources = rig.open(QStringLiteral("../x"), 1)->_sources();
        QCOMPARE(sources.translationId, analysed);
        QVERIFY(sources.verseText);
        const QString verse =
            runWithin(sources.verseText({.bookId = QStringLiteral("romans"), .chapter = 3, .verse = 23}), 30s);
        // Case is ignored because the opening word may be capitalized differently from one
        // translation to another.
        QVERIFY2(verse.startsWith(QStringLiteral("for all have sinned"), Qt::CaseInsensitive), qPrintable(verse));
        QCOMPARE(sources.confessionId, QStringLiteral("westminster-confession"));
        QVERIFY(sources.analysisBoard);
        // The rig's unfilled port is passed through as it is and not replaced by a working one.
        QVERIFY(!sources.lexicon.isFilled());
        QVERIFY(!sources.topics.isEmpty());
    }
};

LECTORIO_TEST(PathSessionTest)
#include "path_session_test.moc"
