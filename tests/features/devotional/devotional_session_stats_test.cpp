/*
 * Checks three pieces of devotional logic on plain values, without widgets: the count of scripture
 * days and active days in a window ending near today, the single pending review trigger, and the
 * look-up of a quiz behind a step. The statistics tests build a map from day key to step ids, with
 * keys and window both measured from one fixed clock. The review tests feed counts to a small
 * state holder whose result depends on the order of the calls.
 */
#include "features/devotional/application/devotional_kind_stats.h"
#include "features/devotional/application/devotional_review_moments.h"
#include "features/devotional/application/devotional_session.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

using DayStepIds = QMap<QString, QStringList>;

// A fixed time keeps day keys and window together, so the results do not depend on the day the
// test runs.
const QDateTime kStatsNow(QDate(2026, 6, 15), QTime(9, 30));

// Negative offsets lie in the past: -29 gives the key of 17 May 2026, -30 that of 16 May.
QString statsDayKey(int offset)
{
    return devotionalDateKey(kStatsNow.date().addDays(offset));
}

SessionItem sessionItem(SessionItemKind kind, const QString &id)
{
    SessionItem item;
    item.kind = kind;
    item.step.id = id;
    return item;
}

} // namespace

class DevotionalSessionStatsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindStatsCountTheWindowsActiveAndScriptureDays()
    {
        // 40 days back from today: the 25 most recent hold steps, 20 of them a scripture id.
        QMap<QString, QStringList> ids;
        for (int offset = 0; offset < 40; ++offset) {
            // Odd offsets carry a level suffix and even ones do not, so the 20 scripture days
            // count only if the part before the tilde is compared.
            if (offset < 25)
                ids[statsDayKey(-offset)] = offset < 20
                                                ? QStringList{offset % 2 ? "scripture~L5" : "scripture", "reflect~L5"}
                                                : QStringList{"practice-vocab~L4"};
            else
                ids[statsDayKey(-offset)] = QStringList{"scripture"};
        }
        // Days 25 to 29 are inside the window but empty: not active.
        for (int offset = 25; offset < 30; ++offset)
            ids[statsDayKey(-offset)] = QStringList{};
        const QList<DevotionalKindStat> stats = devotionalKindStats(ids, kStatsNow);
        QCOMPARE(stats.size(), 1);
        QCOMPARE(stats.first().label, QStringLiteral("Scripture"));
        QCOMPARE(stats.first().icon, QStringLiteral("menu_book_outlined"));
        // Offsets 30 to 39 still hold a scripture step, so a window longer than 30 days would
        // raise both counts.
        QCOMPARE(stats.first().days, 20);
        QCOMPARE(stats.first().activeDays, 25);
    }

    void kindStatsEdges_data()
    {
        QTest::addColumn<DayStepIds>("ids");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("activeDays");
        QTest::newRow("nothing") << DayStepIds{} << 0 << 0;
        QTest::newRow("an empty set is no active day") << DayStepIds{{statsDayKey(0), {}}} << 0 << 0;
        QTest::newRow("practice only is active, not scripture")
            << DayStepIds{{statsDayKey(-3), {"practice-vocab~L4"}}} << 0 << 1;
        // Today and the 29 days before it make 30 days; offset -30 is just outside.
        QTest::newRow("the window's first day counts, the day before not")
            << DayStepIds{{statsDayKey(-29), {"scripture"}}, {statsDayKey(-30), {"scripture"}}} << 1 << 1;
        QTest::newRow("a day after today still counts") << DayStepIds{{statsDayKey(2), {"scripture~L2"}}} << 1 << 1;
        // Both ids make the day active, yet neither equals "scripture" before a tilde; a prefix
        // match would wrongly count the first.
        QTest::newRow("a lookalike base id is another kind")
            << DayStepIds{{statsDayKey(0), {"scripture-extra", "paths:trivia"}}} << 0 << 1;
    }
    void kindStatsEdges()
    {
        QFETCH(DayStepIds, ids);
        QFETCH(int, days);
        QFETCH(int, activeDays);
        const QList<DevotionalKindStat> stats = devotionalKindStats(ids, kStatsNow);
        QCOMPARE(stats.size(), 1);
        QCOMPARE(stats.first().days, days);
        QCOMPARE(stats.first().activeDays, activeDays);
    }

    void halfwayNeedsAtLeastTwoStepsAndIsSetOnce()
    {
        // The loop reports 1, 2 and 3 of 3 steps. Half of 3 rounds down to 1, too few for a
        // halfway moment, while 4 steps reach theirs at the second.
        DevotionalReviewMoments three;
        for (int done = 0; done < 3; ++done)
            three.stepBanked(done + 1, done, 3);
        QCOMPARE(three.pending(), std::nullopt);

        DevotionalReviewMoments four;
        four.stepBanked(1, 0, 4);
        QCOMPARE(four.pending(), std::nullopt);
        four.stepBanked(2, 1, 4);
        QCOMPARE(four.pending(), AppReviewTrigger::devotionalHalfway);

        DevotionalReviewMoments late;
        // The count before this step was already 2 of 4, so the halfway point was passed earlier
        // and is not reported late.
        late.stepBanked(3, 2, 4);
        QCOMPARE(late.pending(), std::nullopt);

        // A pending flourish is not replaced by the halfway moment.
        DevotionalReviewMoments kept;
        kept.flourishDismissed();
        kept.stepBanked(2, 1, 4);
        QCOMPARE(kept.pending(), AppReviewTrigger::devotionalStreakFlourish);
    }

    void takeHandsOutThePendingTriggerOnlyWhenEligible()
    {
        DevotionalReviewMoments moments;
        moments.flourishDismissed();
        // An ineligible call leaves the trigger waiting for a later one.
        QCOMPARE(moments.take(false, 10), std::nullopt);
        QCOMPARE(moments.pending(), AppReviewTrigger::devotionalStreakFlourish);
        // An eligible call uses the trigger up even when the count of 2 is too low to hand it out,
        // which is why the next call with 10 finds nothing. A count of 3 is enough, as the last
        // case shows.
        QCOMPARE(moments.take(true, 2), std::nullopt);
        QCOMPARE(moments.pending(), std::nullopt);
        QCOMPARE(moments.take(true, 10), std::nullopt);

        moments.stepBanked(2, 1, 4);
        // The flourish replaces a waiting halfway moment, so it wins whichever of the two comes
        // first.
        moments.flourishDismissed();
        QCOMPARE(moments.take(true, 3), AppReviewTrigger::devotionalStreakFlourish);
        QCOMPARE(moments.pending(), std::nullopt);
    }

    void aStepHasAQuizOnlyWhenTheNextItemIsOne()
    {
        const QList<SessionItem> reads = {sessionItem(SessionItemKind::read, "scripture~L5"),
                                          sessionItem(SessionItemKind::read, "synthesis~L5")};
        QVERIFY(!devotionalStepHasQuiz(reads, "scripture~L5"));
        // The last item has no successor, so the look-up must stop at the end of the list.
        QVERIFY(!devotionalStepHasQuiz(reads, "synthesis~L5"));
        QVERIFY(!devotionalStepHasQuiz(reads, "missing"));
        const QList<SessionItem> quizzed = {sessionItem(SessionItemKind::read, "scripture"),
                                            sessionItem(SessionItemKind::quiz, "scripture")};
        QVERIFY(devotionalStepHasQuiz(quizzed, "scripture"));
        QVERIFY(!devotionalStepHasQuiz({}, "scripture"));
    }
};

LECTORIO_TEST(DevotionalSessionStatsTest)
#include "devotional_session_stats_test.moc"
