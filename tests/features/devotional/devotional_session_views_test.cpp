// The session's pieces: the journey checkpoints, the read card and its
// preview over hand-built steps of every kind, the step flourish as card and
// overlay, and the finish card's look ahead at tomorrow.

#include "devotional_scripture_rig.h"
#include "devotional_session_rig.h"
#include "devotional_views_fixture.h"
#include "services/devotional/progress/devotional_route_coords.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_journey_checkpoints.h"
#include "features/devotional/presentation/widgets/devotional_passage_view.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/devotional/presentation/widgets/devotional_word_study_view.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Each step's id is its position in the list, so ids stay distinct even if a kind is repeated.
QList<SessionItem> sessionItemsOf(const QList<DevotionalStepKind> &kinds)
{
    QList<SessionItem> items;
    for (int i = 0; i < kinds.size(); ++i)
        items << SessionItem{SessionItemKind::read, handStep(QString::number(i), kinds[i])};
    return items;
}

QList<int> shownVerseNumbers(const DevotionalPassageView &view)
{
    QList<int> numbers;
    for (const BibleVerseData &verse : view.shownVerses())
        numbers << verse.number;
    return numbers;
}

// A stand-in for a kind's view that a later feature registers.
struct RegisteredFakeViews {
    // Kept so that the destructor clears exactly the kinds the constructor set.
    QList<DevotionalStepKind> kinds;
    explicit RegisteredFakeViews(QList<DevotionalStepKind> registered) : kinds(std::move(registered))
    {
        // The registry outlives the test, so whatever is set here is seen by each card built until
        // the destructor runs.
        for (DevotionalStepKind kind : kinds)
            setDevotionalStepView(kind, [](const DevotionalStep &, const DevotionalStepActions &) {
                // The object name is how a test tells this widget from a real view or the preview.
                auto *view = new QWidget;
                view->setObjectName(QStringLiteral("FakeKindView"));
                return view;
            });
    }
    // Clears the kinds with an empty function. As a destructor it also runs when a failed
    // comparison returns from the test early, so the fakes do not leak into the next one.
    ~RegisteredFakeViews()
    {
        for (DevotionalStepKind kind : kinds)
            setDevotionalStepView(kind, {});
    }
};

} // namespace

