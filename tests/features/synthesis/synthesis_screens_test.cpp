/*
 * Drives the synthesis widgets from load to solved board, with a SynthesisRig joining a local
 * backend, a streak store and a real window. Most tests host a screen or step view there, wait for
 * its game, solve it with mouse clicks and read back the steps, snack bar, flourish and number of
 * AI calls. The loader is one instance for the whole process and keeps finished loads, so the rig
 * clears it on entry and exit, while inside one test a second load of the same verse must cost no
 * further call. The staggered reveal of the streaming board is tested without the rig, on a clock
 * moved by hand.
 */
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/devotional/devotional_store_fixture.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/paths/presentation/widgets/path_analysis_question_view.h"
#include "features/synthesis/application/devotional_synthesis_loader.h"
#include "features/synthesis/presentation/screens/devotional_synthesis_screen.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_streaming_board.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"
#include "features/synthesis/presentation/widgets/synthesis_game_parts.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "services/devotional/progress/devotional_step.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "services/session/supabase_config.h"
#include "support/analysis_backend_rig.h"
#include "support/booted_window.h"
#include "support/kit_fixtures.h"
#include "support/manual_animation_clock.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"
#include "synthesis_samples.h"
#include "theme/app_colors.h"

#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Names one single verse, which the step view insists on; a range or a missing verse ends in its
// retry body.
const QString kJohn316Route = QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=2");

// One route is enough, since the tests construct the screens themselves and never navigate to
// them.
Router::Config homeOnly()
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home"))};
    return config;
}

// Collects labels at any depth. isHidden() reads the label's own state, so one that is not itself
// hidden still counts inside a hidden ancestor. Callers look for a text with contains() and do not
// rely on its position.
QStringList textsIn(const QWidget *root)
{
    QStringList texts;
    for (const KitText *text : root->findChildren<KitText *>())
        if (!text->isHidden())
            texts << text->text();
    return texts;
}

// Each sense gets its own colour by taps: the board is solved.
void solve(DevotionalSynthesisGame &game)
{
    for (const DevotionalSenseItem &sense : game.model().senses()) {
        // Two clicks per sense, swatch first and row second: the colour has to be picked before
        // the row can take it. The colour comes from the sense key, so "literal" leads to the
        // swatch of interpretiveSenseColor("literal") and then to the row "literal".
        SynthesisPaletteSwatch *swatch = game.swatchOf(interpretiveSenseColor(sense.key));
        QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
        SynthesisLabelRow *row = game.rowOf(sense.key);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    }
}

// A window of 1280 × 800 over the local backend with a streak store of 15 June 2026.
struct SynthesisRig {
    // Declared first because the address below reads this server's URL during initialisation, and
    // members are built in declaration order and destroyed in reverse.
    AnalysisRig backend;
    // The program counts the account server as set up by its address.
    const ScopedEnv address{"SUPABASE_URL", backend.server().url().toString().toUtf8()};
    DevotionalStoreFixture f;
    // Null until the constructor body fills it. It is destroyed before the store fixture declared
    // above, from which it takes its keys and clock.
    std::unique_ptr<DevotionalStreakStore> streak;
    Router router{homeOnly()};
    // Owns the hosted widgets as children. Being declared after the streak store and the router,
    // it is destroyed before them, so no screen outlives the objects it was given.
    QWidget window;
    QVBoxLayout *column;
    // Read through translationId() whenever that callable runs, so a test that wants another
    // translation sets this before it hosts a view.
    QString translation = QStringLiteral("kjv");
    // The widget now in the column, null until the first host() call.
    QWidget *shown = nullptr;

    explicit SynthesisRig(QSize size = {1280, 800})
    {
        // A result kept from an earlier test would let a load finish without a request and upset
        // the aiCalls() counts.
        DevotionalSynthesisLoader::instance().clear();
        DevotionalSynthesisLoader::instance().readTextFrom(BibleJsonService::instance());
        // The analyses answer only a signed-in user.
        backend.signIn();
        streak = std::make_unique<DevotionalStreakStore>(f.keys(), f.clock());
        // Run to its end here, so that a test can read or set steps as soon as the rig exists.
        runToEnd(streak->initialize());
        window.resize(size);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::scaffold());
        window.setPalette(palette);
        // Without this the window would not paint the palette's Window colour itself, and the
        // saved screenshots would lack the scaffold background.
        window.setAutoFillBackground(true);
        column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // Shown before anything is hosted, so that later widgets are laid out in a live window and
        // have a real size for clicks at their centre.
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    ~SynthesisRig()
    {
        // The flourish is looked up by a free function and not through the rig, so one left open
        // could be mistaken for the next test's own.
        dismissDevotionalStepFlourish();
        DevotionalSynthesisLoader::instance().clear();
    }

