/*
 * Exercises the streak store together with the free functions that decode its saved values, count
 * streaks and build calendar marks. Tests of the store create a fixture, hand its keys and clock
 * to a DevotionalStreakStore, drive the asynchronous calls with runToEnd and then compare the
 * getters with the stored preferences. The fixture's now and ns are shared state: changing them
 * after construction moves the store to another day or another user. The tests of the free
 * functions need no store and take a fixed date or literal text instead.
 */
#include "devotional_store_fixture.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/devotional/progress/devotional_streak_models.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Qt Test runs the private slots as test cases, and a slot named like a test plus _data fills the
// table that the test reads with QFETCH. Column names and types must therefore agree between the
// two slots of a pair.
class DevotionalStreakTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The result of setStepDone answers whether this call banked the day, not whether the step was
    // recorded. The second step returns false and still raises the day's count to 2.
    void stepsBankTheDayOnce()
    {
        DevotionalStoreFixture f;
        DevotionalStreakStore store(f.keys(), f.clock());
        QVERIFY(runToEnd(store.setStepDone(QStringLiteral("scripture"))));
        QVERIFY(store.isTodayBanked());
        QVERIFY(!runToEnd(store.setStepDone(QStringLiteral("synthesis"))));
        QCOMPARE(store.dayStepCounts().value(f.today()), 2);
        const QStringList before = store.todaySteps();
        // Repeating a step has to leave the list, the count and the banked days untouched; a plain
        // counter would reach 3 here.
        QVERIFY(!runToEnd(store.setStepDone(QStringLiteral("scripture"))));
        QCOMPARE(store.todaySteps(), before);
        QCOMPARE(store.dayStepCounts().value(f.today()), 2);
        QCOMPARE(store.bankedDays(), QStringList{f.today()});
        QCOMPARE(store.dayStepIds().value(f.today()), (QStringList{"scripture", "synthesis"}));

        // Reloading reads back what was written.
        DevotionalStreakStore again(f.keys(), f.clock());
        // A fresh store on the same preferences has nothing in memory, so these comparisons prove
        // that the first store wrote its state and did not just hold it.
        runToEnd(again.initialize());
        QCOMPARE(again.todaySteps(), before);
        QCOMPARE(again.bankedDays(), QStringList{f.today()});
    }

    void triviaAloneBanksTheDayAndTwoStepsAtOnceBankItOnce()
    {
        DevotionalStoreFixture f;
        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        // Both start before either write has finished.
        QCoro::Task<bool> first = store.setStepDone(QStringLiteral("paths:trivia"));
        // Both tasks can see a day that is not banked yet when they begin. Exactly one may report
        // that it banked the day, otherwise two celebrations could follow from one day.
        QCoro::Task<bool> second = store.setStepDone(QStringLiteral("paths:gospels"));
        QVERIFY(runToEnd(std::move(first)));
        QVERIFY(!runToEnd(std::move(second)));
        QCOMPARE(store.currentStreak(), 1);
    }

    // Passing midnight alone does not clear the steps. The old step still reads as done while the
    // new day is already unbanked, and the first step of the new day then replaces the list.
    void aNewDayStartsEmptyAtItsFirstStep()
    {
        DevotionalStoreFixture f;
        DevotionalStreakStore store(f.keys(), f.clock());
        QVERIFY(runToEnd(store.setStepDone(QStringLiteral("scripture"))));
        f.now = f.now.addDays(1);
        QVERIFY(store.isStepDone(QStringLiteral("scripture")));
        QVERIFY(!store.isTodayBanked());
        QVERIFY(runToEnd(store.setStepDone(QStringLiteral("reflect"))));
        QCOMPARE(store.todaySteps(), QStringList{"reflect"});
        QCOMPARE(store.currentStreak(), 2);
        // Replacing today's list must not lose history: yesterday keeps its count of 1, and the
        // streak of 2 consists of yesterday and today.
        QCOMPARE(store.dayStepCounts().value(f.dayKey(-1)), 1);
    }

    // Offsets are days relative to the test's now. A run may end today or yesterday, because today
    // can still be banked: {-1, -2} counts 2, while {-2} alone counts 0. With {0, -1, -3, -4}
    // counting stops at the missing -2, which leaves 2.
    void currentStreak_data()
    {
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<int>("streak");
        QTest::newRow("today and the two days before") << QList<int>{0, -1, -2} << 3;
        QTest::newRow("yesterday and the day before") << QList<int>{-1, -2} << 2;
        QTest::newRow("only the day before yesterday") << QList<int>{-2} << 0;
        QTest::newRow("a gap breaks the run") << QList<int>{0, -1, -3, -4} << 2;
        QTest::newRow("nothing") << QList<int>{} << 0;
    }
    void currentStreak()
    {
        QFETCH(QList<int>, offsets);
        QFETCH(int, streak);
        // In European time zones the clocks change on 29 March 2026, so the day before this date
        // has 23 hours. Code that stepped back by fixed 24-hour spans instead of calendar days
        // could miss a key there, depending on the machine's zone.
        const QDateTime now(QDate(2026, 3, 30), QTime(8, 0));
        QStringList days;
        for (int offset : offsets)
            days << devotionalDateKey(now.date().addDays(offset));
        QCOMPARE(devotionalCurrentStreak(days, now), streak);
    }

    void longestStreak_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<int>("longest");
        QTest::newRow("two runs") << QStringList{"2026-01-01", "2026-01-02", "2026-01-05", "2026-01-06", "2026-01-07"}
                                  << 3;
        QTest::newRow("across a clock change") << QStringList{"2026-03-28", "2026-03-29", "2026-03-30"} << 3;
        // The keys arrive newest first, and 2026 is no leap year, so 28 February is directly
        // followed by 1 March and the run is 3 long.
        QTest::newRow("across a month end, any order") << QStringList{"2026-03-01", "2026-02-28", "2026-02-27"} << 3;
        // Keys count only in the padded form that devotionalDateKey produces. "2026-6-1" gives 0
        // although a lenient parser could read it as a date.
        QTest::newRow("an unpadded key starts no run") << QStringList{"2026-6-1"} << 0;
        QTest::newRow("a key that is no date is skipped") << QStringList{"soon", "2026-06-01"} << 1;
        QTest::newRow("nothing") << QStringList{} << 0;
    }
    void longestStreak()
    {
        QFETCH(QStringList, days);
        QFETCH(int, longest);
        QCOMPARE(devotionalLongestStreak(days), longest);
    }

    void dateKeysArePaddedAndMonthsCounted()
    {
        QCOMPARE(devotionalDateKey(QDate(987, 3, 9)), QStringLiteral("0987-03-09"));
        const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
        // Two of the four keys count: 2026-05-31 lies in another month and 2026-6-2 is not padded.
        QCOMPARE(devotionalDaysBankedInMonth({"2026-06-01", "2026-06-15", "2026-05-31", "2026-6-2"}, now), 2);
    }

    // Seeds the preferences by hand with old, mistyped and outdated entries before the store
    // exists, so that initialize has to clean them up while reading.
    void loadingDropsYesterdaysTodayAndOldStepIds()
    {
        DevotionalStoreFixture f;
        PreferenceStore &prefs = f.prefs.store();
        Json ids = Json::object();
        // These two entries sit on either side of the age limit for step ids. Day -119 is kept and
        // day -120 is dropped, which makes a window of 120 days with today included.
        ids[f.dayKey(-119).toStdString()] = Json::array({"scripture"});
        ids[f.dayKey(-120).toStdString()] = Json::array({"reflect"});
        ids[f.dayKey(-1).toStdString()] = Json::array({"scripture", 7});
        prefs.setString(devotionalKeyIn("devotional_day_step_ids", f.ns), json::dump(ids));
        // Banked days have no such 120-day limit: day -400 survives the load, and just the number
        // 3 is dropped from the list because it is not a string.
        prefs.setString(devotionalKeyIn("devotional_completed_days", f.ns),
                        json::dump(Json::array({f.dayKey(-400).toStdString(), f.dayKey(-1).toStdString(), 3})));
        Json counts = Json::object();
        counts[f.today().toStdString()] = 2;
        // A fractional count is cut, not rounded: 1.8 loads as 1. The entry with a text value is
        // left out entirely.
        counts[f.dayKey(-1).toStdString()] = 1.8;
        counts["odd"] = "x";
        prefs.setString(devotionalKeyIn("devotional_day_step_counts", f.ns), json::dump(counts));
        // The saved step list carries its own date. Dated yesterday, it must not show up as
        // today's steps, and the count of 2 seeded for today is expected to be gone as well.
        Json today = Json::object();
        today["date"] = f.dayKey(-1).toStdString();
        today["ids"] = Json::array({"scripture"});
        prefs.setString(devotionalKeyIn("devotional_today_steps", f.ns), json::dump(today));

        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QVERIFY(store.todaySteps().isEmpty());
        QVERIFY(!store.dayStepCounts().contains(f.today()));
        QCOMPARE(store.dayStepCounts().value(f.dayKey(-1)), 1);
        QVERIFY(!store.dayStepCounts().contains(QStringLiteral("odd")));
        QCOMPARE(store.dayStepIds().value(f.dayKey(-119)), QStringList{"scripture"});
        QVERIFY(!store.dayStepIds().contains(f.dayKey(-120)));
        QCOMPARE(store.dayStepIds().value(f.dayKey(-1)), QStringList{"scripture"});
        QCOMPARE(store.bankedDays(), (QStringList{f.dayKey(-400), f.dayKey(-1)}));
        // Yesterday is banked and the day before is not, so the streak is 1 even though today is
        // still open.
        QCOMPARE(store.currentStreak(), 1);
    }

    void malformedValuesDecodeEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << "[\"2026-06-01\"";
        // This row is valid JSON, so it tests the shape instead of the syntax. Banked days need an
        // array; the step ids do use an object, but the value 1 is no list of ids; and today's
        // steps find neither a date nor ids in it.
        QTest::newRow("an object") << "{\"a\":1}";
        QTest::newRow("empty") << "";
    }
    void malformedValuesDecodeEmpty()
    {
        QFETCH(QString, text);
        QVERIFY(decodeBankedDays(text).isEmpty());
        QVERIFY(decodeDayStepIds(text).isEmpty());
        QVERIFY(decodeTodaySteps(text, QStringLiteral("2026-06-01")).isEmpty());
    }

    // Local state is seeded first, then three merges follow on the same store: one with news, one
    // without, and one that brings today's steps. The result of mergeRemote tells whether anything
    // changed.
    void remoteStateMergesAsAUnion()
    {
        DevotionalStoreFixture f;
        PreferenceStore &prefs = f.prefs.store();
        prefs.setString(devotionalKeyIn("devotional_completed_days", f.ns), R"(["2026-06-10","2026-06-11"])");
        prefs.setString(devotionalKeyIn("devotional_day_step_counts", f.ns), R"({"2026-06-10":5})");
        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QSignalSpy changes(&store, &DevotionalStreakStore::changed);

        QVERIFY(runToEnd(store.mergeRemote({"2026-06-09", "2026-06-10"}, {{"2026-06-10", 3}, {"2026-06-09", 2}},
                                           f.dayKey(-1), {"hymn"})));
        // Local days keep their order and unknown remote days are appended, so the list is not
        // sorted by date. For counts the larger one wins: 5 against 3 stays 5.
        QCOMPARE(store.bankedDays(), (QStringList{"2026-06-10", "2026-06-11", "2026-06-09"}));
        QCOMPARE(store.dayStepCounts().value("2026-06-10"), 5);
        QCOMPARE(store.dayStepCounts().value("2026-06-09"), 2);
        // The remote steps are dated yesterday, so "hymn" must not become a step of today or bank
        // today.
        QVERIFY(store.todaySteps().isEmpty());
        QVERIFY(!store.isTodayBanked());
        // One merge that touches both days and counts sends a single change signal.
        QCOMPARE(changes.size(), 1);

        // The same row again changes nothing and writes nothing.
        const std::optional<QString> written = f.stored("devotional_completed_days");
        QVERIFY(!runToEnd(store.mergeRemote({"2026-06-09"}, {{"2026-06-10", 3}}, f.dayKey(-1), {"hymn"})));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(f.stored("devotional_completed_days"), written);

        // Today's steps from another device bank today here too.
        QVERIFY(runToEnd(store.mergeRemote({}, {}, f.today(), {"scripture", "letter"})));
        QCOMPARE(store.todaySteps(), (QStringList{"scripture", "letter"}));
        QCOMPARE(store.dayStepCounts().value(f.today()), 2);
        QCOMPARE(store.dayStepIds().value(f.today()), (QStringList{"scripture", "letter"}));
        QVERIFY(store.isTodayBanked());
        // The merge has already banked the day, so doing the step locally cannot report it as
        // newly banked.
        QVERIFY(!runToEnd(store.setStepDone(QStringLiteral("scripture"))));
    }

    // Weekdays follow Qt's numbering, Monday 1 to Sunday 7. A new row needs a today that is
    // neither the first nor the last of its month, since the test looks at yesterday's mark and
    // expects the last mark to lie in the future.
    void monthMarks_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstWeekday");
        QTest::newRow("November 2026 starts on a Sunday") << QDate(2026, 11, 20) << 30 << 7;
        QTest::newRow("February of a leap year") << QDate(2028, 2, 3) << 29 << 2;
    }
    void monthMarks()
    {
        QFETCH(QDate, today);
        QFETCH(int, count);
        QFETCH(int, firstWeekday);
        const QDateTime now(today, QTime(10, 0));
        const QStringList banked{devotionalDateKey(today.addDays(-1))};
        const QList<DevotionalDayMark> marks = devotionalMonthMarks(banked, {{banked.first(), 2}}, now, {});
        QCOMPARE(marks.size(), count);
        QCOMPARE(marks.first().date, QDate(today.year(), today.month(), 1).startOfDay());
        QCOMPARE(marks.first().date.date().dayOfWeek(), firstWeekday);
        // Marks are indexed from 0, so day d stands at d - 1 and yesterday at d - 2. For 20
        // November that is index 18, the 19th.
        const DevotionalDayMark &yesterday = marks.at(today.day() - 2);
        QCOMPARE(yesterday.state, DevotionalDayState::done);
        QCOMPARE(yesterday.doneSteps, 2);
        QCOMPARE(yesterday.progress(), 1.0);
        QCOMPARE(marks.at(today.day() - 1).state, DevotionalDayState::todayPending);
        QCOMPARE(marks.last().state, DevotionalDayState::future);
        // On the second of a month the first mark would be the banked yesterday, so "missed" holds
        // only from the third on.
        if (today.day() > 2)
            QCOMPARE(marks.first().state, DevotionalDayState::missed);
    }

    // The week runs from Monday to Sunday around the clock's date, which puts Wednesday at index
    // 2.
    void weekMarksFollowToday()
    {
        DevotionalStoreFixture f;
        f.now = QDateTime(QDate(2026, 6, 17), QTime(7, 0)); // a Wednesday
        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QList<DevotionalDayMark> week = store.weekMarks();
        QCOMPARE(week.size(), 7);
        QCOMPARE(week.first().date.date(), QDate(2026, 6, 15));
        QStringList letters;
        for (const DevotionalDayMark &mark : week)
            letters << mark.weekdayLetter;
        QCOMPARE(letters, (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
        QCOMPARE(week.at(2).state, DevotionalDayState::todayPending);
        QCOMPARE(week.at(2).progress(), 0.0);
        runToEnd(store.setStepDone(QStringLiteral("scripture")));
        // The list fetched earlier is a copy of the state at that time, so it has to be fetched
        // again after the step.
        week = store.weekMarks();
        QCOMPARE(week.at(2).state, DevotionalDayState::todayDone);
        QCOMPARE(week.at(2).progress(), 1.0);
        QCOMPARE(week.at(1).state, DevotionalDayState::missed);
        QCOMPARE(week.at(3).state, DevotionalDayState::future);
    }

    // A claim on an unbanked day fails and must store nothing, or it would use up the celebration
    // before it was earned. After the step, the first claim stores today's key and the second one
    // finds it there.
    void returnCelebrationIsClaimedOncePerBankedDay()
    {
        DevotionalStoreFixture f;
        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        QVERIFY(!runToEnd(store.claimReturnCelebration()));
        QVERIFY(!f.stored("devotional_return_celebrated_on"));
        runToEnd(store.setStepDone(QStringLiteral("scripture")));
        QVERIFY(runToEnd(store.claimReturnCelebration()));
        QCOMPARE(f.stored("devotional_return_celebrated_on"), f.today());
        QVERIFY(!runToEnd(store.claimReturnCelebration()));
    }

    // A celebration a step showed counts for the day: the home screen does not show it again,
    // neither now nor after a restart.
    void aShownCelebrationIsNotOwedAgainAfterARestart()
    {
        DevotionalStoreFixture f;
        {
            // The inner block destroys the first store while the fixture and its preferences live
            // on, which is what a restart amounts to.
            DevotionalStreakStore store(f.keys(), f.clock());
            runToEnd(store.initialize());
            QVERIFY(runToEnd(store.setStepDone(QStringLiteral("scripture"))));
            runToEnd(store.noteCelebrationShown());
            QCOMPARE(f.stored("devotional_return_celebrated_on"), f.today());
            QVERIFY(!runToEnd(store.claimReturnCelebration()));
        }
        DevotionalStreakStore restarted(f.keys(), f.clock());
        runToEnd(restarted.initialize());
        QVERIFY(restarted.isTodayBanked());
        QVERIFY(!runToEnd(restarted.claimReturnCelebration()));
    }

    // A step belongs to the user who was current when it started. The namespace is switched
    // between the start and the end of the task, and neither the stored values nor the loaded
    // state of the second user may pick up the step.
    void aStepOfOneUserNeverLandsUnderTheNext()
    {
        DevotionalStoreFixture f;
        f.ns = QStringLiteral("user_x");
        DevotionalStreakStore store(f.keys(), f.clock());
        runToEnd(store.initialize());
        f.ns = QStringLiteral("user_y");
        // The second user's day is written directly, before the race begins, so that any overwrite
        // by the pending step would be noticed.
        f.prefs.store().setString(devotionalKeyIn("devotional_completed_days", f.ns), R"(["2026-05-01"])");
        f.ns = QStringLiteral("user_x");

        // X's step is waiting for its write when Y signs in.
        QCoro::Task<bool> step = store.setStepDone(QStringLiteral("scripture"));
        f.ns = QStringLiteral("user_y");
        runToEnd(store.initialize());
        // True here refers to the first user's day, although the store has the second user loaded
        // by now.
        QVERIFY(runToEnd(std::move(step)));

        PreferenceStore &prefs = f.prefs.store();
        QCOMPARE(prefs.getString(devotionalKeyIn("devotional_completed_days", "user_y")),
                 std::optional<QString>(R"(["2026-05-01"])"));
        QVERIFY(!prefs.contains(devotionalKeyIn("devotional_today_steps", "user_y")));
        QCOMPARE(decodeBankedDays(prefs.getString(devotionalKeyIn("devotional_completed_days", "user_x"))),
                 QStringList{f.today()});
        QCOMPARE(decodeTodaySteps(prefs.getString(devotionalKeyIn("devotional_today_steps", "user_x")), f.today()),
                 QStringList{"scripture"});
        QCOMPARE(store.bankedDays(), QStringList{"2026-05-01"});
        QVERIFY(store.todaySteps().isEmpty());
        QCOMPARE(store.loadedNamespace(), QStringLiteral("user_y"));

        // A later step of Y goes to Y.
        QVERIFY(runToEnd(store.setStepDone(QStringLiteral("reflect"))));
        QCOMPARE(decodeBankedDays(prefs.getString(devotionalKeyIn("devotional_completed_days", "user_y"))),
                 (QStringList{"2026-05-01", f.today()}));
    }
};

LECTORIO_TEST(DevotionalStreakTest)
#include "devotional_streak_test.moc"