// The tests build their own widgets but share process-wide state: the motion preference, the
// devotional clock, the registered step views and the one shown flourish overlay. A test that
// changes one of these has to put it back, or the tests after it see the change.
class DevotionalSessionViewsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, also after a failed one, so a test that stops
    // while motion is reduced does not freeze the animations of the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void checkpointsLightThePassedStepsAndBreatheOnTheCurrent()
    {
        const QList<SessionItem> five = sessionItemsOf({DevotionalStepKind::scripture, DevotionalStepKind::catechism,
                                                        DevotionalStepKind::wordStudy, DevotionalStepKind::hymn,
                                                        DevotionalStepKind::reflect});
        DevotionalJourneyCheckpoints strip(five, 2);
        QVERIFY(!strip.isBar());
        QCOMPARE(strip.sizeHint().height(), 38);
        for (int i = 0; i < 5; ++i) {
            // The current checkpoint counts as reached as well: with index 2, checkpoints 0, 1 and
            // 2 are lit, and only 2 breathes and grows to 1.2.
            QCOMPARE(strip.isReached(i), i <= 2);
            QCOMPARE(strip.breathes(i), i == 2);
            QCOMPARE(strip.targetScale(i), i == 2 ? 1.2 : 1.0);
        }
        // Lead i joins checkpoint i to the next one, so it is full only when i is below the
        // current index: 0 and 1 are full, 2 and 3 empty.
        QCOMPARE(strip.targetLeadFill(0), 1.0);
        QCOMPARE(strip.targetLeadFill(1), 1.0);
        QCOMPARE(strip.targetLeadFill(2), 0.0);
        QCOMPARE(strip.targetLeadFill(3), 0.0);
        // The target changes at once while the shown value is animated towards it, hence the wait.
        QTRY_COMPARE(strip.shownLeadFill(1), 1.0);
        QVERIFY(strip.breathing()->isRepeating());
        QCOMPARE(strip.breathing()->duration(), std::chrono::milliseconds(1600));

        // The finish: every checkpoint lit, none enlarged, every lead full.
        strip.setState(five, 5);
        // Index 5 is one past the last of five checkpoints, so each one is reached and none is
        // current.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(strip.isReached(i));
            QVERIFY(!strip.breathes(i));
            QCOMPARE(strip.targetScale(i), 1.0);
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(strip.targetLeadFill(i), 1.0);
        // Checkpoint 2 was the enlarged one, so its shown scale has to travel back from its target
        // of 1.2.
        QTRY_COMPARE(strip.shownScale(2), 1.0);
    }

    void oneStepIsAPlainBar()
    {
        const QList<SessionItem> one = sessionItemsOf({DevotionalStepKind::scripture});
        DevotionalJourneyCheckpoints strip(one, 0);
        QVERIFY(strip.isBar());
        QCOMPARE(strip.sizeHint().height(), 6);
        // The bar holds finished steps over the number of steps: 0 of 1, then 1 of 1.
        QCOMPARE(strip.barValue(), 0.0);
        strip.setState(one, 1);
        QCOMPARE(strip.barValue(), 1.0);
        // With no steps there is nothing to divide by, and the bar stays at 0.
        QCOMPARE(DevotionalJourneyCheckpoints({}, 0).barValue(), 0.0);
    }

    void reducedMotionGlowsSteadilyAtTheMiddle()
    {
        DevotionalJourneyCheckpoints strip(sessionItemsOf({DevotionalStepKind::scripture, DevotionalStepKind::hymn}), 0);
        QVERIFY(strip.breathing()->isRepeating());
        // The strip already exists here, so this checks that a living widget follows a change of
        // the preference and does not just read it when built.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!strip.breathing()->isAnimating());
        // The breathing value rests at the middle of its range, so the glow stays visible without
        // moving.
        QCOMPARE(strip.breathing()->value(), 0.5);
        // Created while motion is reduced: steady from the start.
        DevotionalJourneyCheckpoints still(sessionItemsOf({DevotionalStepKind::scripture, DevotionalStepKind::hymn}), 0);
        QCOMPARE(still.breathing()->value(), 0.5);
        QCOMPARE(still.shownLeadFill(0), 0.0);
        MotionPreference::instance().setAnimationsDisabled(false);
        // The strip that was stopped starts breathing again by itself when motion returns.
        QVERIFY(strip.breathing()->isRepeating());
    }

    void theReadCardPicksTheViewOfTheStepsKind()
    {
        DevotionalScriptureRig rig;
        // Makes sure first that Romans 8 can be read, so that a failure further down points at the
        // card and not at the Bible data.
        QVERIFY(!runToEnd(BibleJsonService::instance().getChapterVerses(QStringLiteral("romans"), 8,
                                                                        QStringLiteral("kjv")))
                     .isEmpty());
        // A scripture route without a usable chapter shows the preview.
        for (const QString &route : {QStringLiteral("/bible?book=romans"), QStringLiteral("/bible?book=romans&chapter=x")}) {
            DevotionalReadCard card(rig.services(), handStep(QStringLiteral("s"), DevotionalStepKind::scripture, route),
                                    {});
            // The first route has no chapter and the second one that is not a number; both must
            // give the preview and no passage view.
            QVERIFY2(card.preview() && !card.kindView(), qPrintable(route));
        }
        // The verse parameter may be one verse or a range. "12-15" expands to four numbers, and
        // with "12-x" the unreadable end is dropped and verse 12 remains.
        const QList<std::pair<QString, QList<int>>> focus{{QStringLiteral("12"), {12}},
                                                          {QStringLiteral("12-15"), {12, 13, 14, 15}},
                                                          {QStringLiteral("12-x"), {12}}};
        for (const auto &[verse, numbers] : focus) {
            DevotionalReadCard card(rig.services(),
                                    handStep(QStringLiteral("s"), DevotionalStepKind::scripture,
                                             QStringLiteral("/bible?book=romans&chapter=8&verse=") + verse),
                                    {});
            auto *passage = qobject_cast<DevotionalPassageView *>(card.kindView());
            QVERIFY(passage);
            // The view is there at once but its verses arrive later, so the numbers are waited
            // for.
            QTRY_COMPARE(shownVerseNumbers(*passage), numbers);
            QVERIFY(card.shownTag().isEmpty());
        }
        // Without a verse parameter the range is the default one, meaning no focus.
        QCOMPARE(devotionalScriptureFocusOf(QStringLiteral("/bible?book=romans&chapter=8")), DevotionalFocusRange{});

        DevotionalReadCard range(rig.services(),
                                 handStep(QStringLiteral("w"), DevotionalStepKind::wordStudy,
                                          QStringLiteral("/bible?book=john&chapter=3&verse=16-20")),
                                 {});
        // A word study is tied to a single verse: 16-20 falls back to the preview, 16 alone gets
        // the word study view.
        QVERIFY(range.preview());
        DevotionalReadCard word(rig.services(),
                                handStep(QStringLiteral("w"), DevotionalStepKind::wordStudy,
                                         QStringLiteral("/bible?book=john&chapter=3&verse=16")),
                                {});
        QVERIFY(qobject_cast<DevotionalWordStudyView *>(word.kindView()));
        QCOMPARE(word.shownTag(), QStringLiteral("READ"));
    }

    void cardHeadersTagQuizzesAndLeaveHymnsBare()
    {
        // Must live until the end of the test, because each card looks up its kind's view while it
        // is being built. The letter kind is deliberately not in this list.
        const RegisteredFakeViews fakes({DevotionalStepKind::topicQuiz, DevotionalStepKind::lexiconQuiz,
                                         DevotionalStepKind::confession, DevotionalStepKind::catechism,
                                         DevotionalStepKind::hymn});
        const QList<std::pair<DevotionalStepKind, QString>> tags{{DevotionalStepKind::topicQuiz, "QUIZ"},
                                                                 {DevotionalStepKind::lexiconQuiz, "QUIZ"},
                                                                 {DevotionalStepKind::confession, "QUIZ"},
                                                                 {DevotionalStepKind::catechism, "READ"},
                                                                 {DevotionalStepKind::hymn, ""}};
        for (const auto &[kind, tag] : tags) {
            // Empty services are enough here, since the fake views use neither the step nor its
            // actions.
            DevotionalReadCard card({}, handStep(QStringLiteral("k"), kind, QStringLiteral("/x")), {});
            QVERIFY(card.kindView());
            QCOMPARE(card.kindView()->objectName(), QStringLiteral("FakeKindView"));
            QCOMPARE(card.shownTag(), tag);
        }
        DevotionalStep titled = handStep(QStringLiteral("t"), DevotionalStepKind::topicQuiz);
        QCOMPARE(DevotionalReadCard::headerLabel(titled), QStringLiteral("t · Tool t"));
        // Without a tool label the title stands alone, with no separator left behind.
        titled.toolLabel.clear();
        QCOMPARE(DevotionalReadCard::headerLabel(titled), QStringLiteral("t"));
        // Without a registered view a kind shows the preview.
        DevotionalReadCard letter({}, handStep(QStringLiteral("l"), DevotionalStepKind::letter), {});
        QVERIFY(letter.preview());
    }

    void thePreviewSummarisesTheStep()
    {
        DevotionalStep reflect = handStep(QStringLiteral("Reflect"), DevotionalStepKind::reflect);
        DevotionalReadCard bare({}, reflect, {});
        QVERIFY(bare.preview());
        QCOMPARE(bare.preview()->texts(), (QStringList{"READ & Write", "Reflect", "Tool Reflect"}));
        // No open action was passed, so there is no button and its text is missing from the list
        // above.
        QVERIFY(!bare.preview()->openButton());

        reflect.body = QStringLiteral("Write one line about today's reading.");
        int opened = 0;
        DevotionalReadPreview full(reflect, [&opened] { ++opened; });
        // A body adds its own line and an open action adds the button's text, in this order after
        // the three fixed lines.
        QCOMPARE(full.texts(), (QStringList{"READ & Write", "Reflect", "Tool Reflect",
                                            "Write one line about today's reading.", "Open in app"}));
        full.resize(420, 600);
        full.show();
        // The click is sent to a real widget, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&full));
        QTest::mouseClick(full.openButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);
    }

    void theFlourishCountsUpToTheNewStreak()
    {
        // The arguments are the steps done, the streak and the steps of the day. Both counts start
        // one lower and rise with the progress: streak 0 to 1, tally 0/8 to 1/8.
        DevotionalFlourishContent first(DevotionalFlourishCounts::of(1, 1, 8));
        QCOMPARE(first.shownStreak(), 0);
        QCOMPARE(first.tallyText(), QStringLiteral("0/8 today"));
        first.setProgress(1);
        QCOMPARE(first.shownStreak(), 1);
        QCOMPARE(first.streakLine(), QStringLiteral("1 day streak"));
        QCOMPARE(first.tallyText(), QStringLiteral("1/8 today"));
        // With no step done the count would start at -1; it is held at 0 for the whole run.
        DevotionalFlourishContent none(DevotionalFlourishCounts::of(0, 4, 3));
        for (double progress : {0.0, 0.5, 1.0}) {
            none.setProgress(progress);
            QCOMPARE(none.shownDone(), 0);
        }
        QCOMPARE(none.streakLine(), QStringLiteral("4 day streak"));
        // A phase maps its own part of the run to 0 to 1. Here 0.1 lies before the start at 0.3
        // and gives 0, while 0.9 lies after the end at 0.78 and gives 1.
        QCOMPARE(devotionalFlourishPhase(0.1, 0.3, 0.78, QEasingCurve::OutCubic), 0.0);
        QCOMPARE(devotionalFlourishPhase(0.9, 0.3, 0.78, QEasingCurve::OutCubic), 1.0);
    }

    void theFlourishCardReportsItsEndAlsoWithoutMotion()
    {
        // Set before the card is built, because the content takes its final state from the start.
        MotionPreference::instance().setAnimationsDisabled(true);
        int done = 0;
        DevotionalStepFlourishCard card(DevotionalFlourishCounts::of(2, 5, 3), [&done] { ++done; });
        QCOMPARE(card.content()->progress(), 1.0);
        QCOMPARE(card.content()->scale(), 1.0);
        QCOMPARE(card.controller()->duration(), std::chrono::milliseconds(1250));
        // The content stands still, but the controller still runs its 1250 ms. It serves as the
        // card's display time, and the callback comes only at its end, so an immediate jump to the
        // end would hide the card at once.
        QVERIFY(card.controller()->isAnimating());
        QCOMPARE(done, 0);
        QTRY_COMPARE_WITH_TIMEOUT(done, 1, 4000);
        QVERIFY(card.isFinished());
    }

    void aSecondFlourishOverlayReplacesTheFirst()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        showDevotionalStepFlourish(&window, 1, 1, 3);
        // The guarded pointer turns null when the overlay is deleted, which is how the test sees
        // it go without touching freed memory.
        QPointer<DevotionalStepFlourishView> first = shownDevotionalStepFlourish();
        QVERIFY(first);
        // The overlay covers the whole window, so clicks have to pass through to what lies
        // beneath.
        QVERIFY(first->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(first->geometry(), window.rect());
        showDevotionalStepFlourish(&window, 2, 1, 3);
        QPointer<DevotionalStepFlourishView> second = shownDevotionalStepFlourish();
        QVERIFY(second && second != first);
        // The first overlay goes away through the event loop, so for a moment both exist, though
        // the accessor already returns the second.
        QTRY_VERIFY(!first);
        QCOMPARE(second->controller()->duration(), std::chrono::milliseconds(1650));
        // It removes itself when it has faded out.
        QTRY_VERIFY_WITH_TIMEOUT(!second, 5000);
        QVERIFY(!shownDevotionalStepFlourish());
        // Without a window to cover, the call does nothing.
        showDevotionalStepFlourish(nullptr, 1, 1, 1);
        QVERIFY(!shownDevotionalStepFlourish());
    }

    void tomorrowIsTheNextCalendarDate()
    {
        // The first hour after the autumn clock change: 24 hours on would still be today.
        setDevotionalProcessClock([] { return QDateTime(QDate(2026, 10, 25), QTime(0, 30)); });
        // Where clocks go back that night the day has 25 hours, so 00:30 plus 24 hours is 23:30 on
        // the same 25 October. Adding a day to the date gives the 26th.
        QCOMPARE(DevotionalFinishCard::tomorrowKey(), QStringLiteral("2026-10-26"));
        setDevotionalProcessClock([] { return QDateTime(QDate(2026, 12, 31), QTime(23, 59)); });
        // One minute before midnight on the last day of the year, day, month and year all have to
        // roll over.
        QCOMPARE(DevotionalFinishCard::tomorrowKey(), QStringLiteral("2027-01-01"));
        setDevotionalProcessClock({});
        // A catechism step alone gives no label for tomorrow.
        QCOMPARE(devotionalTomorrowLabel({handStep(QStringLiteral("c"), DevotionalStepKind::catechism)}), std::nullopt);
        DevotionalStep scripture = handStep(QStringLiteral("s"), DevotionalStepKind::scripture);
        scripture.toolLabel = QStringLiteral("John 4");
        // The catechism step in front is passed over, and the label is the tool label of the
        // scripture step behind it.
        QCOMPARE(devotionalTomorrowLabel({handStep(QStringLiteral("c"), DevotionalStepKind::catechism), scripture}),
                 std::optional<QString>(QStringLiteral("John 4")));
    }
};

LECTORIO_TEST(DevotionalSessionViewsTest)

#include "devotional_session_views_test.moc"