    // Swaps the hosted widget and returns the new one with its own type. The new widget is already
    // built when the old one is deleted, because it arrives as the argument. Pointers taken from
    // the old widget, such as its game(), dangle after this call.
    template <typename W> W *host(W *widget)
    {
        delete shown;
        shown = widget;
        column->addWidget(widget);
        return widget;
    }
    // Gives a callable and not a string, so the current value of translation is read at each call.
    // It captures this and must not be called once the rig is gone.
    std::function<QString()> translationId()
    {
        return [this] { return translation; };
    }
    // Parses the location first and hands the screen the result, while view() below passes its
    // route on as text.
    DevotionalSynthesisScreen *screen(const QString &location)
    {
        return host(new DevotionalSynthesisScreen(router, {.streak = *streak, .translationId = translationId()},
                                                  devotionalSynthesisRouteOf(location)));
    }
    DevotionalSynthesisView *view(const QString &route, std::function<void()> onSolved = {})
    {
        return host(new DevotionalSynthesisView(route, std::move(onSolved), translationId()));
    }
    // Gives an empty string when no bar is shown, so QTRY_COMPARE can poll it until the message
    // arrives. The const_cast is there because this method is const and the lookup takes a
    // non-const widget.
    [[nodiscard]] QString snack() const
    {
        SnackBar *bar = SnackBar::shownOver(const_cast<QWidget *>(&window));
        return bar ? bar->message() : QString();
    }
};

} // namespace

// Slots ending in _data supply the rows for the test of the same name, which Qt Test runs once per
// row. A test that loads anything builds its own rig, so streaks, windows and call counts start
// afresh.
class SynthesisScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A part that is absent or unreadable is written as "" or -1, the fallbacks used in the test.
    // The level has no such mark: it falls back to 1, both when missing and for "abc".
    void theRouteIsReadLeniently_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("hard");
        QTest::newRow("whole") << "/devotional/synthesis?book=john&chapter=3&verse=16&level=4&hard=1" << "john" << 3
                               << 16 << 4 << true;
        QTest::newRow("a range loads its first verse") << "/devotional/synthesis?book=john&chapter=3&verse=12-14"
                                                       << "john" << 3 << 12 << 1 << false;
        QTest::newRow("a level that is no number") << "/devotional/synthesis?book=john&chapter=3&verse=1&level=abc"
                                                   << "john" << 3 << 1 << 1 << false;
        // The first row reads hard=1 as true; the word "true" is not accepted for it.
        QTest::newRow("hard true is not hard") << "/devotional/synthesis?book=john&chapter=3&verse=1&hard=true"
                                               << "john" << 3 << 1 << 1 << false;
        QTest::newRow("only a level") << "/devotional/synthesis?level=3" << "" << -1 << -1 << 3 << false;
        QTest::newRow("a chapter that is no number") << "/devotional/synthesis?book=john&chapter=x&verse=2"
                                                     << "john" << -1 << 2 << 1 << false;
    }
    void theRouteIsReadLeniently()
    {
        QFETCH(QString, location);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(int, level);
        QFETCH(bool, hard);
        const DevotionalSynthesisRoute route = devotionalSynthesisRouteOf(location);
        // The optionals are flattened to the marks used in the rows. One bad part leaves the
        // others intact: chapter=x gives no chapter, yet book "john" and verse 2 are still read.
        QCOMPARE(route.book.value_or(QString()), book);
        QCOMPARE(route.chapter.value_or(-1), chapter);
        QCOMPARE(route.verse.value_or(-1), verse);
        QCOMPARE(route.level, level);
        QCOMPARE(route.hard, hard);
    }

    void theScreenWithoutAPassageOffersRetryThatSaysTheSame()
    {
        SynthesisRig rig;
        DevotionalSynthesisScreen *screen = rig.screen(QStringLiteral("/devotional/synthesis?level=3"));
        QCOMPARE(screen->body()->objectName(), QStringLiteral("SynthesisErrorRetry"));
        QVERIFY(textsIn(screen->body()).contains(DevotionalSynthesisScreen::kUnresolved));
        auto *retry = screen->body()->findChild<QWidget *>(QStringLiteral("SynthesisRetry"));
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // The retry may replace the body, so each poll fetches it anew and checks it for null
        // before asking its name.
        QTRY_VERIFY(screen->body() && screen->body()->objectName() == QStringLiteral("SynthesisErrorRetry"));
        QVERIFY(textsIn(screen->body()).contains(DevotionalSynthesisScreen::kUnresolved));
        // Without a passage there is nothing to ask about, so neither the first try nor the retry
        // may reach the backend.
        QCOMPARE(rig.backend.aiCalls(), 0);
    }

    void aRangeLoadsItsLeadingVerse()
    {
        SynthesisRig rig;
        DevotionalSynthesisScreen *screen =
            rig.screen(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=12-14&level=abc"));
        // The game exists only after the load through the local backend has finished, hence the
        // long limit.
        QTRY_VERIFY_WITH_TIMEOUT(screen->game(), 20000);
        // The request names verse 12 alone, the first of 12-14, and level=abc does not stop the
        // load.
        QCOMPARE(rig.backend.lastAiBody()["passage_ref"], Json("John 3:12"));
        QVERIFY(textsIn(screen).contains(QStringLiteral("DRAG A COLOR TO ITS SENSE")));
    }

    // Plays one level twice on the same rig. The first solve marks the step, raises the flourish
    // and shows the snack bar. The second gets a new screen but the kept load, so it marks nothing
    // new and the call count stays at 1.
    void solvingBanksTheLevelsStepAndTheDayOnce()
    {
        SynthesisRig rig;
        DevotionalSynthesisScreen *screen =
            rig.screen(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=3"));
        QTRY_VERIFY_WITH_TIMEOUT(screen->game(), 20000);
        solve(*screen->game());
        // Level 3 puts the suffix "~L3" on the step id. Polled, because the step need not be
        // stored by the time the last click returns.
        QTRY_VERIFY(rig.streak->isStepDone(QStringLiteral("synthesis~L3")));
        QTRY_VERIFY(shownDevotionalStepFlourish());
        // Taken after the step is marked, so that done already includes it and matches the tally
        // on the flourish.
        const DevotionalLevelProgress progress = devotionalLevelProgress(*rig.streak, 3);
        // The flourish counts up to the day's numbers.
        const QPointer<DevotionalFlourishContent> content = shownDevotionalStepFlourish()->content();
        // The QPointer becomes null if the flourish is deleted during the wait, so the poll fails
        // instead of reading a dead widget.
        QTRY_VERIFY(content && content->progress() == 1.0);
        QCOMPARE(content->streakLine(), QStringLiteral("1 day streak"));
        QCOMPARE(content->tallyText(), QStringLiteral("%1/%2 today").arg(progress.done).arg(progress.total));
        QTRY_COMPARE(rig.snack(), DevotionalSynthesisScreen::kSolved);
        // Removed so that the check after the second solve cannot find this first flourish.
        dismissDevotionalStepFlourish();

        // The same step again today: the snack bar, no flourish.
        screen = rig.screen(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=3"));
        QTRY_VERIFY(screen->game());
        solve(*screen->game());
        QTRY_COMPARE(rig.snack(), DevotionalSynthesisScreen::kSolved);
        QVERIFY(!shownDevotionalStepFlourish());
        QCOMPARE(rig.backend.aiCalls(), 1);
    }

    void aLevelOneStepIsBankedUnderItsBaseId()
    {
        SynthesisRig rig;
        // Marked before the game is played, so the day already counts when the synthesis step is
        // solved.
        runToEnd(rig.streak->setStepDone(QStringLiteral("scripture")));
        DevotionalSynthesisScreen *screen = rig.screen(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16"));
        QTRY_VERIFY_WITH_TIMEOUT(screen->game(), 20000);
        solve(*screen->game());
        // The route names no level, which means level 1, and that level's step id carries no "~L"
        // suffix.
        QTRY_VERIFY(rig.streak->isStepDone(QStringLiteral("synthesis")));
        QTRY_COMPARE(rig.snack(), DevotionalSynthesisScreen::kSolved);
        // The day was banked by the scripture step already.
        QVERIFY(!shownDevotionalStepFlourish());
    }

    // The step view is stricter than the screen: 16-18 is refused here, while the screen loads the
    // first verse of a range.
    void theStepViewWithoutASingleVerseOffersRetry_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("no verse") << "/devotional/synthesis?book=john&chapter=3&level=2";
        QTest::newRow("a range") << "/devotional/synthesis?book=john&chapter=3&verse=16-18&level=2";
        QTest::newRow("not a route") << "::";
    }
    void theStepViewWithoutASingleVerseOffersRetry()
    {
        QFETCH(QString, route);
        SynthesisRig rig;
        DevotionalSynthesisView *view = rig.view(route);
        QVERIFY(textsIn(view->body()).contains(DevotionalSynthesisView::kUnresolved));
        auto *retry = view->body()->findChild<QWidget *>(QStringLiteral("SynthesisRetry"));
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        // The body is fetched again after the click, and the same message must stand there, since
        // the route has not changed.
        QTRY_VERIFY(textsIn(view->body()).contains(DevotionalSynthesisView::kUnresolved));
        QCOMPARE(rig.backend.aiCalls(), 0);
    }

    // A path's analysis question with no account server says so, and offers no sign-in and no
    // Retry that could not help.
    void theStepViewWithoutAServerSaysSoAndOffersNoRetry()
    {
        SynthesisRig rig;
        // Undoes the rig's sign-in, so two reasons for failing hold at once: no user and no
        // server. The server notice must win over the sign-in text.
        rig.backend.signOut();
        // Replaces the address set by the rig for this test. Declared after the rig, it is
        // destroyed first, so the two overrides are undone in the right order.
        const ScopedEnv address("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        DevotionalSynthesisView *view = rig.view(QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=2"));
        // The error body has the same object name with or without a Retry button, so the button's
        // absence needs its own check below.
        QTRY_VERIFY_WITH_TIMEOUT(view->body() && view->body()->objectName() == QStringLiteral("SynthesisErrorRetry"), 20000);
        const QStringList texts = textsIn(view->body());
        QVERIFY2(texts.contains(SupabaseConfig::noServerNotice()), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("Sign in to use AI analysis.")));
        QCOMPARE(view->body()->findChild<QWidget *>(QStringLiteral("SynthesisRetry")), nullptr);
        QCOMPARE(rig.backend.aiCalls(), 0);
    }

    // An empty note stands for no note widget at all. The "KJV" row shows that letter case does
    // not count as a difference.
    void theStepViewNamesAnAnalysisTranslationThatDiffers_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("note");
        QTest::newRow("kjv: no note") << "kjv" << "";
        QTest::newRow("KJV: no note") << "KJV" << "";
        QTest::newRow("asv: shown in the KJV") << "asv" << "ASV isn't available for word-level analysis — shown in KJV.";
    }
    void theStepViewNamesAnAnalysisTranslationThatDiffers()
    {
        QFETCH(QString, translation);
        QFETCH(QString, note);
        SynthesisRig rig;
        // Set before the view is built, which gets the translation through the rig's callable.
        rig.translation = translation;
        int solved = 0;
        DevotionalSynthesisView *view = rig.view(kJohn316Route, [&solved] { ++solved; });
        QTRY_VERIFY_WITH_TIMEOUT(view->game(), 20000);
        RwAnalysisTranslationNote *shownNote = view->findChild<RwAnalysisTranslationNote *>();
        // Checked in both directions: the note must exist for asv and must be absent for kjv.
        QCOMPARE(bool(shownNote), !note.isEmpty());
        if (shownNote)
            QVERIFY(textsIn(shownNote).contains(note));
        solve(*view->game());
        // Compared without waiting, so the callback has to run within the last click, and only
        // once.
        QCOMPARE(solved, 1);
    }

    void theStreamingBoardRevealsEachNewSenseAfterTheOnesBefore()
    {
        // The partial values checked below exist only while reveals are animated.
        MotionPreference::instance().setAnimationsDisabled(false);
        ManualAnimationClock clock;
        SynthesisPreview one{{{QStringLiteral("loved"), QStringLiteral("literal")}},
                             QStringLiteral("John 3:16"),
                             kJohn316Text,
                             {threeJohnSenses().first()}};
        SynthesisPreview three = one;
        three.senses = threeJohnSenses();
        three.highlights << ReferenceHighlight{QStringLiteral("only begotten Son"), QStringLiteral("typological")}
                         << ReferenceHighlight{QStringLiteral("the world"), QStringLiteral("symbolic")};
        // The three previews stand for growing stages of one stream: no sense, then literal, then
        // literal with typological and symbolic.
        SynthesisPreview none = one;
        none.senses.clear();
        none.highlights.clear();

        QWidget host;
        host.resize(600, 800);
        auto *layout = new QVBoxLayout(&host);
        auto *board = new DevotionalSynthesisStreamingBoard(none);
        layout->addWidget(board);
        host.show();
        // The heading waits for the first sense, so an empty preview must not show it.
        QVERIFY(!board->showsHeading());
        board->setPreview(one);
        QVERIFY(board->showsHeading());
        AnalysisReveal *first = board->rowOf(QStringLiteral("literal"));
        QVERIFY(first);
        clock.advance(500ms);
        QCOMPARE(first->revealed(), 1.0);

        board->setPreview(three);
        // The row must be the same object as before; a rebuilt one would begin its reveal again.
        QCOMPARE(board->rowOf(QStringLiteral("literal")), first);
        AnalysisReveal *second = board->rowOf(QStringLiteral("typological"));
        AnalysisReveal *third = board->rowOf(QStringLiteral("symbolic"));
        QVERIFY(second && third);
        // Counted from setPreview(three), the checks fall at 150, 180, 340 and 840 ms. The second
        // row is still at 0 at 150 and has started by 180; the third is still at 0 at 180 and has
        // started by 340; both are complete at 840.
        clock.advance(150ms);
        QCOMPARE(second->revealed(), 0.0);
        QCOMPARE(first->revealed(), 1.0);
        clock.advance(30ms);
        QVERIFY(second->revealed() > 0.0);
        QCOMPARE(third->revealed(), 0.0);
        clock.advance(160ms);
        QVERIFY(third->revealed() > 0.0);
        clock.advance(500ms);
        QCOMPARE(second->revealed(), 1.0);
        QCOMPARE(third->revealed(), 1.0);
        QCOMPARE(board->card()->textView() != nullptr, true);
    }

    void theStepViewStreamsThenShowsTheGame()
    {
        SynthesisRig rig;
        DevotionalSynthesisView *view = rig.view(kJohn316Route);
        QList<int> boardSenses;
        QTimer watch;
        // Samples the board while QTRY_VERIFY below runs the event loop. The null check matters
        // because the board is gone once the game appears.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (view->streamingBoard())
                boardSenses << int(view->streamingBoard()->preview().senses.size());
        });
        // An interval of 0 fires on each pass of the event loop. The load may still finish between
        // two samples, so the list can miss stages or stay empty, and the loop at the end checks
        // just an upper bound.
        watch.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(view->game(), 20000);
        watch.stop();
        QVERIFY(!view->streamingBoard());
        QCOMPARE(view->game()->model().senses().size(), 3);
        QCOMPARE(rig.backend.aiCalls(), 1);
        // Whatever the streaming board showed, it never showed more than the board holds.
        for (const int shown : std::as_const(boardSenses))
            QVERIFY(shown <= 3);
    }

    void aWarmedLoadIsJoinedAndOnceFinishedShowsTheGameAtOnce()
    {
        SynthesisRig rig;
        // warm() ends before the load it started does: the view built next has no game yet and
        // joins that load, which keeps the count at 1.
        runToEnd(DevotionalSynthesisLoader::instance().warm(QStringLiteral("john"), 3, 16, QStringLiteral("kjv"), false));
        DevotionalSynthesisView *joining = rig.view(kJohn316Route);
        QVERIFY(!joining->game());
        QTRY_VERIFY_WITH_TIMEOUT(joining->game(), 20000);
        QCOMPARE(rig.backend.aiCalls(), 1);
        DevotionalSynthesisView *later = rig.view(kJohn316Route);
        // Checked with no event loop in between, so a finished load has to give the game while the
        // view is being constructed.
        QVERIFY(later->game());
        QVERIFY(!later->streamingBoard());
        QCOMPARE(rig.backend.aiCalls(), 1);
    }

    void aPathsAnalysisQuestionPlaysTheBoardAndReportsOnce()
    {
        SynthesisRig rig;
        int done = 0;
        int solvedCalls = 0;
        // The question view calls this factory with its link and its own callback. The wrapper
        // counts each report before passing it on, so a board reporting twice would show as 2.
        const PathAnalysisBoard board = [&rig, &solvedCalls](const QString &link, std::function<void()> onSolved) -> QWidget * {
            return new DevotionalSynthesisView(link, [&solvedCalls, onSolved] {
                ++solvedCalls;
                // Passing the call on is what lets the question become solved.
                onSolved();
            }, rig.translationId());
        };
        auto *question = rig.host(new PathAnalysisQuestionView(kJohn316Route, board, [&done] { ++done; }, [] {}));
        // The question built the board through the factory, so the test has to get it back from
        // there by a cast.
        auto *view = qobject_cast<DevotionalSynthesisView *>(question->board());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->game(), 20000);
        QVERIFY(!question->isSolved());
        solve(*view->game());
        QVERIFY(question->isSolved());
        QCOMPARE(solvedCalls, 1);
        // Continue is the user's to press.
        QCOMPARE(done, 0);
    }

    void screensOfTheStreamingBoardTheGameAndTheFlourishCard()
    {
        SynthesisRig rig;
        // Keeps the first preview with exactly one sense; later previews do not overwrite it. The
        // load's callback writes to it by reference, so it is declared before the load.
        std::optional<SynthesisPreview> single;
        const DevotionalSynthesisLoad load = DevotionalSynthesisLoader::instance().load(
            QStringLiteral("john"), 3, 16, QStringLiteral("kjv"), false, [&single](const SynthesisPreview &preview) {
                if (!single && preview.senses.size() == 1)
                    single = preview;
            });
        const DevotionalSynthesisData data = finishWithin(load.get());
        QVERIFY(single);
        // The sense that streams first is also first on the finished board, so rows do not change
        // places at the end.
        QCOMPARE(single->senses.first().key, data.senses.first().key);
        auto *board = rig.host(new DevotionalSynthesisStreamingBoard(*single));
        rig.column->setContentsMargins(24, 24, 24, 24);
        QVERIFY(saveSettledShot(rig.window, QStringLiteral("synthesis-streaming-1280x800.png")));
        QVERIFY(board->showsHeading());

        // A second, narrow window of its own, since the card is pictured at 420 × 860 and the
        // rig's window is 1280 × 800.
        QWidget small;
        small.resize(420, 860);
        QPalette palette = small.palette();
        palette.setColor(QPalette::Window, AppColors::scaffold());
        small.setPalette(palette);
        small.setAutoFillBackground(true);
        auto *cardColumn = new QVBoxLayout(&small);
        // The counts 1, 1 and 8 come out as "1 day streak" and "1/8 today" once the card has
        // finished counting.
        auto *card = new DevotionalStepFlourishCard(DevotionalFlourishCounts::of(1, 1, 8), {});
        cardColumn->addWidget(card);
        small.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        QTRY_VERIFY(card->isFinished());
        QCOMPARE(card->content()->streakLine(), QStringLiteral("1 day streak"));
        QCOMPARE(card->content()->tallyText(), QStringLiteral("1/8 today"));
        QVERIFY(saveSettledShot(small, QStringLiteral("devotional-flourish-card-420x860.png")));
    }
};

// Registers the class with the shared test runner. The .moc include after it is needed because a
// Q_OBJECT class is declared in a .cpp file.
LECTORIO_TEST(SynthesisScreensTest)
#include "synthesis_screens_test.moc"
